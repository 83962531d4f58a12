// Processing an import into the boxes a reception expects (one romaneio, one consistency row per imported
// box, each linked back to its box), and undoing it while no reception uses the romaneio.
#include "framework/U_RotinasBanco.h"
#include "platform/classes/owned.h"
#include "platform/db/database.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/format.h"
#include "platform/sys/scope.h"
#include "platform/vcl/dialogs.h"
#include "receiving/import/U_ImportacaoProdutoSql.h"
#include "receiving/import/U_OrdemRecebimentoImportarProdutoDetalhe.h"

#include <array>
#include <span>

namespace kelda {

namespace {

using namespace importacao_produto;

// What every consistency row of one import shares.
struct RecepcaoComum {
  Variant Empresa, Romaneio, TipoMovimento, EspecieMovimento, Desmontar, Documento, Serie;
};

// Where a consistency column's value comes from: the row's own id, a value the import shares, a field of the
// imported box, or a constant.
enum class Fonte {
  Id,
  Empresa,
  Romaneio,
  TipoMovimento,
  EspecieMovimento,
  Desmontar,
  Documento,
  Serie,
  Item,
  Texto,
  Zero
};

struct TColunaConsistencia {
  const char* Coluna;
  Fonte De;
  const char* Campo; // the item's field (Fonte::Item) or the constant's text (Fonte::Texto)
  TFieldType Tipo;
  bool SoComPallet = false; // null for a box that came without a pallet
};

// The consistency row, column by column in the insert's order.
inline constexpr TColunaConsistencia ColunasConsistencia[] = {
    {"ID_CONSISTENCIA_ITEM_RECEPCAO", Fonte::Id, nullptr, ftFloat},
    {"CODIGO_EMPRESA_ORIGEM", Fonte::Empresa, nullptr, ftFloat},
    {"CODIGO_EMPRESA_DESTINO", Fonte::Empresa, nullptr, ftFloat},
    {"SEQUENCIAL_ROMANEIO", Fonte::Romaneio, nullptr, ftFloat},
    {"NUMERO_CAIXA", Fonte::Item, "NUMERO_CAIXA", ftString},
    {"DATA_PRODUCAO", Fonte::Item, "DATA_PRODUCAO", ftDateTime},
    {"DATA_IMPRESSA", Fonte::Item, "DATA_PRODUCAO", ftDateTime},
    {"SEQUENCIAL_PRODUTO", Fonte::Item, "SEQUENCIAL_PRODUTO", ftFloat},
    {"PESO", Fonte::Item, "PESO_LIQUIDO", ftFloat},
    {"TIPO_MOVIMENTO", Fonte::TipoMovimento, nullptr, ftFloat},
    {"ESPECIE_MOVIMENTO", Fonte::EspecieMovimento, nullptr, ftString},
    {"ESTORNO", Fonte::Zero, nullptr, ftInteger},
    {"SEGUNDA_VIA", Fonte::Zero, nullptr, ftInteger},
    {"REPROCESSAMENTO", Fonte::Zero, nullptr, ftInteger},
    {"REIMPRESSAO", Fonte::Zero, nullptr, ftInteger},
    {"QUANTIDADE", Fonte::Item, "QUANTIDADE", ftFloat},
    {"TARA_TOTAL", Fonte::Item, "TARA_TOTAL", ftFloat},
    {"TARA_EMBALAGEM", Fonte::Item, "TARA_INTERNA", ftFloat},
    {"TARA_CAIXA", Fonte::Item, "TARA_EXTERNA", ftFloat},
    {"DATA_VALIDADE", Fonte::Item, "DATA_VALIDADE", ftDateTime},
    {"NUMERO_DOCUMENTO", Fonte::Documento, nullptr, ftFloat},
    {"NUMERO_NOTA_SAIDA", Fonte::Documento, nullptr, ftFloat},
    {"SERIE", Fonte::Serie, nullptr, ftFloat},
    {"banda", Fonte::Item, "BANDA", ftString},
    {"sequencia_abate", Fonte::Item, "SEQUENCIA_ABATE", ftFloat},
    {"data_abate", Fonte::Item, "DATA_ABATE", ftDateTime},
    {"id_especie", Fonte::Item, "ID_ESPECIE", ftFloat},
    {"sexo", Fonte::Item, "SEXO", ftString},
    {"id_idade", Fonte::Item, "ID_IDADE", ftFloat},
    {"dia", Fonte::Item, "DIA", ftString},
    {"id_registro_abate", Fonte::Item, "ID_REGISTRO_ABATE", ftFloat},
    {"cnpj_fornecedor", Fonte::Item, "CNPJ_FORNECEDOR", ftString},
    {"id_pallet", Fonte::Item, "ID_PALLET", ftFloat, true},
    {"sequencial_produto_pallet", Fonte::Item, "SEQUENCIAL_PRODUTO", ftFloat, true},
    {"destino_pallet", Fonte::Texto, "PRD", ftString, true},
    {"desmontar_automatico_pallet", Fonte::Desmontar, nullptr, ftFloat, true},
    {"tipo_pallet", Fonte::Texto, "N", ftString, true},
    {"tara_pallet", Fonte::Item, "TARA_PALLET", ftFloat, true},
    {"tara_rack_pallet", Fonte::Item, "TARA_RACK", ftFloat, true},
    {"tara_strech_pallet", Fonte::Item, "TARA_STRECH", ftFloat, true},
    {"tara_cantoneira_pallet", Fonte::Item, "TARA_CANTONEIRA", ftFloat, true},
    {"codigo_sif", Fonte::Item, "CODIGO_SIF", ftString},
};
constexpr std::size_t NColunasConsistencia = std::size(ColunasConsistencia);

std::string SqlInsereConsistencia() {
  std::string nomes, valores;
  for (const TColunaConsistencia& c : ColunasConsistencia) {
    nomes.append(nomes.empty() ? "" : ", ").append(c.Coluna);
    valores.append(valores.empty() ? ":" : ", :").append(c.Coluna);
  }
  return "INSERT INTO KELDA_VEN.CONSISTENCIA_ITEM_RECEPCAO (" + nomes + ")\nVALUES (" + valores + ")";
}

// The movement type and species the company's parameters give the reception of imported products.
void LeMovimentoRecepcao(RecepcaoComum& c) {
  auto parametro = NovaConsulta(SqlParametroMovimento);
  parametro->ParamByName("CODIGO_EMPRESA")->SetValue(c.Empresa);
  parametro->Open();
  if (parametro->IsEmpty())
    throw Exception("ATENÇÃO! Deverá ser parametrizado o Tipo de Movimentação para Recepção de Importação de "
                    "Produtos\r\nParâmetros Produção, aba Estoque, sub aba Recepção. Por favor verifique.");
  c.TipoMovimento = parametro->Fields(0)->AsVariant();
  c.EspecieMovimento = parametro->Fields(1)->AsVariant();
}

// The import's romaneio: the one it has, or a new one inserted for the company.
Variant RomaneioDaImportacao(const Variant& anterior, const Variant& empresa) {
  if (!anterior.IsNullOrEmpty())
    return anterior;
  Variant romaneio(ProximoSequencial("KELDA_VEN.SQ_ROMANEIO"));
  auto insere = NovaConsulta(SqlInsereRomaneio);
  insere->ParamByName("SEQUENCIAL_ROMANEIO")->SetValue(romaneio);
  insere->ParamByName("CODIGO_EMPRESA")->SetValue(empresa);
  insere->ExecSQL();
  return romaneio;
}

// The insert's parameter and the item's field of each column, looked up once for all the boxes of an import.
class TLinhaConsistencia {
public:
  TLinhaConsistencia(TQuery& insere, TDataSet& itens, const RecepcaoComum& comum)
      : FComum(comum), FPallet(itens.FieldByName("ID_PALLET")) {
    for (std::size_t i = 0; i < NColunasConsistencia; ++i) {
      const TColunaConsistencia& c = ColunasConsistencia[i];
      FParametros[i] = insere.ParamByName(c.Coluna);
      FCampos[i] = c.De == Fonte::Item ? itens.FieldByName(c.Campo) : nullptr;
    }
  }

  // The current item's row; a Null goes out typed.
  void Define(const Variant& id) {
    const Variant pallet = FPallet->AsVariant();
    const bool comPallet = !pallet.IsNullOrEmpty() && pallet.AsFloat() > 0;
    for (std::size_t i = 0; i < NColunasConsistencia; ++i) {
      const TColunaConsistencia& c = ColunasConsistencia[i];
      TParam& p = *FParametros[i];
      Variant valor = c.SoComPallet && !comPallet ? Variant::Null() : Valor(c, FCampos[i], id);
      if (valor.IsNullOrEmpty())
        p.Clear();
      else
        p.SetValue(std::move(valor));
      p.SetDataType(c.Tipo);
    }
  }

private:
  Variant Valor(const TColunaConsistencia& c, const TField* campo, const Variant& id) const {
    switch (c.De) {
    case Fonte::Id:
      return id;
    case Fonte::Empresa:
      return FComum.Empresa;
    case Fonte::Romaneio:
      return FComum.Romaneio;
    case Fonte::TipoMovimento:
      return FComum.TipoMovimento;
    case Fonte::EspecieMovimento:
      return FComum.EspecieMovimento;
    case Fonte::Desmontar:
      return FComum.Desmontar;
    case Fonte::Documento:
      return FComum.Documento;
    case Fonte::Serie:
      return FComum.Serie;
    case Fonte::Item:
      return campo->AsVariant();
    case Fonte::Texto:
      return Variant(c.Campo);
    case Fonte::Zero:
      break;
    }
    return Variant(0);
  }

  const RecepcaoComum& FComum;
  TField* FPallet;
  std::array<TParam*, NColunasConsistencia> FParametros{};
  std::array<TField*, NColunasConsistencia> FCampos{};
};

// One consistency row per imported box, each linked back to its box.
void InsereConsistencias(TQuery& itens, const RecepcaoComum& c) {
  auto consistencia = NovaConsulta();
  consistencia->SQL()->SetText(SqlInsereConsistencia());
  auto liga = NovaConsulta(SqlLigaConsistencia);
  auto sequencia = NovaConsulta();
  sequencia->SQL()->SetText("SELECT KELDA_VEN.SQ_CONSISTENCIA_ITEM_RECEPCAO.NEXTVAL FROM DUAL");
  itens.First();
  if (itens.Eof())
    return;
  TLinhaConsistencia linha(*consistencia, itens, c);
  TField* item = itens.FieldByName("ID_IMPORTACAO_PRODUTO_ITEM");
  TParam* ligaConsistencia = liga->ParamByName("ID_CONSISTENCIA_ITEM_RECEPCAO");
  TParam* ligaItem = liga->ParamByName("ID_IMPORTACAO_PRODUTO_ITEM");
  for (; !itens.Eof(); itens.Next()) {
    sequencia->Close();
    sequencia->Open();
    const Variant id = sequencia->Fields(0)->AsVariant();
    linha.Define(id);
    consistencia->ExecSQL();
    ligaConsistencia->SetValue(id);
    ligaItem->SetValue(item->AsVariant());
    liga->ExecSQL();
  }
}

bool MesmoValor(const Variant& a, const Variant& b) {
  if (a.IsNullOrEmpty() || b.IsNullOrEmpty())
    return a.IsNullOrEmpty() == b.IsNullOrEmpty();
  return a.AsString() == b.AsString();
}

void RecusaCaixaRepetida(TQuery& caixa) {
  caixa.Open();
  if (!caixa.IsEmpty())
    throw Exception("A Caixa número (" + caixa.Fields(0)->AsString() + ") já foi importada no arquivo (" +
                    caixa.Fields(1)->AsString() + ")");
}

// A box of the import that another item already holds is refused with the box rule's own message.
void VerificaCaixasRepetidas(const Variant& id) {
  auto caixa = NovaConsulta(SqlCaixaRepetida);
  caixa->ParamByName("ID_IMPORTACAO_PRODUTO")->SetValue(id);
  RecusaCaixaRepetida(*caixa);
}

} // namespace

// The boxes of a file just written, checked again now that its transaction holds the database: a file read at
// the same time by another clerk may have been stored with the same boxes after this one's check.
std::vector<std::pair<std::string, std::string>> CaixasDoArquivoEmOutros(const Variant& IdArquivo) {
  auto caixa = NovaConsulta(SqlCaixaRepetidaArquivo);
  caixa->ParamByName("ID_IMPORTACAO_PRODUTO_ARQUIVO")->SetValue(IdArquivo);
  caixa->Open();
  std::vector<std::pair<std::string, std::string>> caixas;
  for (; !caixa->Eof(); caixa->Next())
    caixas.emplace_back(caixa->Fields(0)->AsString(), caixa->Fields(1)->AsString());
  return caixas;
}

// Takes the import row for the session's transaction, waiting for any other session's, then reads it as stored.
TImportacaoGravada TomaImportacao(const Variant& Id) {
  TImportacaoGravada gravada;
  auto toma = NovaConsulta(SqlTomaImportacao);
  toma->ParamByName("ID_IMPORTACAO_PRODUTO")->SetValue(Id);
  toma->ExecSQL();
  if (toma->RowsAffected() <= 0)
    return gravada;
  auto le = NovaConsulta(SqlImportacaoGravada);
  le->ParamByName("ID_IMPORTACAO_PRODUTO")->SetValue(Id);
  le->Open();
  gravada.Existe = true;
  gravada.Status = le->Fields(0)->AsString();
  gravada.Romaneio = le->Fields(1)->AsVariant();
  gravada.Arquivos = ArquivosDaImportacao(Id);
  return gravada;
}

std::string ArquivosDaImportacao(const Variant& Id) {
  if (Id.IsNullOrEmpty())
    return {};
  auto arquivos = NovaConsulta(SqlArquivosDaImportacao);
  arquivos->ParamByName("ID_IMPORTACAO_PRODUTO")->SetValue(Id);
  arquivos->Open();
  return arquivos->Fields(0)->AsString() + "/" + arquivos->Fields(1)->AsString();
}

double TF_OrdemRecebimentoImportarProdutoDetalhe::LeDesmontarPalletEtiqueta(double Empresa) {
  auto consulta = NovaConsulta(SqlDesmontarPallet);
  consulta->ParamByName("codigo_empresa")->SetAsFloat(Empresa);
  consulta->Open();
  return consulta->IsEmpty() ? 0 : consulta->Fields(0)->AsFloat();
}

void TF_OrdemRecebimentoImportarProdutoDetalhe::GeraConsistenciaItemRecepcao() {
  TDatabase* banco = MainTable->Database();
  // The record as the screen read it: the failure path writes over it only while the stored row still matches.
  const TCopiaImportacao copia{MainTable->FieldByName("ID_IMPORTACAO_PRODUTO")->AsVariant(),
                               MainTable->FieldByName("STATUS")->AsString(),
                               MainTable->FieldByName("SEQUENCIAL_ROMANEIO")->AsVariant(),
                               MainTable->FieldByName("DATA_IMPORTACAO")->AsVariant(),
                               MainTable->FieldByName("USUARIO_PROCESSAMENTO")->AsVariant(),
                               FArquivosListados};
  auto finalmente = [&] {
    if (MainTable->State() != dsEdit && MainTable->State() != dsInsert)
      MainTable->Edit();
    Q_Transacao->Close();
  };
  TryFinally(
      [&] {
        try {
          Q_Transacao->Open();
          banco->StartTransaction();
          ProcessaImportacao(copia);
        } catch (const Exception& e) {
          if (banco->InTransaction())
            banco->Rollback();
          MessageDlg(e.Message, mtError, {mbOK});
          try {
            MarcaDivergente(copia);
          } catch (const Exception& falha) {
            MessageDlg(falha.Message, mtError, {mbOK});
          }
        }
      },
      finalmente);
  ReabreItens();
}

// Steps 2 to 7 inside the transaction: the import row is taken first, so its status, its romaneio and the boxes are
// those stored when this session holds the database, not those the screen read.
void TF_OrdemRecebimentoImportarProdutoDetalhe::ProcessaImportacao(const TCopiaImportacao& Copia) {
  const TImportacaoGravada gravada = TomaImportacao(Copia.Id);
  // Changed by another session since the screen read it: nothing is written, and the failure path shows the
  // record as stored, so the clerk sees what the other session did before trying again.
  // Pending and divergent are one to processing: a refused add of another clerk that marked the import 'D' over the
  // same files changes nothing this processing reads.
  const auto pendente = [](const std::string& status) { return status == "P" || status == "D"; };
  const bool mesmaSituacao = gravada.Status == Copia.Status || (pendente(gravada.Status) && pendente(Copia.Status));
  if (gravada.Existe && (!mesmaSituacao || !MesmoValor(gravada.Romaneio, Copia.Romaneio)))
    throw Exception("ATENÇÃO! A importação de produtos " + Copia.Id.AsString() +
                    (gravada.Status == "I"
                         ? " já foi processada em outra sessão (romaneio " + gravada.Romaneio.AsString() + ")"
                         : " foi alterada em outra sessão (situação " + gravada.Status + ")") +
                    ".\r\nNada foi processado. Por favor verifique.");
  // Files added or removed by another session since the screen listed the items: the clerk processes what the
  // screen shows, so nothing is processed until it shows what is stored.
  if (gravada.Existe && gravada.Arquivos != Copia.Arquivos)
    throw Exception("ATENÇÃO! Os arquivos da importação de produtos " + Copia.Id.AsString() +
                    " foram alterados em outra sessão.\r\nNada foi processado. Por favor verifique.");
  const std::string status = gravada.Existe ? gravada.Status : Copia.Status;
  if (status != "D" && status != "P")
    throw Exception("ATENÇÃO! Para Gerar Consistencia Item Recepção a importação de produtos\r\ndeverá estar "
                    "com a situação Pendente ou Divergente. Por favor verifique.");
  if (gravada.Existe)
    VerificaCaixasRepetidas(Copia.Id);
  RecepcaoComum c;
  c.Empresa = MainTable->FieldByName("CODIGO_EMPRESA")->AsVariant();
  LeMovimentoRecepcao(c);
  c.Romaneio = RomaneioDaImportacao(gravada.Existe ? gravada.Romaneio : Copia.Romaneio, c.Empresa);
  // The import's own company (its order's), whichever the session has current.
  c.Desmontar = Variant(LeDesmontarPalletEtiqueta(c.Empresa.AsFloat()));
  c.Documento = Variant(DadosArquivoHeader.documento);
  c.Serie = Variant(DadosArquivoHeader.serie);
  InsereConsistencias(*Q_ItensImportados, c);
  // The rows, their links and the new status are committed together by the save.
  if (MainTable->State() != dsEdit && MainTable->State() != dsInsert)
    MainTable->Edit();
  MainTable->FieldByName("STATUS")->SetAsString("I");
  MainTable->FieldByName("DATA_IMPORTACAO")->SetValue(Variant::FromDateTime(DataHoraServidor()));
  MainTable->FieldByName("USUARIO_PROCESSAMENTO")->SetAsString(UsuarioBanco());
  MainTable->FieldByName("SEQUENCIAL_ROMANEIO")->SetValue(c.Romaneio);
  Grava();
}

// The failure path: the record given its old values and status 'D', saved only while the stored row is the one the
// screen read. A row another session changed meanwhile (processed it, or marked it) is kept, and the screen shows
// it as stored.
void TF_OrdemRecebimentoImportarProdutoDetalhe::MarcaDivergente(const TCopiaImportacao& Copia) {
  TDatabase* banco = MainTable->Database();
  banco->StartTransaction();
  const TImportacaoGravada gravada = TomaImportacao(Copia.Id);
  // Another session changed it, or stored or removed a file of it, since the screen listed it: what failed here
  // did not fill it, so it stays as that session left it.
  if (gravada.Existe && (gravada.Status != Copia.Status || !MesmoValor(gravada.Romaneio, Copia.Romaneio) ||
                         gravada.Arquivos != Copia.Arquivos)) {
    banco->Rollback();
    RelerRegistro(Copia.Id);
    MessageDlg("ATENÇÃO! A importação de produtos " + Copia.Id.AsString() +
                   " foi alterada em outra sessão; sua situação (" + gravada.Status +
                   ") foi mantida.\r\nPor favor verifique.",
               mtWarning, {mbOK});
    return;
  }
  if (MainTable->State() != dsEdit && MainTable->State() != dsInsert)
    MainTable->Edit();
  MainTable->FieldByName("SEQUENCIAL_ROMANEIO")->SetValue(Copia.Romaneio);
  MainTable->FieldByName("DATA_IMPORTACAO")->SetValue(Copia.DataImportacao);
  MainTable->FieldByName("USUARIO_PROCESSAMENTO")->SetValue(Copia.Usuario);
  MainTable->FieldByName("STATUS")->SetAsString("D");
  Grava();
}

// The screen's record read again from the database, without the changes it held.
void TF_OrdemRecebimentoImportarProdutoDetalhe::RelerRegistro(const Variant& Id) {
  if (MainTable->State() != dsBrowse)
    MainTable->Cancel();
  MainTable->CancelUpdates();
  MainTable->Close();
  MainTable->Open();
  MainTable->Locate("ID_IMPORTACAO_PRODUTO", Id);
}

void TF_OrdemRecebimentoImportarProdutoDetalhe::DesfazImportacao() {
  TDatabase* banco = MainTable->Database();
  bool alterada = false;
  auto finalmente = [this] {
    Q_Transacao->Close();
    if (MainTable->State() != dsEdit && MainTable->State() != dsInsert)
      MainTable->Edit();
  };
  TryFinally(
      [&] {
        try {
          Q_Transacao->Open();
          banco->StartTransaction();
          const Variant romaneio = MainTable->FieldByName("SEQUENCIAL_ROMANEIO")->AsVariant();
          // Another session may have undone it, or undone and processed it again, since the screen read it.
          const Variant id = MainTable->FieldByName("ID_IMPORTACAO_PRODUTO")->AsVariant();
          const TImportacaoGravada gravada = TomaImportacao(id);
          if (gravada.Existe && (gravada.Status != "I" || !MesmoValor(gravada.Romaneio, romaneio))) {
            alterada = true;
            throw Exception("ATENÇÃO! A importação de produtos " + id.AsString() +
                            " foi alterada em outra sessão.\r\nNada foi desfeito. Por favor verifique.");
          }
          auto recepcao = NovaConsulta(SqlRecepcaoRomaneio);
          recepcao->ParamByName("NUMERO_ROMANEIO")->SetValue(romaneio);
          recepcao->Open();
          if (!recepcao->IsEmpty())
            throw Exception("Não será possivel desfazer a importação, pois o romaneio \"" + romaneio.AsString() +
                            "\" já está sendo utilizado na recepção de produtos \"" + recepcao->Fields(0)->AsString() +
                            "\" - Data \"" + recepcao->Fields(1)->AsString() + "\".\r\n Processo Cancelado!");
          try {
            auto desfaz = NovaConsulta(SqlDesfazImportacao);
            desfaz->ParamByName("ID_IMPORTACAO_PRODUTO")
                ->SetValue(MainTable->FieldByName("ID_IMPORTACAO_PRODUTO")->AsVariant());
            desfaz->ParamByName("SEQUENCIAL_ROMANEIO")->SetValue(romaneio);
            desfaz->ExecSQL();
            if (MainTable->State() != dsEdit && MainTable->State() != dsInsert)
              MainTable->Edit();
            MainTable->FieldByName("STATUS")->SetAsString("P");
            MainTable->FieldByName("DATA_IMPORTACAO")->Clear();
            MainTable->FieldByName("USUARIO_PROCESSAMENTO")->Clear();
            Grava();
          } catch (const Exception& e) {
            throw Exception("Falha ao desfazer importação dos produtos. Erro: " + e.Message);
          }
        } catch (const Exception& e) {
          if (banco->InTransaction())
            banco->Rollback();
          MessageDlg(e.Message, mtError, {mbOK});
          // The record shows what is stored again.
          if (MainTable->State() == dsEdit)
            MainTable->Cancel();
          Cancela();
          if (alterada)
            RelerRegistro(MainTable->FieldByName("ID_IMPORTACAO_PRODUTO")->AsVariant());
        }
      },
      finalmente);
  ReabreItens();
}

} // namespace kelda
