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

#include <span>

namespace kelda {

using D = TF_OrdemRecebimentoImportarProdutoDetalhe;

// ---- the built-in formats --------------------------------------------------------------------------------------

void D::ImportaArquivoCSV(const std::string& NomeArquivo) {
  PreparaConsultasLeitura(false);
  ExecutaLeitura(NomeArquivo, [this] { return NovoFormatoCSV(*this); });
}

void D::ImportaArquivo218Posicoes(const std::string& NomeArquivo) {
  PreparaConsultasLeitura(false);
  ExecutaLeitura(NomeArquivo, [this] {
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

// ---- the layouts a user defines: the layout is read before the rules' statements are made ready ------------------

void D::ImportaArquivoLayout(const std::string& NomeArquivo, int IdLayout, int Classe) {
  switch (Classe) {
  case 4:
    ImportaArquivoJSON(NomeArquivo, IdLayout);
    break;
  case 5:
    ImportaArquivoPontoVirgula(NomeArquivo, IdLayout);
    break;
  case 6:
    ImportaArquivoVirgula(NomeArquivo, IdLayout);
    break;
  default:
    ImportaArquivoFixo(NomeArquivo, IdLayout);
  }
}

void D::ImportaArquivoPontoVirgula(const std::string& NomeArquivo, int IdLayout) {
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

TLayoutLeitura D::LeLayoutArquivo(int IdLayout) {
  if (Q_CamposLayout == nullptr) {
    Q_CamposLayout = NovoComponente<TQuery>(this, nullptr, "Q_CamposLayout");
    Q_CamposLayout->SetDatabaseName(AliasBanco);
    Q_CamposLayout->SQL()->SetText(SqlCamposLayout());
  }
  return LeLayout(*Q_CamposLayout, IdLayout);
}

std::vector<TCampoLayout> LeCamposLayout(TF_OrdemRecebimentoImportarProdutoDetalhe& Tela, int IdLayout) {
  return Tela.LeLayoutArquivo(IdLayout).Campos;
}

void D::ConverteValorCampo(const std::string& Texto, const std::string& Tipo, const std::string& Mascara,
                           Variant& Valor) {
  kelda::ConverteValorCampo(*this, Texto, Tipo, Mascara, Valor);
}

void D::ValidaCampoImportacao(int Linha, const std::string& Arquivo, const std::string& Campo,
                              const std::string& Texto) {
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
  if (Consulta == nullptr) {
    Consulta = NovoComponente<TQuery>(&Tela, nullptr, Nome);
    Consulta->SetDatabaseName(AliasBanco);
    for (const char* l : Linhas)
      Consulta->SQL()->Add(l);
  }
  Consulta->Close();
  Consulta->ParamByName("cnpj")->SetAsString(Cnpj);
  if (Parametro != nullptr)
    Consulta->ParamByName(Parametro)->SetAsFloat(Codigo);
  Consulta->Open();
  const bool encontrou = !Consulta->IsEmpty();
  Consulta->Close();
  return encontrou;
}

} // namespace

TDateTime D::DataMascara(const std::string& Texto, const std::string& Mascara) {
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

void D::ErroEstrutura(const std::string& Mensagem) {
  MessageDlg(Mensagem, mtError, {mbOK});
}

void D::LimpaProgresso() {
  lblStatus->SetCaption("");
  pbProgresso->SetPosition(0);
}

TClientDataSet& D::NovaLeitura() {
  FreeAndNil(cdsLeituraArquivo);
  cdsLeituraArquivo = NovoComponente<TClientDataSet>(this, nullptr, "cdsLeituraArquivo");
  return *cdsLeituraArquivo;
}

} // namespace kelda
