/*
 * Shared helpers for the host's print commands. One helper checks that every order belongs to the
 * first order's company and load. Another sums the report query into a single block's totals and
 * leaves the query on its first row. A third writes text through a whole-file object and commits
 * it once written.
 */
#include "tools/kelda-host/host_form.h"

#include "framework/U_RotinasBanco.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/whole_file.h"
#include "printing/U_CertificadoInspecao.h"

#include <fstream>

namespace kelda::host_tool {

Carga CargaDosPedidos(const std::vector<int>& orders) {
  auto query = NovaConsulta({"SELECT CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO FROM KELDA_VEN.PEDIDO "
                             "WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"});
  Carga carga;
  for (std::size_t i = 0; i < orders.size(); ++i) {
    // The one query is reused for each order, so it is closed before its parameter changes and
    // then reopened for that order's row.
    query->Close();
    query->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(orders[i]);
    query->Open();
    if (query->IsEmpty())
      throw EInvalidArgument("Pedido " + std::to_string(orders[i]) + " não encontrado.");
    const Carga deste{query->FieldByName("CODIGO_EMPRESA")->AsInteger(),
                      query->FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger()};
    // The first order sets the load and the others must match it. For orders {10, 11}, where 11 is
    // on another romaneio, the load error is thrown before the company is compared. An empty
    // vector returns zeros.
    if (i == 0)
      carga = deste;
    else if (deste.Romaneio != carga.Romaneio)
      throw EInvalidArgument("Os pedidos informados não são da mesma carga.");
    else if (deste.Empresa != carga.Empresa)
      throw EInvalidArgument("Os pedidos informados não são da mesma empresa.");
  }
  return carga;
}

void TotaisDaImpressao(TF_CertificadoInspecao& form) {
  TQuery& relatorio = *form.Q_Relatorio;
  double quantidade = 0;
  double peso = 0;
  for (relatorio.First(); !relatorio.Eof(); relatorio.Next()) {
    quantidade += relatorio.FieldByName("QUANTIDADE")->AsFloat();
    peso += relatorio.FieldByName("PESO")->AsFloat();
  }
  // The sums walked the query to Eof, so it is rewound for the print that follows.
  relatorio.First();
  form.QuantidadeBloco = form.QuantidadeAcumulada = quantidade;
  form.PesoBloco = form.PesoAcumulado = peso;
}

void GravaTexto(const std::filesystem::path& path, const std::string& text) {
  TWholeFile file(path.string(), "Não foi possível gravar o arquivo");
  file.Write(text);
  file.Commit();
}

} // namespace kelda::host_tool
