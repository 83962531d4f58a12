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

#include <span>

namespace kelda {

namespace {

using namespace importacao_produto;

// The consistency row's columns, in the insert's order; the value of each comes from ValoresConsistencia.
inline constexpr const char* ColunasConsistencia[] = {
    "ID_CONSISTENCIA_ITEM_RECEPCAO",
    "CODIGO_EMPRESA_ORIGEM",
    "CODIGO_EMPRESA_DESTINO",
    "SEQUENCIAL_ROMANEIO",
    "NUMERO_CAIXA",
    "DATA_PRODUCAO",
    "DATA_IMPRESSA",
    "SEQUENCIAL_PRODUTO",
    "PESO",
    "TIPO_MOVIMENTO",
    "ESPECIE_MOVIMENTO",
    "ESTORNO",
    "SEGUNDA_VIA",
    "REPROCESSAMENTO",
    "REIMPRESSAO",
    "QUANTIDADE",
    "TARA_TOTAL",
    "TARA_EMBALAGEM",
    "TARA_CAIXA",
    "DATA_VALIDADE",
    "NUMERO_DOCUMENTO",
    "NUMERO_NOTA_SAIDA",
    "SERIE",
    "banda",
    "sequencia_abate",
    "data_abate",
    "id_especie",
    "sexo",
    "id_idade",
    "dia",
    "id_registro_abate",
    "cnpj_fornecedor",
    "id_pallet",
    "sequencial_produto_pallet",
    "destino_pallet",
    "desmontar_automatico_pallet",
    "tipo_pallet",
    "tara_pallet",
    "tara_rack_pallet",
    "tara_strech_pallet",
    "tara_cantoneira_pallet",
    "codigo_sif",
};

std::string SqlInsereConsistencia() {
  std::string nomes, valores;
  for (const char* c : ColunasConsistencia) {
    nomes.append(nomes.empty() ? "" : ", ").append(c);
    valores.append(valores.empty() ? ":" : ", :").append(c);
  }
  return "INSERT INTO KELDA_VEN.CONSISTENCIA_ITEM_RECEPCAO (" + nomes + ")\nVALUES (" + valores + ")";
}

void Define(TQuery& q, const char* nome, const Variant& valor, TFieldType tipo) {
  TParam* p = q.ParamByName(nome);
  if (valor.IsNullOrEmpty()) {
    p->Clear();
    p->SetDataType(tipo);
  } else {
    p->SetValue(valor);
    p->SetDataType(tipo);
  }
}

// What every consistency row of one import shares.
struct RecepcaoComum {
  Variant Empresa, Romaneio, TipoMovimento, EspecieMovimento, Desmontar, Documento, Serie;
};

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

// The pallet columns, null for a box that came without a pallet.
void DefinePallet(TQuery& q, TDataSet& itens, const Variant& desmontar) {
  auto item = [&itens](const char* campo) { return itens.FieldByName(campo)->AsVariant(); };
  const bool comPallet = !item("ID_PALLET").IsNullOrEmpty() && item("ID_PALLET").AsFloat() > 0;
  auto pallet = [&](const Variant& v) { return comPallet ? v : Variant::Null(); };
  Define(q, "id_pallet", pallet(item("ID_PALLET")), ftFloat);
  Define(q, "sequencial_produto_pallet", pallet(item("SEQUENCIAL_PRODUTO")), ftFloat);
  Define(q, "destino_pallet", pallet(Variant("PRD")), ftString);
  Define(q, "desmontar_automatico_pallet", pallet(desmontar), ftFloat);
  Define(q, "tipo_pallet", pallet(Variant("N")), ftString);
  Define(q, "tara_pallet", pallet(item("TARA_PALLET")), ftFloat);
  Define(q, "tara_rack_pallet", pallet(item("TARA_RACK")), ftFloat);
  Define(q, "tara_strech_pallet", pallet(item("TARA_STRECH")), ftFloat);
  Define(q, "tara_cantoneira_pallet", pallet(item("TARA_CANTONEIRA")), ftFloat);
}

// One imported box's consistency row, on the current item.
void DefineConsistencia(TQuery& q, TDataSet& itens, const RecepcaoComum& c, const Variant& id) {
  auto item = [&itens](const char* campo) { return itens.FieldByName(campo)->AsVariant(); };
  Define(q, "ID_CONSISTENCIA_ITEM_RECEPCAO", id, ftFloat);
  Define(q, "CODIGO_EMPRESA_ORIGEM", c.Empresa, ftFloat);
  Define(q, "CODIGO_EMPRESA_DESTINO", c.Empresa, ftFloat);
  Define(q, "SEQUENCIAL_ROMANEIO", c.Romaneio, ftFloat);
  Define(q, "NUMERO_CAIXA", item("NUMERO_CAIXA"), ftString);
  Define(q, "DATA_PRODUCAO", item("DATA_PRODUCAO"), ftDateTime);
  Define(q, "DATA_IMPRESSA", item("DATA_PRODUCAO"), ftDateTime);
  Define(q, "SEQUENCIAL_PRODUTO", item("SEQUENCIAL_PRODUTO"), ftFloat);
  Define(q, "PESO", item("PESO_LIQUIDO"), ftFloat);
  Define(q, "TIPO_MOVIMENTO", c.TipoMovimento, ftFloat);
  Define(q, "ESPECIE_MOVIMENTO", c.EspecieMovimento, ftString);
  for (const char* zero : {"ESTORNO", "SEGUNDA_VIA", "REPROCESSAMENTO", "REIMPRESSAO"})
    Define(q, zero, Variant(0), ftInteger);
  Define(q, "QUANTIDADE", item("QUANTIDADE"), ftFloat);
  Define(q, "TARA_TOTAL", item("TARA_TOTAL"), ftFloat);
  Define(q, "TARA_EMBALAGEM", item("TARA_INTERNA"), ftFloat);
  Define(q, "TARA_CAIXA", item("TARA_EXTERNA"), ftFloat);
  Define(q, "DATA_VALIDADE", item("DATA_VALIDADE"), ftDateTime);
  Define(q, "NUMERO_DOCUMENTO", c.Documento, ftFloat);
  Define(q, "NUMERO_NOTA_SAIDA", c.Documento, ftFloat);
  Define(q, "SERIE", c.Serie, ftFloat);
  Define(q, "banda", item("BANDA"), ftString);
  Define(q, "sequencia_abate", item("SEQUENCIA_ABATE"), ftFloat);
  Define(q, "data_abate", item("DATA_ABATE"), ftDateTime);
  Define(q, "id_especie", item("ID_ESPECIE"), ftFloat);
  Define(q, "sexo", item("SEXO"), ftString);
  Define(q, "id_idade", item("ID_IDADE"), ftFloat);
  Define(q, "dia", item("DIA"), ftString);
  Define(q, "id_registro_abate", item("ID_REGISTRO_ABATE"), ftFloat);
  Define(q, "cnpj_fornecedor", item("CNPJ_FORNECEDOR"), ftString);
  DefinePallet(q, itens, c.Desmontar);
  Define(q, "codigo_sif", item("CODIGO_SIF"), ftString);
}

// One consistency row per imported box, each linked back to its box.
void InsereConsistencias(TQuery& itens, const RecepcaoComum& c) {
  auto consistencia = NovaConsulta();
  consistencia->SQL()->SetText(SqlInsereConsistencia());
  auto liga = NovaConsulta(SqlLigaConsistencia);
  auto sequencia = NovaConsulta();
  sequencia->SQL()->SetText("SELECT KELDA_VEN.SQ_CONSISTENCIA_ITEM_RECEPCAO.NEXTVAL FROM DUAL");
  for (itens.First(); !itens.Eof(); itens.Next()) {
    sequencia->Close();
    sequencia->Open();
    const Variant id = sequencia->Fields(0)->AsVariant();
    DefineConsistencia(*consistencia, itens, c, id);
    consistencia->ExecSQL();
    liga->ParamByName("ID_CONSISTENCIA_ITEM_RECEPCAO")->SetValue(id);
    liga->ParamByName("ID_IMPORTACAO_PRODUTO_ITEM")
        ->SetValue(itens.FieldByName("ID_IMPORTACAO_PRODUTO_ITEM")->AsVariant());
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
void VerificaCaixasDoArquivo(const Variant& IdArquivo) {
  auto caixa = NovaConsulta(SqlCaixaRepetidaArquivo);
  caixa->ParamByName("ID_IMPORTACAO_PRODUTO_ARQUIVO")->SetValue(IdArquivo);
  RecusaCaixaRepetida(*caixa);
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
  return gravada;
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
                               MainTable->FieldByName("USUARIO_PROCESSAMENTO")->AsVariant()};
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
  if (gravada.Existe && (gravada.Status != Copia.Status || !MesmoValor(gravada.Romaneio, Copia.Romaneio)))
    throw Exception("ATENÇÃO! A importação de produtos " + Copia.Id.AsString() +
                    (gravada.Status == "I"
                         ? " já foi processada em outra sessão (romaneio " + gravada.Romaneio.AsString() + ")"
                         : " foi alterada em outra sessão (situação " + gravada.Status + ")") +
                    ".\r\nNada foi gravado. Por favor verifique.");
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
  c.Desmontar = Variant(LeDesmontarPalletEtiqueta(EmpresaAtual().AsFloat()));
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
  if (gravada.Existe && (gravada.Status != Copia.Status || !MesmoValor(gravada.Romaneio, Copia.Romaneio))) {
    banco->Rollback();
    RelerRegistro(Copia.Id);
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
