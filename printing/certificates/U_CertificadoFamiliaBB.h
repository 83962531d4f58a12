#pragma once
// The certificate page of the Caldrimo and Mirandol plants (and of the standalone certificate): an item area
// of twelve lines from line 11 and a data block on lines 24 to 34, at fixed columns. The layouts resolve
// what the block shows (from the report row, the form's edits and the page's totals) and print it through
// the one table here.

#include "platform/sys/datetime.h"
#include "platform/textreport/rdlayout.h"

#include <functional>
#include <span>
#include <string>

namespace kelda {

class TF_CertificadoInspecao;
class TQuery;

namespace familia_bb {

inline constexpr int kPrimeiraLinha = 11;
inline constexpr int kLinhasItens = 12;
inline constexpr int kLinhaCheia = kPrimeiraLinha + kLinhasItens; // 23: the area is used up
inline constexpr int kColunaTexto = 9;
inline constexpr int kLarguraObservacao = 126;
inline constexpr int kColunaContinua = 124;

// One item line: description, weight, quantity (or volumes) and the kind of package.
struct TItemBB {
  std::string Descricao;
  double Peso = 0;
  double Quantidade = 0;
  std::string Natureza;
};

// What a data block shows, resolved by the layout when the block is printed. An empty text prints nothing.
struct TBlocoBB {
  std::string Notas;
  std::string Serie;
  double Peso = 0;
  double Quantidade = 0;
  std::string Graus;
  std::string Remetente;
  std::string Consignatario;
  std::string Origem;  // line 28, column 36 (standalone certificate)
  std::string Empresa; // line 28, column 30 (one block of the MirandolNorte layout)
  std::string Embarcador;
  std::string MeioTransporte;
  std::string Destino;
  std::string HoraLacre;
  std::string Lacre;
  std::string Vias;
  TDateTime Data = 0;
  std::string DestinoData; // line 34, column 84 (one block of the standalone certificate)
};

// The block's page quantity, at column 97; the MirandolNorte layout moves it.
inline constexpr int kItemQuantidadeBB = 4;
inline constexpr TDiferencaTexto<TBlocoBB> BlocoMirandolNorte[] = {{.Item = kItemQuantidadeBB, .Coluna = 96}};

// Where a print stands on its page: the line the next item goes to and the page's totals.
class TPaginaBB {
public:
  explicit TPaginaBB(TRDprint& Relatorio) : R(Relatorio) {}

  bool Cheia() const { return Linha >= kLinhaCheia; }
  // The item on the current line, added to the page's totals; the line moves on.
  void Item(const TItemBB& Item);
  // The next page of the same certificate: "CONTINUA..." at the line given, the line back to 11, the
  // totals 0.
  void Continua(int LinhaMarca);
  // The first page of the next certificate.
  void Nova();

  TRDprint& R;
  int Linha = kPrimeiraLinha;
  double Peso = 0;
  double Quantidade = 0;
};

// The invoice of the current certificate, in the layouts that print one per invoice.
struct TNotaBB {
  double Numero = 0;
  std::string Texto;
  void Toma(TQuery& Relatorio);
  bool Mudou(TQuery& Relatorio) const;
};

// The block's values that come from the report's current row and the form's edits: series, degrees, means
// of transport, destination, seal time (also when zero), seal number and copies. The parties and the
// invoice number are the layout's.
TBlocoBB BlocoDoRelatorio(TF_CertificadoInspecao& Form, double Peso, double Quantidade, TDateTime Data);
// The report row as an item line.
TItemBB ItemDoRelatorio(TF_CertificadoInspecao& Form);

void ImprimeItemBB(TRDprint& Relatorio, int Linha, const TItemBB& Item);
void ImprimeBlocoBB(TRDprint& Relatorio, const TBlocoBB& Bloco,
                    std::span<const TDiferencaTexto<TBlocoBB>> Diferencas = {});

// Observation lines of 126 characters at column 9 from the line given, while text remains or the item area
// has lines left: a short last piece is completed with "X" and the lines left get 126 "X". When the area is
// full and text remains, Quebra closes the page and begins the next (the line starts again at 11), so a long
// observation never runs into the data block. Each line is trimmed and its line breaks made blanks.
void ImprimeObservacaoBB(TRDprint& Relatorio, int& Linha, std::string Texto, const std::function<void()>& Quebra);

// The body observation of the memo in up to three lines of 126 characters of the text as typed: the first
// when the trimmed text has a character, the second from 127, the third from 253. Before each, a full item
// area breaks the page through Quebra.
void ImprimeMemoBB(TRDprint& Relatorio, int& Linha, const std::string& Memo, const std::function<void()>& Quebra);

// Closes the query, gives it the layout's report statement (the Caldrimo one carries the invoice's line
// count and the order's certificate observation) and opens it.
void ReabreRelatorioBB(TQuery& Relatorio, bool Caldrimo);

} // namespace familia_bb

} // namespace kelda
