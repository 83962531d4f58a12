// The import screen's side of the readers: which format reads a file, and the screen as the destination every
// reader reports to.
#include "receiving/import/U_OrdemRecebimentoImportarProdutoDetalhe.h"

#include "framework/U_Componentes.h"
#include "framework/U_RotinasBanco.h"
#include "platform/db/client_dataset.h"
#include "platform/db/query.h"
#include "platform/sys/strutils.h"
#include "platform/vcl/comctrls.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/stdctrls.h"
#include "receiving/import/U_ImportacaoProdutoSql.h"

#include <iterator>
#include <span>

namespace kelda {

using D = TF_OrdemRecebimentoImportarProdutoDetalhe;

// ---- the built-in formats --------------------------------------------------------------------------------------

void D::ImportaArquivoCSV(const std::string& NomeArquivo) {
  // The built-in formats pass false, so the box rule is not filtered by the supplier. The lambda
  // is a factory: ExecutaLeitura calls it for each format it needs, and the content pass may call
  // it again to read the boxes anew.
  PreparaConsultasLeitura(false);
  ExecutaLeitura(NomeArquivo, [this] { return NovoFormatoCSV(*this); });
}

void D::ImportaArquivo218Posicoes(const std::string& NomeArquivo) {
  PreparaConsultasLeitura(false);
  ExecutaLeitura(NomeArquivo, [this] {
    // The series and document come from DadosArquivoHeader each time the factory runs, so every
    // format made gets the header's values as they are at that moment.
    return NovoFormato218Posicoes(*this, DadosArquivoHeader.serie, DadosArquivoHeader.documento);
  });
}

void D::ImportaArquivo251Posicoes(const std::string& NomeArquivo) {
  PreparaConsultasLeitura(false);
  ExecutaLeitura(NomeArquivo, [this] { return NovoFormato251Posicoes(*this); });
}

void D::ImportaArquivoLayoutERP(const std::string& NomeArquivo) {
  PreparaConsultasLeitura(false);
  ExecutaLeitura(NomeArquivo, [this] { return NovoFormatoLayoutERP(*this); });
}

// ---- the reader of each layout type ------------------------------------------------------------------------------

void D::ImportaArquivoDoTipo(TTipoLayout Tipo, const std::string& NomeArquivo, int IdLayout) {
  using T = TTipoLayout;
  // A plain function pointer, not std::function, so that captureless lambdas convert to it and the
  // table below can be constexpr.
  struct TLeitor {
    T Tipo;
    void (*Importa)(D& Tela, const std::string& NomeArquivo, int IdLayout);
  };
  // The table is indexed by the enumerator's value. For example, T::JSON is the fifth enumerator,
  // has value 4, and selects the fifth entry. The built-in readers ignore IdLayout.
  static constexpr TLeitor Leitores[] = {
      {T::LayoutERP, [](D& t, const std::string& n, int) { t.ImportaArquivoLayoutERP(n); }},
      {T::CSV, [](D& t, const std::string& n, int) { t.ImportaArquivoCSV(n); }},
      {T::Posicoes218, [](D& t, const std::string& n, int) { t.ImportaArquivo218Posicoes(n); }},
      {T::Posicoes251, [](D& t, const std::string& n, int) { t.ImportaArquivo251Posicoes(n); }},
      {T::JSON, [](D& t, const std::string& n, int id) { t.ImportaArquivoJSON(n, id); }},
      {T::PontoVirgula, [](D& t, const std::string& n, int id) { t.ImportaArquivoPontoVirgula(n, id); }},
      {T::Virgula, [](D& t, const std::string& n, int id) { t.ImportaArquivoVirgula(n, id); }},
      {T::Fixo, [](D& t, const std::string& n, int id) { t.ImportaArquivoFixo(n, id); }},
  };
  // There are eight types. Adding an enumerator without adding its reader stops the build here.
  static_assert(std::size(Leitores) == static_cast<std::size_t>(T::Fixo) + 1, "a reader for every layout type");
  // This is evaluated at compile time: each entry's Tipo must equal its index, which is what lets
  // the lookup below index the table directly instead of searching it.
  static_assert(
      [] {
        for (std::size_t i = 0; i < std::size(Leitores); ++i)
          if (static_cast<std::size_t>(Leitores[i].Tipo) != i)
            return false;
        return true;
      }(),
      "the readers in the order of the types");
  // The lookup is a direct index into the table, with no search.
  Leitores[static_cast<std::size_t>(Tipo)].Importa(*this, NomeArquivo, IdLayout);
}

// ---- the layouts a user defines: the layout is read before the rules' statements are made ready ------------------

void D::ImportaArquivoPontoVirgula(const std::string& NomeArquivo, int IdLayout) {
  // The layout is read before the statements are made ready. The factory captures it by reference,
  // which holds because ExecutaLeitura finishes before this local goes away. Passing true filters
  // the box rule by the supplier.
  const TLayoutLeitura layout = LeLayoutArquivo(IdLayout);
  PreparaConsultasLeitura(true);
  ExecutaLeitura(NomeArquivo, [this, &layout] { return NovoFormatoDelimitado(*this, layout, ';'); });
}

void D::ImportaArquivoVirgula(const std::string& NomeArquivo, int IdLayout) {
  const TLayoutLeitura layout = LeLayoutArquivo(IdLayout);
  PreparaConsultasLeitura(true);
  ExecutaLeitura(NomeArquivo, [this, &layout] { return NovoFormatoDelimitado(*this, layout, ','); });
}

void D::ImportaArquivoFixo(const std::string& NomeArquivo, int IdLayout) {
  const TLayoutLeitura layout = LeLayoutArquivo(IdLayout);
  PreparaConsultasLeitura(true);
  ExecutaLeitura(NomeArquivo, [this, &layout] { return NovoFormatoFixo(*this, layout); });
}

void D::ImportaArquivoJSON(const std::string& NomeArquivo, int IdLayout) {
  const TLayoutLeitura layout = LeLayoutArquivo(IdLayout);
  PreparaConsultasLeitura(true);
  ExecutaLeitura(NomeArquivo, [this, &layout] { return NovoFormatoJSON(*this, layout); });
}

// The statement is made on first use, owned by the screen, and kept for every later layout.
TLayoutLeitura D::LeLayoutArquivo(int IdLayout) {
  if (Q_CamposLayout == nullptr) {
    Q_CamposLayout = NovoComponente<TQuery>(this, nullptr, "Q_CamposLayout");
    Q_CamposLayout->SetDatabaseName(AliasBanco);
    Q_CamposLayout->SQL()->SetText(SqlCamposLayout());
  }
  TQuery* q = Q_CamposLayout;
  // Closing before binding the new ID_LAYOUT makes Open run the statement again for this layout.
  q->Close();
  q->ParamByName("ID_LAYOUT")->SetAsInteger(IdLayout);
  q->Open();
  TLayoutLeitura layout;
  layout.Id = IdLayout;
  // FORMATO_LAYOUT is read from the row the cursor is on right after Open. The loop then restarts
  // from First.
  layout.Formato = q->FieldByName("FORMATO_LAYOUT")->AsString();
  for (q->First(); !q->Eof(); q->Next()) {
    TCampoLayout& c = layout.Campos.emplace_back();
    c.CampoLayout = q->FieldByName("CAMPO_LAYOUT")->AsString();
    // The CAMPO_TABELA text is turned into an item column by ColunaItemPorNome.
    c.Coluna = ColunaItemPorNome(q->FieldByName("CAMPO_TABELA")->AsString());
    c.Ordem = q->FieldByName("ORDEM")->AsInteger();
    c.Formato = q->FieldByName("FORMATO")->AsString();
    c.QtdeFixo = q->FieldByName("QTDE_FIXO")->AsInteger();
    c.Tamanho = q->FieldByName("TAMANHO")->AsInteger();
    c.TipoFormato = q->FieldByName("TIPO_FORMATO")->AsString();
    c.QtdCampo = q->FieldByName("QTD_CAMPO")->AsInteger();
  }
  // The query is left on its first row for whoever reads Q_CamposLayout next. A layout with no
  // rows gives an empty Campos.
  q->First();
  return layout;
}

// Only the fields are returned. Q_CamposLayout is still reopened for the layout as a side effect.
std::vector<TCampoLayout> LeCamposLayout(TF_OrdemRecebimentoImportarProdutoDetalhe& Tela, int IdLayout) {
  return Tela.LeLayoutArquivo(IdLayout).Campos;
}

void D::ConverteValorCampo(const std::string& Texto, const std::string& Tipo, const std::string& Mascara,
                           Variant& Valor) {
  // The kelda:: qualifier reaches the free function. An unqualified call would find this member
  // again.
  kelda::ConverteValorCampo(*this, Texto, Tipo, Mascara, Valor);
}

void D::ValidaCampoImportacao(int Linha, const std::string& Arquivo, const std::string& Campo,
                              const std::string& Texto) {
  // A row is recorded only when VerificaCampoImportacao reports a failure. It is recorded with
  // file row 0 and the trimmed text as its content.
  if (auto falha = VerificaCampoImportacao(*this, Linha, Campo, Texto))
    RegistraInconsistencia(0, Linha, Variant(Arquivo), Variant(falha->Posicao), Variant(Trim(Texto)),
                           Variant(falha->Erro));
}

// ---- the screen as the readers' destination -----------------------------------------------------------------------

namespace {

// True when the statement, made on first use, finds a row for the CNPJ and the code (a parameter of that name).
bool Encontra(TF_OrdemRecebimentoImportarProdutoDetalhe& Tela, TQuery*& Consulta, const char* Nome,
              std::span<const char* const> Linhas, const std::string& Cnpj, const char* Parametro = nullptr,
              double Codigo = 0) {
  // The statement is built once from its lines. It is stored through the pointer reference, so the
  // screen's member keeps it for later calls.
  if (Consulta == nullptr) {
    Consulta = NovoComponente<TQuery>(&Tela, nullptr, Nome);
    Consulta->SetDatabaseName(AliasBanco);
    for (const char* l : Linhas)
      Consulta->SQL()->Add(l);
  }
  Consulta->Close();
  Consulta->ParamByName("cnpj")->SetAsString(Cnpj);
  // Only the species and age rules bind a code. The supplier rule binds the CNPJ alone.
  if (Parametro != nullptr)
    Consulta->ParamByName(Parametro)->SetAsFloat(Codigo);
  Consulta->Open();
  // Any row at all counts as found. The statement is closed again, so no cursor stays open between
  // lines.
  const bool encontrou = !Consulta->IsEmpty();
  Consulta->Close();
  return encontrou;
}

} // namespace

TDateTime D::DataMascara(const std::string& Texto, const std::string& Mascara) {
  // A new statement is made for each call. The conversion is the database's TO_DATE, so the mask
  // follows its rules, not the client's.
  auto consulta = NovaConsulta({"SELECT TO_DATE(:VALOR,:MASCARA) FROM DUAL"});
  consulta->ParamByName("VALOR")->SetAsString(Texto);
  consulta->ParamByName("MASCARA")->SetAsString(Mascara);
  consulta->Open();
  return consulta->Fields(0)->AsDateTime();
}

bool D::FornecedorIntegracao(const std::string& Cnpj) {
  return Encontra(*this, FFornecedorIntegracao, "Q_FornecedorIntegracao", importacao_produto::SqlFornecedorIntegracao,
                  Cnpj);
}

bool D::EspecieIntegracao(const std::string& Cnpj, double Especie) {
  return Encontra(*this, FEspecieIntegracao, "Q_EspecieIntegracao", importacao_produto::SqlEspecieIntegracao, Cnpj,
                  "id_especie_gado_origem", Especie);
}

bool D::IdadeIntegracao(const std::string& Cnpj, double Idade) {
  return Encontra(*this, FIdadeIntegracao, "Q_IdadeIntegracao", importacao_produto::SqlIdadeIntegracao, Cnpj,
                  "id_idade_origem", Idade);
}

// This shows only the dialog. The grid row and the Abort come from the format's ParaEstrutura or
// ParaTamanho.
void D::ErroEstrutura(const std::string& Mensagem) {
  MessageDlg(Mensagem, mtError, {mbOK});
}

// Only the status and the bar are reset. The inconsistency grid is left as it is.
void D::LimpaProgresso() {
  lblStatus->SetCaption("");
  pbProgresso->SetPosition(0);
}

TClientDataSet& D::NovaLeitura() {
  // The previous dataset is freed first, so each read starts from a fresh, empty dataset. The
  // reference returned holds only until the next NovaLeitura.
  FreeAndNil(cdsLeituraArquivo);
  cdsLeituraArquivo = NovoComponente<TClientDataSet>(this, nullptr, "cdsLeituraArquivo");
  return *cdsLeituraArquivo;
}

} // namespace kelda
