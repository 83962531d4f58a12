// The collection component's file operations: the remittance written and the return read through the bank's
// module, which alone knows the records.

#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <utility>
#include <vector>

#include "bank_slips/model/bkCobranca.h"
#include "bank_slips/model/bkModuloBanco.h"
#include "platform/sys/encoding.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/scope.h"
#include "platform/sys/strutils.h"
#include "platform/sys/textfile.h"
#include "platform/sys/whole_file.h"

namespace kelda {

namespace {

constexpr TbkMensagensModulo kMensagensRemessa{
    "Processamento de arquivos remessa / retorno para o banco %s não está disponível",
    "A geração de arquivo remessa para o banco %s não está disponível"};
constexpr TbkMensagensModulo kMensagensRetorno{
    "Processamento de arquivos remessa / retorno para o banco %s não está disponível",
    "O processamento de arquivo retorno do banco %s não está disponível"};

[[noreturn]] void NaoEhRetorno(const std::string& ANomeArquivo, std::string_view ALayout) {
  throw Exception(ANomeArquivo + " não é um arquivo de retorno de cobrança com layout " + std::string(ALayout));
}

// The records of a return file read from the disk when the reader asks for them: the file is walked once
// for where each line starts and ends (the byte-order-mark rule and the line ends of LoadFromFile; the empty
// lines a download ends with are line ends, not records), and only those places are held, 16 bytes a line.
class TLinhasDoArquivo : public TbkLinhasRetorno {
public:
  explicit TLinhasDoArquivo(const std::string& AArquivo) : FNome(AArquivo), FArquivo(AArquivo, std::ios::binary) {
    if (!FArquivo)
      Falha();
    Indexar();
  }
  int Count() const override { return static_cast<int>(FLinhas.size()); }
  std::string Linha(int AIndice) const override {
    if (AIndice == FUltima)
      return FTexto;
    const Trecho& t = FLinhas.at(static_cast<std::size_t>(AIndice));
    std::string bytes(t.Tamanho, '\0');
    FArquivo.clear();
    FArquivo.seekg(static_cast<std::streamoff>(t.Inicio));
    FArquivo.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!FArquivo)
      Falha();
    switch (FCodificacao) {
    case TextEncoding::Utf8:
      FTexto = std::move(bytes);
      break;
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE:
      FTexto = Utf16BytesToUtf8(bytes, FCodificacao == TextEncoding::Utf16BE);
      break;
    default:
      FTexto = AnsiToUtf8(bytes);
    }
    FUltima = AIndice;
    return FTexto;
  }

private:
  struct Trecho {
    std::uint64_t Inicio;
    std::uint32_t Tamanho;
  };
  [[noreturn]] void Falha() const { throw EInOutError("Não foi possível ler o arquivo " + FNome); }
  void Indexar() {
    std::string bloco(1 << 16, '\0');
    std::uint64_t posicao = 0, inicio = 0;
    bool primeiro = true, depoisDeCR = false;
    std::size_t unidade = 1;
    std::string resto; // a code unit of UTF-16 split between two blocks
    while (FArquivo) {
      FArquivo.read(bloco.data(), static_cast<std::streamsize>(bloco.size()));
      std::string_view lido(bloco.data(), static_cast<std::size_t>(FArquivo.gcount()));
      if (FArquivo.bad())
        Falha();
      if (primeiro) {
        primeiro = false;
        const std::size_t marca = lido.starts_with("\xEF\xBB\xBF")                               ? 3
                                  : lido.starts_with("\xFF\xFE") || lido.starts_with("\xFE\xFF") ? 2
                                                                                                 : 0;
        FCodificacao = marca == 3          ? TextEncoding::Utf8
                       : marca == 0        ? TextEncoding::Ansi
                       : lido[0] == '\xFF' ? TextEncoding::Utf16LE
                                           : TextEncoding::Utf16BE;
        unidade = marca == 2 ? 2 : 1;
        lido.remove_prefix(marca);
        posicao = inicio = marca;
      }
      std::string unidos;
      if (!resto.empty()) {
        unidos = resto + std::string(lido);
        lido = unidos;
        resto.clear();
      }
      std::size_t k = 0;
      for (; k + unidade <= lido.size(); k += unidade, posicao += unidade) {
        unsigned c = static_cast<unsigned char>(lido[k]);
        if (unidade == 2)
          c = FCodificacao == TextEncoding::Utf16LE
                  ? c | static_cast<unsigned>(static_cast<unsigned char>(lido[k + 1])) << 8
                  : c << 8 | static_cast<unsigned char>(lido[k + 1]);
        if (c == '\n' && depoisDeCR) {
          depoisDeCR = false;
          inicio = posicao + unidade;
          continue;
        }
        depoisDeCR = c == '\r';
        if (c == '\r' || c == '\n') {
          Adicionar(inicio, posicao);
          inicio = posicao + unidade;
        }
      }
      resto.assign(lido.substr(k));
    }
    if (posicao + resto.size() > inicio)
      Adicionar(inicio, posicao + resto.size());
    while (!FLinhas.empty() && FLinhas.back().Tamanho == 0)
      FLinhas.pop_back();
    FArquivo.clear();
  }
  void Adicionar(std::uint64_t AInicio, std::uint64_t AFim) {
    if (AFim - AInicio > 0xFFFFFFFFu)
      throw EInOutError("O arquivo " + FNome + " tem uma linha longa demais para um registro");
    FLinhas.push_back({AInicio, static_cast<std::uint32_t>(AFim - AInicio)});
  }

  std::string FNome;
  mutable std::ifstream FArquivo;
  TextEncoding FCodificacao = TextEncoding::Ansi;
  std::vector<Trecho> FLinhas;
  mutable int FUltima = -1;
  mutable std::string FTexto;
};

// The remittance's lines sent to the file as the writer adds them, as SaveToFile would write them (Windows-1252,
// CR LF after each): a month's remittance is never held, and the list itself stays empty. The file is
// replaced only by Gravar. A failure to write is kept until then, so that the writer's own refusals come
// first, as when the lines were written after it.
class TLinhasParaArquivo : public TStringList {
public:
  explicit TLinhasParaArquivo(const std::string& AArquivo) {
    Tentar([&] { FArquivo.emplace(AArquivo, "Não foi possível gravar o arquivo"); });
  }
  int AddObject(std::string s, void*) override {
    if (!FFalha) {
      s += "\r\n";
      FBloco += Utf8ToAnsi(s);
      if (FBloco.size() >= kBloco)
        Esvaziar();
    }
    return FLinhas++;
  }
  void Insert(int, std::string) override { throw EListError("A remittance's lines are written in order"); }
  void Put(int, std::string) override { throw EListError("A remittance's lines are written in order"); }
  void Gravar() {
    Esvaziar();
    if (FFalha)
      std::rethrow_exception(FFalha);
    FArquivo->Commit();
  }

private:
  static constexpr std::size_t kBloco = 1 << 16;
  template <class F> void Tentar(F&& APasso) {
    try {
      APasso();
    } catch (const std::exception&) {
      FFalha = std::current_exception();
    }
  }
  void Esvaziar() {
    if (!FFalha)
      Tentar([&] { FArquivo->Write(FBloco); });
    FBloco.clear();
  }
  std::optional<TWholeFile> FArquivo;
  std::exception_ptr FFalha;
  std::string FBloco;
  int FLinhas = 0;
};

// The list's titles as a source, for the writers called through the component.
class TitulosDaLista : public TbkFonteTitulos {
public:
  explicit TitulosDaLista(TbkTituloList& ALista) : FLista(ALista) {}
  TbkTitulo* Proximo() override { return FIndice < FLista.Count() ? &FLista.Items(FIndice++) : nullptr; }

private:
  TbkTituloList& FLista;
  int FIndice = 0;
};

// A source whose first title was taken already (to choose the module): that one again, then the rest.
class PrimeiroDeNovo : public TbkFonteTitulos {
public:
  PrimeiroDeNovo(TbkTitulo& APrimeiro, TbkFonteTitulos& AResto) : FPrimeiro(&APrimeiro), FResto(AResto) {}
  TbkTitulo* Proximo() override { return FPrimeiro ? std::exchange(FPrimeiro, nullptr) : FResto.Proximo(); }

private:
  TbkTitulo* FPrimeiro;
  TbkFonteTitulos& FResto;
};

constexpr std::string_view kSemTitulos = "Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia";

} // namespace

TbkTitulo* TbkTitulosRemessa::Proximo() {
  if (FCobranca.FFonteRemessa != nullptr)
    return FCobranca.FFonteRemessa->Proximo();
  TbkTituloList& lista = FCobranca.Titulos();
  return FIndice < lista.Count() ? &lista.Items(FIndice++) : nullptr;
}

bool TbkCobranca::GerarRemessa() {
  if (FTitulos.Count() == 0)
    throw Exception(std::string(kSemTitulos));
  TitulosDaLista titulos(FTitulos);
  return GerarRemessaDe(titulos, FTitulos.Items(0).Cedente.ContaBancaria.Banco.Codigo());
}

bool TbkCobranca::GerarRemessa(TbkFonteTitulos& ATitulos) {
  TbkTitulo* primeiro = ATitulos.Proximo();
  if (primeiro == nullptr)
    throw Exception(std::string(kSemTitulos));
  const std::string codigo = primeiro->Cedente.ContaBancaria.Banco.Codigo();
  PrimeiroDeNovo titulos(*primeiro, ATitulos);
  return GerarRemessaDe(titulos, codigo);
}

bool TbkCobranca::GerarRemessaDe(TbkFonteTitulos& ATitulos, const std::string& ACodigo) {
  if (TipoMovimento != tmRemessa && TipoMovimento != tmRemessaTeste)
    TipoMovimento = tmRemessa;
  TLinhasParaArquivo remessa(NomeArquivo);
  ScopedValue<TbkFonteTitulos*> fonte(FFonteRemessa, &ATitulos);
  // Only the first title chooses the module; the writers refuse titles of any other bank.
  const std::string codigo = AjustarTexto(ACodigo, 3);
  const bool gerou = ChamarModuloBanco(codigo, codigo, kMensagensRemessa, [&](const TbkModuloBanco& modulo) {
    return modulo.GerarRemessa(*this, remessa);
  });
  if (!gerou)
    return false;
  // Every title taken, and so checked by its source, before the file is kept.
  while (ATitulos.Proximo() != nullptr) {
  }
  remessa.Gravar();
  return true;
}

void TbkCobranca::EntregarTituloLido(std::unique_ptr<TbkTitulo> ATitulo) {
  if (FDestinoRetorno != nullptr)
    FDestinoRetorno->Receber(*ATitulo);
  else
    FTitulos.Insert(FTitulos.Count(), std::move(ATitulo));
}

bool TbkCobranca::LerRetorno(TbkDestinoTitulos& ADestino) {
  ScopedValue<TbkDestinoTitulos*> destino(FDestinoRetorno, &ADestino);
  return LerRetorno();
}

bool TbkCobranca::LerRetorno() {
  FTitulos.Clear();
  if (!std::filesystem::is_regular_file(NomeArquivo))
    throw Exception("O arquivo " + NomeArquivo + " não foi localizado");
  const TLinhasDoArquivo retorno(NomeArquivo);
  if (retorno.Count() < 3)
    return false;

  const std::string primeira = retorno[0];
  std::string codigo;
  switch (Length(primeira)) {
  case 240:
    LayoutArquivo = laCNAB240;
    if (Copy(primeira, 143, 1) != "2")
      NaoEhRetorno(NomeArquivo, "CNAB240");
    codigo = Copy(primeira, 1, 3);
    break;
  case 400:
    LayoutArquivo = laCNAB400;
    if (Copy(primeira, 1, 19) != "02RETORNO01COBRANCA")
      NaoEhRetorno(NomeArquivo, "CNAB400");
    codigo = Copy(primeira, 77, 3);
    break;
  default:
    LayoutArquivo = laOutro;
    NaoEhRetorno(NomeArquivo, "CNAB240 ou CNAB400");
  }
  TipoMovimento = tmRetorno;
  return ChamarModuloBanco(codigo, codigo, kMensagensRetorno,
                           [&](const TbkModuloBanco& modulo) { return modulo.LerRetornoLinhas(*this, retorno); });
}

} // namespace kelda
