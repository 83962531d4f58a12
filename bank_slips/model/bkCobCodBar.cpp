#include "bank_slips/model/bkCobCodBar.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "bank_slips/model/bkDigitos.h"

namespace kelda {

namespace {

constexpr std::array<std::string_view, 10> kPadroes{"00110", "10001", "01001", "11000", "00101",
                                                    "10100", "01100", "00011", "10010", "01010"};

// Substring by 1-based position, clipped like the runtime's Copy.
std::string_view Trecho(std::string_view texto, std::size_t inicio, std::size_t tamanho) {
  if (inicio < 1 || inicio > texto.size())
    return {};
  return texto.substr(inicio - 1, tamanho);
}

// The digits and their modulo-10 digit, split with a point after the first `corte` characters.
std::string Campo(std::string_view digitos, std::size_t corte) {
  std::string campo(digitos);
  campo += CalcularModulo10(digitos);
  return campo.substr(0, corte) + "." + campo.substr(std::min(corte, campo.size()));
}

constexpr std::uint32_t kPreto = 0xFF000000;
constexpr std::uint32_t kBranco = 0xFFFFFFFF;

// "Erro" in a 5 x 7 pixel font, one column of space between the letters.
void EscreverErro(TRasterImage& AImagem) {
  static constexpr std::array<std::array<std::uint8_t, 7>, 4> kLetras{{
      {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}, // E
      {0x00, 0x00, 0x16, 0x19, 0x10, 0x10, 0x10}, // r
      {0x00, 0x00, 0x16, 0x19, 0x10, 0x10, 0x10}, // r
      {0x00, 0x00, 0x0E, 0x11, 0x11, 0x11, 0x0E}, // o
  }};
  for (std::size_t letra = 0; letra < kLetras.size(); ++letra)
    for (int linha = 0; linha < 7; ++linha)
      for (int coluna = 0; coluna < 5; ++coluna)
        if (kLetras[letra][static_cast<std::size_t>(linha)] & (0x10 >> coluna))
          AImagem.SetPixel(static_cast<int>(letra) * 6 + coluna, linha, kPreto);
}

} // namespace

std::string TbkCobCodBar::LinhaDigitavel() const {
  const std::string_view codigo = Codigo;
  const std::string campo1 = std::string(Trecho(codigo, 1, 4)) + std::string(Trecho(codigo, 20, 5));
  return Campo(campo1, 5) + " " + Campo(Trecho(codigo, 25, 10), 5) + " " + Campo(Trecho(codigo, 35, 10), 5) + " " +
         std::string(Trecho(codigo, 5, 1)) + " " + std::string(Trecho(codigo, 6, 14));
}

std::string TbkCobCodBar::GerarBarras() const {
  for (char c : Codigo)
    if (c < '0' || c > '9')
      return "Erro";
  std::string padroes;
  padroes.reserve(Codigo.size() * 5 + 5);
  if (Codigo.size() % 2 != 0)
    padroes += kPadroes[0];
  for (char c : Codigo)
    padroes += kPadroes[static_cast<std::size_t>(c - '0')];

  std::string barras = "0000";
  barras.reserve(padroes.size() + 7);
  for (std::size_t par = 0; par + 10 <= padroes.size(); par += 10) {
    for (std::size_t i = 0; i < 5; ++i) {
      barras += padroes[par + i];
      barras += padroes[par + 5 + i];
    }
  }
  barras += "100";
  return barras;
}

std::unique_ptr<TRasterImage> TbkCobCodBar::Imagem() const {
  const std::string barras = GerarBarras();
  if (barras == "Erro") {
    // The size of a regular 44-digit symbol, so a slip keeps the room of the bars.
    TRasterImage imagem(405, kAltura, kBranco);
    EscreverErro(imagem);
    return std::make_unique<TRasterImage>(imagem.ToMonochrome());
  }
  // One row of the symbol, repeated over the full height.
  std::vector<std::uint8_t> linha;
  linha.reserve(barras.size() * kLarguraLarga);
  for (std::size_t k = 0; k < barras.size(); ++k)
    linha.insert(linha.end(), barras[k] == '1' ? kLarguraLarga : kLarguraEstreita, k % 2 == 0 ? 1 : 0);
  TRasterImage imagem(static_cast<int>(linha.size()), kAltura, kBranco);
  for (int y = 0; y < kAltura; ++y)
    for (std::size_t x = 0; x < linha.size(); ++x)
      if (linha[x])
        imagem.SetPixel(static_cast<int>(x), y, kPreto);
  return std::make_unique<TRasterImage>(imagem.ToMonochrome());
}

} // namespace kelda
