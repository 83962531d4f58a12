#pragma once
// The readers of the layouts a user defines (semicolon and spreadsheet, comma, fixed positions, JSON): the
// layout's fields as Q_CamposLayout gives them, the routines that take a field's value out of a line, the
// conversion and checks of a value, and the format the four readers share.
//
// Every reader fills the reading dataset, one record per line (per object in JSON), with one field per layout
// field that has an item column, named after that column and typed as it: the values are converted once, by
// the field's mask and then to the column's type, and written as they are.

#include "platform/sys/variant_rows.h"
#include "receiving/import/formats/U_FormatoArquivo.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelda {

class TClientDataSet;
class TField;

// The statement of Q_CamposLayout (parameter ID_LAYOUT): the layout's known fields in file order, with the
// attributes derived from their masks.
std::string SqlCamposLayout();

// One row of Q_CamposLayout.
struct TCampoLayout {
  std::string CampoLayout;
  std::optional<TColunaItem> Coluna; // the item column (CAMPO_TABELA)
  int Ordem = 0;
  std::string Formato; // the mask
  int QtdeFixo = 0;
  int Tamanho = 0;
  std::string TipoFormato = "STRING"; // "STRING", "DATA" or "REAL"
  int QtdCampo = 0;

  const char* CampoTabela() const { return Coluna ? NomeColunaItem(*Coluna) : ""; }
};

// A layout as its readers take it: its key, its format code (FORMATO_LAYOUT) and its known fields in file order,
// the rows of SqlCamposLayout as the screen reads them.
struct TLayoutLeitura {
  int Id = 0;
  std::string Formato;
  std::vector<TCampoLayout> Campos;
};

// One unit of a REAL mask's last decimal place ("000000.000" gives 0.001, "000,00" 0.01, a mask without a
// separator 1): the scale of a fixed-position REAL written without its separator.
double EscalaMascara(std::string_view Mascara);

// A value taken out of a record: the text as the file holds it and, for a fixed-position REAL, the number it
// stands for.
struct TValorLido {
  std::string Texto;
  std::optional<double> Numero;
};

// Whether the text gives a date mask's year all the digits the mask asks for, read element by element as the
// database's TO_DATE reads it (a number takes up to its element's digits, punctuation of the mask matches any run
// of punctuation). The database reads "15/12/26" under DD/MM/YYYY as the year 26 and "15/12" as the current
// year; neither fits the mask. RRRR takes two digits too (the century nearest today). A mask without a year
// fits any text.
bool AnoCompletoMascara(std::string_view Texto, std::string_view Mascara);

// A value of a layout field converted by its kind ("DATA" by the mask, as the destination reads it, its year
// whole; "REAL" a number; any other kind keeps the text).
void ConverteValorCampo(TDestinoLeitura& Destino, const std::string& Texto, const std::string& Tipo,
                        const std::string& Mascara, Variant& Valor);

// A check of a field's value that failed: the row's POSICAO and message.
struct TFalhaCampo {
  const char* Posicao;
  std::string Erro;
};
// The checks of the item column's value (the box and product rules included), the text trimmed; nothing when it
// passes.
std::optional<TFalhaCampo> VerificaCampoImportacao(TDestinoLeitura& Destino, int Linha, const std::string& Campo,
                                                   const std::string& Texto);

// The reader's current line and position. The delimited routines count bytes (separators and control
// characters are single bytes), the fixed one counts characters.
class TLinhaLayout {
public:
  // The delimited readers start before the first character (0), the fixed reader at it (1).
  void Inicia(std::string_view Linha, int Posicao) {
    FLinha = Linha;
    FPosicao = Posicao;
  }
  int Posicao() const { return FPosicao; }

  // The next value: one character on, then up to the next separator or the first character below 32 (the end
  // of the line counts as one); that stop is passed over by the next call. An empty value comes back empty:
  // the required checks see it so, and the conversion takes it as "0".
  std::string LeProximoCampoPontoVirgula() { return LeProximoCampoDelimitado(';'); }
  std::string LeProximoCampoVirgula() { return LeProximoCampoDelimitado(','); }
  // The next value at a fixed position, by the field's width, the characters it occupies and its kind.
  TValorLido LeProximoCampoFixo(const TCampoLayout& Campo);

private:
  std::string LeProximoCampoDelimitado(char Separador);

  std::string_view FLinha;
  int FPosicao = 0;
};

// What the four readers share: the content pass into the reading dataset (conversion, checks), the write
// pass from it, and the messages of the layout-driven import.
class TFormatoLayout : public TFormatoArquivo {
public:
  // The text fields of the reading dataset hold tamanhoTexto characters.
  TFormatoLayout(TDestinoLeitura& destino, TLayoutLeitura layout, int tamanhoTexto);

  void Conteudo(int linha, const std::string& texto) override;
  void Item(int linha, const std::string& texto, TItemImportado& item) override;
  std::string MensagemInconsistencias() const override {
    return "Existem inconsistências no arquivo.\rProcessamento Cancelado !";
  }
  Variant LayoutArquivo() const override { return Variant(FIdLayout); }

protected:
  // Makes the record's source ready (the line, the JSON object).
  virtual void IniciaRegistro(int linha, const std::string& texto) = 0;
  // The value of the field at that index of the layout, taken from the record.
  virtual TValorLido Proximo(const TCampoLayout& campo, std::size_t indice) = 0;
  // The text readers end a record that fails with the message that asks for a header line.
  virtual bool ExplicaFalhaConteudo() const { return true; }

  // Builds the reading dataset; a layout with two fields of one column is refused with its duplicate name.
  void CriaLeitura();

  const std::vector<TCampoLayout> Campos;
  // The layout's format code (FORMATO_LAYOUT).
  const std::string FormatoLayout;

private:
  void LeRegistro(int linha, const std::string& texto);
  // The value the field holds: converted by its kind and mask, then to its column's type.
  Variant Converte(const TCampoLayout& campo, const TValorLido& lido);

  const int FIdLayout;
  const int FTamanhoTexto;
  // The reading dataset, which the destination owns.
  TClientDataSet* FLeitura = nullptr;
  // The dataset field of each layout field (nullptr for those without a column).
  std::vector<TField*> FCampos;
  // The records the content pass converted, packed, and the write pass's place in them.
  TVariantRows FLidos;
  std::optional<TVariantRows::TReader> FLeitor;
  std::vector<Variant> FValores;
};

// The readers: ";" (formats P, and E in a ".CSV" file) and "," (format T), fixed positions (F) and JSON (J).
std::unique_ptr<TFormatoArquivo> NovoFormatoDelimitado(TDestinoLeitura& Destino, TLayoutLeitura Layout, char Separador);
std::unique_ptr<TFormatoArquivo> NovoFormatoFixo(TDestinoLeitura& Destino, TLayoutLeitura Layout);
std::unique_ptr<TFormatoArquivo> NovoFormatoJSON(TDestinoLeitura& Destino, TLayoutLeitura Layout);

} // namespace kelda
