/*
 * Finds the edibility flag of the invoiced products of one order, or of every order listed under
 * key 0 of KELDA.CLAUSULA_IN. Both entry points build the same SELECT DISTINCT over NOTA_SAIDA,
 * ITEM_SAIDA_PRODUTO and PRODUTO. Selecao puts the optional tag after SELECT, and Comestivel opens
 * the query, stops the print when no row comes back and reads the first row's flag.
 */
#include "printing/certificates/U_VerificaProdutos.h"

#include "framework/U_RotinasBanco.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/sys/exceptions.h"
#include "platform/vcl/dialogs.h"
#include "printing/U_CertificadoInspecao.h"

namespace kelda {
namespace {

namespace verifica_produtos {

std::string Selecao(const std::string& tag, const char* resto) {
  return tag.empty() ? std::string("SELECT ") + resto : "SELECT " + tag + " " + resto;
}

// Opens the query; without rows tells the user and aborts silently, else gives the first row's flag.
int Comestivel(TQuery& query) {
  query.Open();
  if (query.IsEmpty()) {
    MessageDlg("Não há produtos para imprimir!", mtError, TMsgDlgButtons{mbOK}, 0);
    // Abort leaves the function without a return value, so the caller's print goes no further.
    Abort();
  }
  // NVL turns a product without a flag into 0. When products of both flags are invoiced, DISTINCT
  // yields two rows and only the first is read; the statement has no ORDER BY, so the database
  // decides which row comes first.
  return query.FieldByName("COMESTIVEL")->AsInteger();
}

} // namespace verifica_produtos

} // namespace

int VerificaProdutosPedido(TF_CertificadoInspecao& Form, const std::string& Tag) {
  auto query = NovaConsulta();
  TStringList& sql = *query->SQL();
  sql.Add(verifica_produtos::Selecao(Tag, "DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL "));
  sql.Add("  FROM KELDA_MAT.NOTA_SAIDA NOTA ");
  sql.Add("     , KELDA_VEN.ITEM_SAIDA_PRODUTO ITEM ");
  sql.Add("     , KELDA_VEN.PRODUTO PROD");
  sql.Add(" WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA");
  sql.Add("   AND ITEM.SEQUENCIAL_PRODUTO    = PROD.SEQUENCIAL_PRODUTO ");
  sql.Add("   AND NOTA.SEQUENCIAL_PEDIDO     = :SEQUENCIAL_PEDIDO");
  // The order number comes from the row the report query currently stands on; the report query is
  // read but not moved.
  query->ParamByName("SEQUENCIAL_PEDIDO")
      ->SetAsInteger(Form.Q_Relatorio->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger());
  return verifica_produtos::Comestivel(*query);
}

int VerificaProdutosClausulaIn(const std::string& Tag) {
  auto query = NovaConsulta();
  TStringList& sql = *query->SQL();
  sql.Add(verifica_produtos::Selecao(Tag, "DISTINCT NVL(PROD.COMESTIVEL, 0) COMESTIVEL "));
  sql.Add("  FROM KELDA_MAT.NOTA_SAIDA         NOTA,");
  sql.Add("       KELDA_VEN.ITEM_SAIDA_PRODUTO ITEM,");
  sql.Add("       KELDA_VEN.PRODUTO            PROD");
  sql.Add(" WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA");
  sql.Add("   AND ITEM.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO");
  // The order set is whatever key 0 of CLAUSULA_IN holds when the query opens, so those rows have
  // to be written before this call.
  sql.Add("   AND NOTA.SEQUENCIAL_PEDIDO in (SELECT NUMERO FROM KELDA.CLAUSULA_IN WHERE CHAVE=0)");
  return verifica_produtos::Comestivel(*query);
}

} // namespace kelda
