// What the formats share: the item columns, the field helpers and the checks every reader makes.
#include "receiving/import/formats/U_FormatoArquivo.h"

#include "platform/db/fields.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/format.h"
#include "platform/sys/textfile.h"
#include "platform/sys/typed_number.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace kelda {

// Decimal columns, and any genus not listed, fall through to ftFloat.
TFieldType TipoColunaItem(TColunaItem Coluna) {
  switch (DefinicaoColunaItem(Coluna).Genero) {
  case TGeneroColuna::Texto:
    return ftString;
  case TGeneroColuna::Data:
    return ftDateTime;
  case TGeneroColuna::Inteiro:
    return ftLargeint;
  case TGeneroColuna::Decimal:
    break;
  }
  return ftFloat;
}

// A copy of the global settings is made once, on the first call, with '.' as the decimal separator
// and ',' for thousands. Numbers therefore parse alike whatever the locale. Later changes to
// FormatSettings do not reach this copy.
const TFormatSettings& FormatoPonto() {
  static const TFormatSettings formato = [] {
    TFormatSettings f = FormatSettings;
    f.DecimalSeparator = '.';
    f.ThousandSeparator = ',';
    return f;
  }();
  return formato;
}

// Copy is 1-based. A field is filled when it is not empty and not exactly the Zeros text. For
// example, "0000" with Zeros "0000" is not filled. Blanks are not trimmed, so "    " counts as
// filled.
bool CampoPreenchido(const std::string& Linha, int Posicao, int Tamanho, const std::string& Zeros) {
  const std::string campo = Copy(Linha, Posicao, Tamanho);
  return !campo.empty() && campo != Zeros;
}

// Text made only of zeros comes back unchanged. For example, "00120" gives "120", while "000"
// stays "000" and "" stays "".
std::string RemoveZerosEsquerda(const std::string& Texto) {
  const std::size_t primeiro = Texto.find_first_not_of('0');
  return primeiro == std::string::npos ? Texto : Texto.substr(primeiro);
}

double NumeroCampo(const std::string& Texto) {
  // Most fields are digits alone between blanks: their value is exact without the general conversion.
  std::size_t b = 0, e = Texto.size();
  // Bytes at or below the space are treated as blanks, so tab, CR and LF are stripped with it.
  while (b < e && static_cast<unsigned char>(Texto[b]) <= ' ')
    ++b;
  while (e > b && static_cast<unsigned char>(Texto[e - 1]) <= ' ')
    --e;
  // Fifteen digits at most always stay below 2^53, so both the int64 and the double hold them
  // exactly. For example, " 00123 " gives 123. A sign, a separator or 16 or more digits go to
  // StrToFloat on the trimmed text.
  if (e > b && e - b <= 15) {
    std::int64_t valor = 0;
    std::size_t i = b;
    for (; i < e && Texto[i] >= '0' && Texto[i] <= '9'; ++i)
      valor = valor * 10 + (Texto[i] - '0');
    // i reaches e only when every character was a digit.
    if (i == e)
      return static_cast<double>(valor);
  }
  return StrToFloat(Texto.substr(b, e - b));
}

namespace {

// The text without the blanks and control characters around it.
std::string_view SemBrancos(std::string_view t) {
  while (!t.empty() && static_cast<unsigned char>(t.front()) <= ' ')
    t.remove_prefix(1);
  while (!t.empty() && static_cast<unsigned char>(t.back()) <= ' ')
    t.remove_suffix(1);
  return t;
}

} // namespace

// One leading sign is allowed. "", "+" and "-" are false, and so is "12 3", because a blank inside
// the text is not trimmed.
bool TextoInteiro(std::string_view Texto) {
  Texto = SemBrancos(Texto);
  if (!Texto.empty() && (Texto.front() == '-' || Texto.front() == '+'))
    Texto.remove_prefix(1);
  return !Texto.empty() && std::all_of(Texto.begin(), Texto.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::int64_t InteiroCampo(const std::string& Texto) {
  const std::string_view t = SemBrancos(Texto);
  if (!TextoInteiro(t))
    throw EConvertError("'" + std::string(t) + "' is not a valid integer value");
  // The value is accumulated as a negative number and checked before each step. With truncating
  // division, valor >= (min + digit) / 10 is exactly the condition that valor * 10 - digit stays
  // at or above min.
  const bool negativo = t.front() == '-';
  // Counted towards the negative side, which holds one more value than the positive.
  std::int64_t valor = 0;
  for (char c : t.substr(t.front() == '-' || t.front() == '+' ? 1 : 0)) {
    const int digito = c - '0';
    if (valor < (std::numeric_limits<std::int64_t>::min() + digito) / 10)
      throw EConvertError("'" + std::string(t) + "' is not a valid integer value: it needs more than 64 bits");
    valor = valor * 10 - digito;
  }
  // Here "9223372036854775808" reaches min exactly. Negated it becomes -min, which has no positive
  // counterpart, so only the negative text may keep it.
  if (!negativo && valor == std::numeric_limits<std::int64_t>::min())
    throw EConvertError("'" + std::string(t) + "' is not a valid integer value: it needs more than 64 bits");
  return negativo ? valor : -valor;
}

// The text is read as DDMMAAAA: characters 1–2 are the day, 3–4 the month and 5–8 the year. For
// example, "01022024" becomes "01/02/2024". Characters after the eighth are ignored.
TDateTime DataCampo(const std::string& Texto) {
  // Characters 5 to 8 are the year: a shorter one would be read in a century of the conversion's choosing.
  const std::string ano = Copy(Texto, 5, 4);
  if (ano.size() != 4 || !std::all_of(ano.begin(), ano.end(), [](char c) { return c >= '0' && c <= '9'; }))
    throw EConvertError("'" + Texto + "' is not a valid date");
  return StrToDate(Copy(Texto, 1, 2) + "/" + Copy(Texto, 3, 2) + "/" + ano);
}

namespace {

std::string NomeDoCampo(TColunaItem Coluna, const std::string& Codigo) {
  const std::string nome = NomeColunaItem(Coluna);
  // The layout's own code appears in parentheses only when it differs from the column's name.
  return Codigo.empty() || Codigo == nome ? nome : nome + " (" + Codigo + " no layout)";
}

} // namespace

// The message is composed once, at construction. The fields keep its parts separately for callers
// that need them.
ECampoInvalido::ECampoInvalido(TColunaItem Coluna_, std::string Valor_, std::string Motivo_, std::string Codigo_)
    : EConvertError("o valor '" + Valor_ + "' do campo " + NomeDoCampo(Coluna_, Codigo_) + " " + Motivo_),
      Coluna(Coluna_), Valor(std::move(Valor_)), Motivo(std::move(Motivo_)), Codigo(std::move(Codigo_)) {}

// The stored message begins "o valor"; its first letter is capitalised and the location is added
// after a comma.
std::string MensagemCampoInvalido(const ECampoInvalido& Erro, const std::string& Local) {
  std::string texto = Erro.Message;
  texto[0] = 'O';
  return texto + ", " + Local;
}

double NumeroColuna(TColunaItem Coluna, const std::string& Texto) {
  try {
    return NumeroCampo(Texto);
  } catch (const EConvertError&) {
    // Any conversion failure becomes ECampoInvalido, carrying the trimmed text.
    throw ECampoInvalido(Coluna, Trim(Texto), "não é um número válido");
  }
}

std::int64_t InteiroColuna(TColunaItem Coluna, const std::string& Texto) {
  try {
    return InteiroCampo(Texto);
  } catch (const EConvertError&) {
    // If TextoInteiro accepts the text, its digits were valid and only the 64-bit range failed.
    // The message says so, instead of calling the text not an integer.
    throw ECampoInvalido(Coluna, Trim(Texto),
                         TextoInteiro(Texto) ? "é maior que o campo permite" : "não é um número inteiro válido");
  }
}

TDateTime DataColuna(TColunaItem Coluna, const std::string& Texto) {
  try {
    return DataCampo(Texto);
  } catch (const EConvertError&) {
    throw ECampoInvalido(Coluna, Trim(Texto), "não é uma data válida (DDMMAAAA)");
  }
}

namespace {

// The integer digits and decimals of the numeric columns of KELDA_VEN.IMPORTACAO_PRODUTO_ITEM.
struct TPrecisao {
  int Inteiros;
  int Decimais;
};

// Columns that have no case here are not checked by VerificaPrecisao.
std::optional<TPrecisao> PrecisaoColuna(TColunaItem Coluna) {
  switch (Coluna) {
  case TColunaItem::QUANTIDADE:
  case TColunaItem::PESO_BRUTO:
  case TColunaItem::PESO_LIQUIDO:
  case TColunaItem::TARA_INTERNA:
  case TColunaItem::TARA_EXTERNA:
  case TColunaItem::TARA_TOTAL:
  case TColunaItem::TARA_PALLET:
  case TColunaItem::TARA_RACK:
  case TColunaItem::TARA_STRECH:
  case TColunaItem::TARA_CANTONEIRA:
    // NUMBER(15,3) leaves 12 integer digits and 3 decimals.
    return TPrecisao{12, 3}; // NUMBER(15,3)
  case TColunaItem::SERIE:
    return TPrecisao{3, 0};
  case TColunaItem::BANDA:
    return TPrecisao{1, 0};
  case TColunaItem::ID_PALLET:
    return TPrecisao{20, 0};
  case TColunaItem::SEQUENCIAL_PRODUTO:
  case TColunaItem::SEQUENCIA_PESAGEM:
  case TColunaItem::NUMERO_DOCUMENTO:
  case TColunaItem::SEQUENCIA_ABATE:
  case TColunaItem::ID_ESPECIE:
  case TColunaItem::ID_IDADE:
  case TColunaItem::ID_REGISTRO_ABATE:
    return TPrecisao{10, 0};
  default:
    return std::nullopt;
  }
}

} // namespace

void VerificaPrecisao(TColunaItem Coluna, const Variant& Valor, const std::string& Texto) {
  const std::optional<TPrecisao> precisao = PrecisaoColuna(Coluna);
  // Null or empty values are never checked.
  if (!precisao || Valor.IsNullOrEmpty())
    return;
  std::string texto;
  bool cabe = true;
  // For integer variants, the digits are counted without the sign. For example, -12345678901 has
  // 11 digits and fails a 10-digit column.
  if (Valor.Type() == varInt64 || Valor.Type() == varInteger) {
    const std::int64_t n = Valor.AsInt64();
    texto = std::to_string(n);
    const std::size_t digitos = texto.size() - (n < 0 ? 1 : 0);
    cabe = digitos <= static_cast<std::size_t>(precisao->Inteiros);
  } else {
    const double escala = std::pow(10.0, precisao->Decimais);
    // The value is rounded to the column's decimals before the range test. For example,
    // 999999999999.9996 rounds to 1e12 and no longer fits 12 integer digits.
    const double valor = std::round(Valor.AsFloat() * escala) / escala;
    // This unrounded text is what the message shows only when the caller passed no text of its
    // own.
    texto = FloatToStr(Valor.AsFloat());
    cabe = std::isfinite(valor) && std::fabs(valor) < std::pow(10.0, precisao->Inteiros);
    // The database would round it to the column's decimals without a word.
    if (cabe && DecimalPlaces(Valor.AsFloat()) > precisao->Decimais)
      throw ECampoInvalido(Coluna, Texto.empty() ? texto : Texto,
                           precisao->Decimais == 0
                               ? std::string("não é um número inteiro")
                               : "tem mais de " + std::to_string(precisao->Decimais) + " casas decimais");
  }
  // The limit shows as, for example, "(12 dígitos inteiros)" for a decimal column or "(10
  // dígitos)" for an integer one.
  if (!cabe)
    throw ECampoInvalido(Coluna, Texto.empty() ? texto : Texto,
                         "é maior que o campo permite (" + std::to_string(precisao->Inteiros) +
                             (precisao->Decimais > 0 ? " dígitos inteiros)" : " dígitos)"));
}

// ---- what the formats share --------------------------------------------------------------------------------

std::string TFormatoArquivo::LeTexto(const std::string& nome) const {
  // The plants receive files in Windows-1252 and in UTF-8: text that is valid UTF-8 (or marked so) is UTF-8.
  return ReadTextFileUtf8(nome);
}

std::string TFormatoArquivo::Exige(int Linha, const std::string& Texto, const char* Zeros, const char* Posicao,
                                   const char* Erro) {
  // Zeros is compared exactly. An empty or all-zero field records a row and returns "", so the
  // caller sees it as missing.
  if (!Texto.empty() && Texto != Zeros)
    return Texto;
  Destino.Inconsistencia(Linha, Posicao, Texto, Erro);
  return {};
}

void TFormatoArquivo::VerificaCaixa(int Linha, const std::string& Caixa, const char* Posicao,
                                    const std::string& Mostrada) {
  // An empty box records no row.
  if (Caixa.empty())
    return;
  const std::string& exibida = Mostrada.empty() ? Caixa : Mostrada;
  // The length is checked first. A box that is too long records one row and is not looked up by
  // CaixaJaImportada.
  if (auto longa = CaixaLongaDemais(Caixa)) {
    Destino.Inconsistencia(Linha, Posicao, exibida, *longa);
    return;
  }
  // The destination's message covers a box stored in another file and a box repeated from an
  // earlier line of this file.
  if (auto mensagem = Destino.CaixaJaImportada(Caixa, Linha, exibida))
    Destino.Inconsistencia(Linha, Posicao, exibida, *mensagem);
}

// The grid row, at position "Padrão" with empty content, comes before the dialog. Abort then stops
// the pass. The two texts may differ.
void TFormatoArquivo::ParaEstrutura(int Linha, const std::string& ErroGrade, const std::string& ErroDialogo) {
  Destino.Inconsistencia(Linha, "Padrão", "", ErroGrade);
  Destino.ErroEstrutura(ErroDialogo);
  Abort();
}

// The same text goes to the grid row and to the dialog.
void TFormatoArquivo::ParaTamanho(int Linha, const char* Posicao, const char* Erro) {
  Destino.Inconsistencia(Linha, Posicao, "", Erro);
  Destino.ErroEstrutura(Erro);
  Abort();
}

void TFormatoArquivo::VerificaProduto(int Linha, const std::string& Codigo, const char* Posicao) {
  // An empty code is skipped. A Null product gives a row carrying MensagemProduto's text.
  if (!Codigo.empty() && Destino.ProdutoFornecedor(Codigo).IsNull())
    Destino.Inconsistencia(Linha, Posicao, Codigo, MensagemProduto(Codigo, Linha));
}

void TFormatoArquivo::IniciaTexto(std::string_view texto) {
  // This must run on the text before Trecho or Tamanho is used. FTextoAscii is true only when
  // every byte is below 0x80, and only then are byte offsets the positions.
  FTextoAscii = std::all_of(texto.begin(), texto.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string TFormatoArquivo::Trecho(const std::string& Linha, int Posicao, int Tamanho) const {
  // Text with any byte of 0x80 or above takes Copy and Length. ASCII text takes the direct
  // substring instead.
  if (!FTextoAscii)
    return Copy(Linha, Posicao, Tamanho);
  const std::size_t inicio = static_cast<std::size_t>(std::max(Posicao, 1) - 1);
  // This mirrors Copy's 1-based rules: a Posicao below 1 counts as 1, and a start past the end or
  // a Tamanho of zero or less gives "". substr clamps the length, so Trecho("ABCDE", 4, 5) gives
  // "DE".
  return inicio >= Linha.size() || Tamanho <= 0 ? std::string()
                                                : Linha.substr(inicio, static_cast<std::size_t>(Tamanho));
}

int TFormatoArquivo::Tamanho(const std::string& Linha) const {
  return FTextoAscii ? static_cast<int>(Linha.size()) : Length(Linha);
}

std::optional<std::string> CaixaLongaDemais(const std::string& Caixa) {
  const int tamanho = Length(Caixa);
  // A box of exactly TamanhoMaximoCaixa characters is still accepted.
  if (tamanho <= TamanhoMaximoCaixa)
    return std::nullopt;
  return "Número da Caixa (" + Caixa + ") com " + std::to_string(tamanho) +
         " caracteres: a recepção aceita no máximo " + std::to_string(TamanhoMaximoCaixa);
}

std::string MensagemProduto(const std::string& Codigo, int Linha) {
  // The message names the supplier's code, where the product must be configured, and the line.
  return "Produto (" + Codigo +
         ") não configurado para o fornecedor (Cadastro de Materiais -> Aba Compra -> Grupo Fornecedores)!  Linha (" +
         std::to_string(Linha) + ")";
}

} // namespace kelda
