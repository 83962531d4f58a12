#pragma once
// The supplier-file formats of the import: a reader takes a file's lines (or its whole text) and the layout it
// was chosen for, and reports what it finds to a TDestinoLeitura (a row of inconsistency), asking it for every
// look-up (the box and product rules, the ERP's integration mappings, a date by its mask); it never sees the
// screen that runs it nor the database. The import screen is one such destination and runs every reader through
// one frame of passes (structure, content, write), whose progress is its own:
//
//   class TDestino : public TDestinoLeitura { ... };    // records the rows, answers the look-ups
//   TDestino destino;
//   auto formato = NovoFormatoCSV(destino);
//   formato->IniciaTexto(texto);
//   formato->Estrutura(0, linha);                       // raises to stop the file
//   formato->Conteudo(0, linha);                        // records what is wrong and goes on
//   TItemImportado item;
//   formato->Item(0, linha, item);                      // the box to write
//
// The built-in formats are below; the layouts a user defines are in U_ImportacaoArquivoLayout.h.

#include "platform/sys/datetime.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/strutils.h"
#include "platform/sys/variant.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kelda {

class TClientDataSet;
struct TFormatSettings;
enum class TFieldType;

// The columns of an imported box that the formats fill, in the item insert's order.
enum class TColunaItem {
  CODIGO_PRODUTO_ARQUIVO,
  SEQUENCIAL_PRODUTO,
  SEQUENCIA_PESAGEM,
  NUMERO_CAIXA,
  DATA_PRODUCAO,
  DATA_VALIDADE,
  QUANTIDADE,
  PESO_BRUTO,
  PESO_LIQUIDO,
  TARA_INTERNA,
  TARA_EXTERNA,
  TARA_TOTAL,
  SERIE,
  NUMERO_DOCUMENTO,
  CODIGO_SIF,
  ID_PALLET,
  TARA_PALLET,
  TARA_RACK,
  TARA_STRECH,
  TARA_CANTONEIRA,
  BANDA,
  SEQUENCIA_ABATE,
  DATA_ABATE,
  ID_ESPECIE,
  SEXO,
  ID_IDADE,
  DIA,
  ID_REGISTRO_ABATE,
  CNPJ_FORNECEDOR,
  Quantidade_
};
inline constexpr std::size_t ColunasItem = static_cast<std::size_t>(TColunaItem::Quantidade_);

// How a column is held in the table: text, a date, a whole number (64-bit, so that no digit of a 20-position pallet
// id is lost) or a decimal.
enum class TGeneroColuna { Texto, Data, Inteiro, Decimal };

// One row per column, in the enumeration's order: its name in the table and how it is held.
struct TDefinicaoColunaItem {
  TColunaItem Coluna;
  const char* Nome;
  TGeneroColuna Genero;
};
inline constexpr TDefinicaoColunaItem DefinicoesColunaItem[] = {
    {TColunaItem::CODIGO_PRODUTO_ARQUIVO, "CODIGO_PRODUTO_ARQUIVO", TGeneroColuna::Texto},
    {TColunaItem::SEQUENCIAL_PRODUTO, "SEQUENCIAL_PRODUTO", TGeneroColuna::Inteiro},
    {TColunaItem::SEQUENCIA_PESAGEM, "SEQUENCIA_PESAGEM", TGeneroColuna::Inteiro},
    {TColunaItem::NUMERO_CAIXA, "NUMERO_CAIXA", TGeneroColuna::Texto},
    {TColunaItem::DATA_PRODUCAO, "DATA_PRODUCAO", TGeneroColuna::Data},
    {TColunaItem::DATA_VALIDADE, "DATA_VALIDADE", TGeneroColuna::Data},
    {TColunaItem::QUANTIDADE, "QUANTIDADE", TGeneroColuna::Decimal},
    {TColunaItem::PESO_BRUTO, "PESO_BRUTO", TGeneroColuna::Decimal},
    {TColunaItem::PESO_LIQUIDO, "PESO_LIQUIDO", TGeneroColuna::Decimal},
    {TColunaItem::TARA_INTERNA, "TARA_INTERNA", TGeneroColuna::Decimal},
    {TColunaItem::TARA_EXTERNA, "TARA_EXTERNA", TGeneroColuna::Decimal},
    {TColunaItem::TARA_TOTAL, "TARA_TOTAL", TGeneroColuna::Decimal},
    {TColunaItem::SERIE, "SERIE", TGeneroColuna::Inteiro},
    {TColunaItem::NUMERO_DOCUMENTO, "NUMERO_DOCUMENTO", TGeneroColuna::Inteiro},
    {TColunaItem::CODIGO_SIF, "CODIGO_SIF", TGeneroColuna::Texto},
    {TColunaItem::ID_PALLET, "ID_PALLET", TGeneroColuna::Inteiro},
    {TColunaItem::TARA_PALLET, "TARA_PALLET", TGeneroColuna::Decimal},
    {TColunaItem::TARA_RACK, "TARA_RACK", TGeneroColuna::Decimal},
    {TColunaItem::TARA_STRECH, "TARA_STRECH", TGeneroColuna::Decimal},
    {TColunaItem::TARA_CANTONEIRA, "TARA_CANTONEIRA", TGeneroColuna::Decimal},
    {TColunaItem::BANDA, "BANDA", TGeneroColuna::Inteiro},
    {TColunaItem::SEQUENCIA_ABATE, "SEQUENCIA_ABATE", TGeneroColuna::Inteiro},
    {TColunaItem::DATA_ABATE, "DATA_ABATE", TGeneroColuna::Data},
    {TColunaItem::ID_ESPECIE, "ID_ESPECIE", TGeneroColuna::Inteiro},
    {TColunaItem::SEXO, "SEXO", TGeneroColuna::Texto},
    {TColunaItem::ID_IDADE, "ID_IDADE", TGeneroColuna::Inteiro},
    {TColunaItem::DIA, "DIA", TGeneroColuna::Texto},
    {TColunaItem::ID_REGISTRO_ABATE, "ID_REGISTRO_ABATE", TGeneroColuna::Inteiro},
    {TColunaItem::CNPJ_FORNECEDOR, "CNPJ_FORNECEDOR", TGeneroColuna::Texto},
};
static_assert(std::size(DefinicoesColunaItem) == ColunasItem, "one row for each item column");
static_assert(
    [] {
      for (std::size_t k = 0; k < ColunasItem; ++k)
        if (DefinicoesColunaItem[k].Coluna != static_cast<TColunaItem>(k))
          return false;
      return true;
    }(),
    "the rows in the enumeration's order");

inline constexpr const TDefinicaoColunaItem& DefinicaoColunaItem(TColunaItem Coluna) {
  return DefinicoesColunaItem[static_cast<std::size_t>(Coluna)];
}
inline constexpr const char* NomeColunaItem(TColunaItem Coluna) {
  return DefinicaoColunaItem(Coluna).Nome;
}
// The column of that name in the table; nothing for a name no column has.
inline constexpr std::optional<TColunaItem> ColunaItemPorNome(std::string_view Nome) {
  for (const TDefinicaoColunaItem& c : DefinicoesColunaItem)
    if (Nome == c.Nome)
      return c.Coluna;
  return std::nullopt;
}
// The type of the column's field: ftString, ftDateTime, ftLargeint or ftFloat.
TFieldType TipoColunaItem(TColunaItem Coluna);
// "." as the decimal point, whatever the workstation's settings.
const TFormatSettings& FormatoPonto();

// A value of the file its column does not take: the column, the text as the file gives it and why, in words for
// the clerk, and the layout's code of the field when a layout names it otherwise. The frame adds the record's
// place in the file.
class ECampoInvalido : public EConvertError {
public:
  ECampoInvalido(TColunaItem Coluna_, std::string Valor_, std::string Motivo_, std::string Codigo_ = {});
  const char* ClassName() const noexcept override { return "ECampoInvalido"; }
  TColunaItem Coluna;
  std::string Valor;
  std::string Motivo;
  std::string Codigo;
};
// "o valor '12a.5' do campo PESO_LIQUIDO (PESO no layout) não é um número válido, linha do arquivo número: 13".
std::string MensagemCampoInvalido(const ECampoInvalido& Erro, const std::string& Local);
// The conversion of a column's text; the conversion's own failure comes back as ECampoInvalido.
double NumeroColuna(TColunaItem Coluna, const std::string& Texto);
std::int64_t InteiroColuna(TColunaItem Coluna, const std::string& Texto);
TDateTime DataColuna(TColunaItem Coluna, const std::string& Texto);
// Raises ECampoInvalido when a number has more integer digits than its column holds (after rounding to the
// column's decimals), where the database would refuse it naming neither the column nor the line, or more
// decimals than the column keeps, which the database would round away. The refusal gives Texto, the value as the
// file writes it, when there is one.
void VerificaPrecisao(TColunaItem Coluna, const Variant& Valor, const std::string& Texto = {});

// A record of the content pass that failed where the frame clears the pass's status and progress before the
// failure is shown (the layout-driven text readers); otherwise a plain Exception, by its class name too.
class EFalhaRegistro : public Exception {
public:
  using Exception::Exception;
};

// One box to write: a column left Null is written as NULL.
struct TItemImportado {
  std::array<Variant, ColunasItem> Valores{};
  Variant& operator[](TColunaItem c) { return Valores[static_cast<std::size_t>(c)]; }
};

// Where a reader reports what it finds in the file being read, and what it asks of the import around it.
class TDestinoLeitura {
public:
  virtual ~TDestinoLeitura() = default;

  // A row of the inconsistency grid for the file being read.
  virtual void Inconsistencia(int Linha, const std::string& Posicao, const std::string& Conteudo,
                              const std::string& Mensagem) = 0;
  // True once a row was recorded for the file being read.
  virtual bool GerouInconsistencia() const = 0;
  // The box rule: the message when the box is already stored or was read on an earlier line of the file;
  // nothing otherwise. Mostrada is the box as the message gives it ("" for the box itself).
  virtual std::optional<std::string> CaixaJaImportada(const std::string& Caixa, int Linha,
                                                      const std::string& Mostrada) = 0;
  // The product rule: the own product of the supplier's code, Null when none.
  virtual Variant ProdutoFornecedor(const std::string& Codigo) = 0;
  // The ERP format's slaughter-block mappings: whether a supplier of the CNPJ is registered for integration, and
  // whether that supplier's own species and age codes are mapped.
  virtual bool FornecedorIntegracao(const std::string& Cnpj) = 0;
  virtual bool EspecieIntegracao(const std::string& Cnpj, double Especie) = 0;
  virtual bool IdadeIntegracao(const std::string& Cnpj, double Idade) = 0;
  // A layout field's date as the database reads the text by the mask (TO_DATE); raises the database's error when
  // it reads none.
  virtual TDateTime DataMascara(const std::string& Texto, const std::string& Mascara) = 0;
  // The message of a structure error, shown before the file stops.
  virtual void ErroEstrutura(const std::string& Mensagem) = 0;
  // An empty dataset for the records a layout-driven reader converts, in place of the one given before.
  virtual TClientDataSet& NovaLeitura() = 0;
};

// A file format. The frame calls each pass's routine once per line; a routine reports what it finds to the
// destination and raises to stop (a structure error ends in the silent abort).
class TFormatoArquivo {
public:
  explicit TFormatoArquivo(TDestinoLeitura& destino) : Destino(destino) {}
  virtual ~TFormatoArquivo() = default;
  TFormatoArquivo(const TFormatoArquivo&) = delete;
  TFormatoArquivo& operator=(const TFormatoArquivo&) = delete;

  // The file's text, decoded once for the whole file: by its byte-order mark; else as UTF-8 when its bytes are
  // valid UTF-8, as Windows-1252 when not.
  std::string LeTexto(const std::string& nome) const;
  // The text every pass reads from, before the first: a text of ASCII alone is cut by bytes.
  void IniciaTexto(std::string_view texto);
  // The upper-case extension the file must have (".TXT").
  virtual bool ExtensaoValida(const std::string& extensaoMaiuscula) const = 0;
  // The number the grid gives the first line.
  virtual int PrimeiraLinha() const { return 1; }
  virtual void Estrutura(int linha, const std::string& texto) = 0;
  // A format read as one whole text (JSON) checks its structure here, before any line, calling Passo once per
  // record checked (the frame's progress), and answers its number of records: the content and write passes then
  // run once per record, with an empty line. -1 for the formats read line by line.
  virtual int EstruturaTexto(const std::string& /*texto*/, const std::function<void()>& /*Passo*/) { return -1; }
  virtual void Conteudo(int linha, const std::string& texto) = 0;
  // The box the content pass will look up for the line, or "" when there is none or the format does not say:
  // the frame then looks the boxes of many lines up at once.
  virtual std::string CaixaDaLinha(const std::string& /*texto*/) const { return {}; }
  // The box of the line, product rule included.
  virtual void Item(int linha, const std::string& texto, TItemImportado& item) = 0;
  // The grid's POSICAO of the box number.
  virtual const char* PosicaoCaixa() const { return "Número Caixa"; }
  // The layout the file row names; Null for the import record's.
  virtual Variant LayoutArquivo() const { return Variant::Null(); }
  // Where record i (from 0) of the write pass is in the file, for a refusal that names it: the line as the grid
  // counts it.
  virtual std::string LocalRegistro(int Indice) const {
    return "linha do arquivo número: " + std::to_string(Indice + PrimeiraLinha());
  }
  virtual std::string MensagemInconsistencias() const {
    return "Existem inconsistências no arquivo. Por favor verifique.\rProcessamento Cancelado !";
  }

protected:
  // A field that must be given: its trimmed text, or "" after a row when it is blank or the zero string.
  std::string Exige(int Linha, const std::string& Texto, const char* Zeros, const char* Posicao, const char* Erro);
  // The box rule's row, when the box is already stored or read before in this file.
  void VerificaCaixa(int Linha, const std::string& Caixa, const char* Posicao, const std::string& Mostrada = {});
  // The product rule's row, when the supplier's code names no product.
  void VerificaProduto(int Linha, const std::string& Codigo, const char* Posicao);
  // A structure error: one row of the grid, its own dialog, and the stop.
  [[noreturn]] void ParaEstrutura(int Linha, const std::string& ErroGrade, const std::string& ErroDialogo);
  // A line of the wrong length: its row at the position, the same message in the dialog, and the stop.
  [[noreturn]] void ParaTamanho(int Linha, const char* Posicao, const char* Erro);

  // A line's text at a position (1-based, in characters) and width, as Copy gives it; a text of ASCII alone is
  // cut by bytes.
  std::string Trecho(const std::string& Linha, int Posicao, int Tamanho) const;
  // The same, trimmed of blanks.
  std::string TrechoLimpo(const std::string& Linha, int Posicao, int Tamanho) const {
    return Trim(Trecho(Linha, Posicao, Tamanho));
  }
  // The line's length in characters.
  int Tamanho(const std::string& Linha) const;
  bool Preenchido(const std::string& Linha, int Posicao, int Tamanho, const std::string& Zeros) const {
    const std::string campo = Trecho(Linha, Posicao, Tamanho);
    return !campo.empty() && campo != Zeros;
  }

  TDestinoLeitura& Destino;

private:
  bool FTextoAscii = false;
};

// The built-in formats: "CSV" (ten fields and semicolons), "TXT - 218 Posições" (the series and invoice number
// of the receiving order), "TXT - 251 Posições" and the ERP's own fixed-width layout.
std::unique_ptr<TFormatoArquivo> NovoFormatoCSV(TDestinoLeitura& Destino);
std::unique_ptr<TFormatoArquivo> NovoFormato218Posicoes(TDestinoLeitura& Destino, double Serie, double Documento);
std::unique_ptr<TFormatoArquivo> NovoFormato251Posicoes(TDestinoLeitura& Destino);
std::unique_ptr<TFormatoArquivo> NovoFormatoLayoutERP(TDestinoLeitura& Destino);

// The product rule's message.
std::string MensagemProduto(const std::string& Codigo, int Linha);

// The characters of a box number the boxes a reception expects hold (processing writes the box there).
inline constexpr int TamanhoMaximoCaixa = 30;
// The message for a box number longer than that; nothing when it fits.
std::optional<std::string> CaixaLongaDemais(const std::string& Caixa);

// Helpers of the fixed-width and delimited formats.
// True when the line's text at the position (1-based) and width is neither empty nor the zero string.
bool CampoPreenchido(const std::string& Linha, int Posicao, int Tamanho, const std::string& Zeros);
// The text without its leading zeros; a text of zeros only comes back unchanged.
std::string RemoveZerosEsquerda(const std::string& Texto);
// A decimal number of a field; EConvertError when it is none.
double NumeroCampo(const std::string& Texto);
// A whole-number field (a pallet id, a document number), exact: never through a double. EConvertError when it
// is no integer, naming it, and when it is beyond 64 bits.
std::int64_t InteiroCampo(const std::string& Texto);
// True when the text, trimmed, is a whole number written with digits alone (a sign allowed).
bool TextoInteiro(std::string_view Texto);
// A DDMMYYYY field as a date; EConvertError when it is none.
TDateTime DataCampo(const std::string& Texto);
// A whole number of thousandths as its value (21358 is 21.358).
inline double Milesimos(double Numero) {
  return Numero / 1000.0;
}
// Field n (from 1; 0 or less counts as 1) of a delimited text: the text between the (n-1)-th and the n-th
// delimiter, or the rest of the text when fewer delimiters follow.
void ExtraiCampo(int Campo, const std::string& Texto, const std::string& Delimitador, std::string& Resultado);
// The position of the n-th delimiter (0 counts as 1) relative to the text after the one before it; 0 exactly
// when the text holds fewer than n, and for n below 0.
int PosicaoDelimitador(int N, const std::string& Texto, const std::string& Delimitador);
// Field index + 1 (index 0 to 9) of a CSV line.
std::string CampoCSV(int Indice, const std::string& Linha);
// The supplier-integration screen the slaughter-data messages send the user to.
inline constexpr const char* TelaFornecedorIntegracao = "Cadastro de Fornecedor Integração";

} // namespace kelda
