/*
 * Builds and runs one anonymous PL/SQL block that stamps the document kind and number onto the
 * production batches behind a print. Both public entry points feed the same builder.
 * MarcaLotesPedidoProduto restricts the cursor to the report row's order and product, and
 * MarcaLotesClausulaIn restricts it to the orders under key 0 of KELDA.CLAUSULA_IN. The block
 * joins company, order, item, item-batch and batch, keeps batches whose S.I.F. code equals the
 * company's, and updates each one with TipoDocumento and the form's certificate number.
 */
#include "printing/certificates/U_MarcacaoLotes.h"

#include "framework/U_RotinasBanco.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "printing/U_CertificadoInspecao.h"

namespace kelda {
namespace {

namespace marcacao_lotes {

std::string ComTag(const std::string& antes, const std::string& tag, const std::string& depois) {
  return tag.empty() ? antes + depois : antes + tag + " " + depois;
}

// The block of either form: the cursor over the batches of the orders that the restriction lines choose,
// and the update of each batch found.
void ExecutaMarcacao(TF_CertificadoInspecao& Form, const std::string& tagSelecao, const std::string& tagAtualizacao,
                     std::initializer_list<const char*> restricao, int pedido, int produto) {
  auto query = NovaConsulta();
  TStringList& sql = *query->SQL();
  sql.Add("BEGIN");
  // The cursor's subquery is opened here but closed by neither this builder nor the join lines, so
  // the last restriction line of each caller ends with ")".
  sql.Add(ComTag("FOR REG IN (SELECT ", tagSelecao, "LE.ID_LOTE_ENTRADA"));
  sql.Add("              FROM KELDA_FIS.EMPRESA E,");
  sql.Add("                   KELDA_VEN.PEDIDO P,");
  sql.Add("                   KELDA_VEN.ITEM_PEDIDO IP,");
  sql.Add("                   KELDA_VEN.ITEM_PEDIDO_LOTE IPL,");
  sql.Add("                   KELDA_PCP.LOTE_ENTRADA LE");
  sql.Add("             WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA");
  sql.Add("               AND P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO");
  sql.Add("               AND IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO");
  sql.Add("               AND IPL.ID_ITEM_PEDIDO_LOTE = LE.ID_ITEM_PEDIDO_LOTE");
  sql.Add("               AND TO_CHAR(E.SIF) = LE.CODIGO_SIF");
  for (const char* linha : restricao)
    sql.Add(linha);
  sql.Add(" LOOP");
  sql.Add(ComTag("   UPDATE ", tagAtualizacao, "KELDA_PCP.LOTE_ENTRADA"));
  sql.Add("      SET TIPO_DOCUMENTO = :TIPO_DOCUMENTO,");
  sql.Add("          NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO");
  sql.Add("    WHERE ID_LOTE_ENTRADA = REG.ID_LOTE_ENTRADA;");
  sql.Add(" END LOOP;");
  sql.Add("END;");
  // Only the two-line order-and-product restriction names :SEQUENCIAL_PEDIDO and
  // :SEQUENCIAL_PRODUTO; the clause form passes one line with no parameters, and its pedido and
  // produto go unused.
  if (restricao.size() == 2) {
    query->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(pedido);
    query->ParamByName("SEQUENCIAL_PRODUTO")->SetAsInteger(produto);
  }
  query->ParamByName("TIPO_DOCUMENTO")->SetAsString(TipoDocumento(Form));
  query->ParamByName("NUMERO_DOCUMENTO")->SetAsInteger(Form.NumeroCertificado);
  // The whole loop runs server-side in this one call, so every matching batch is updated before it
  // returns.
  query->ExecSQL();
}

} // namespace marcacao_lotes

} // namespace

std::string TipoDocumento(const TF_CertificadoInspecao& Form) {
  return Form.AdrockRadioGroup1->ItemIndex() == 0 ? "G" : "C";
}

void MarcaLotesPedidoProduto(TF_CertificadoInspecao& Form, const std::string& TagSelecao,
                             const std::string& TagAtualizacao) {
  // Order and product come from Q_Relatorio's current row, so the caller must position the report
  // on the row whose batches are to be marked before calling.
  const int pedido = Form.Q_Relatorio->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger();
  const int produto = Form.Q_Relatorio->FieldByName("SEQUENCIAL_PRODUTO")->AsInteger();
  marcacao_lotes::ExecutaMarcacao(Form, TagSelecao, TagAtualizacao,
                                  {"               AND IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
                                   "               AND IP.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO)"},
                                  pedido, produto);
}

void MarcaLotesClausulaIn(TF_CertificadoInspecao& Form, const std::string& TagSelecao) {
  // The update line gets no tag, and 0, 0 stand for the unused order and product because the
  // single restriction line binds nothing.
  marcacao_lotes::ExecutaMarcacao(
      Form, TagSelecao, {},
      {"               AND IP.SEQUENCIAL_PEDIDO IN (select numero from kelda.clausula_in where chave = 0))"}, 0, 0);
}

} // namespace kelda
