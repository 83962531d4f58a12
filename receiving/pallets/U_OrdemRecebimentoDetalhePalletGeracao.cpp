// Generating the pallets and printing their labels (see the form's header for the unit they make).

#include "receiving/pallets/U_OrdemRecebimentoDetalhePallet.h"

#include "framework/U_RotinasBanco.h"
#include "platform/db/database.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/grid/cxgrid.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/format.h"
#include "platform/sys/printers.h"
#include "platform/sys/strutils.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/stdctrls.h"

#include <utility>

namespace kelda {

namespace {

// The pallet row; the caller's transaction commits it with the others of the generation.
// clang-format off
inline constexpr const char* SqlInserePallet[] = {
    " BEGIN  ",
    " INSERT /*PRG# 7637*/ INTO kelda_pcp.pallet   ",
    "   (id_pallet, sequencial_produto, data_abertura, usuario_abertura, situacao, codigo_cliente, id_camara,",
    "    id_destino_abate, desmontar_automatico, tipo, tara_pallet, tara_rack, tara_strech, tara_cantoneira, origem,",
    "    nome_terminal, quantidade_minima, quantidade_maxima, quantidade_padrao, id_layout_exp_pallet,",
    "    id_layout_exp_caixa, codigo_almoxarifado)",
    " VALUES",
    "   (:id_pallet, :sequencial_produto, sysdate, trim(user), 'I', :codigo_cliente, null,",
    "    null, :desmontar_automatico, 'N', :tara_pallet, :tara_rack, :tara_strech, :tara_cantoneira, 'E',",
    "    :nome_terminal, :quantidade_minima, :quantidade_maxima, :quantidade_padrao, :id_layout_exp_pallet,",
    "    :id_layout_exp_caixa, :codigo_almoxarifado);",
    " end;                              "};
// clang-format on

// A printer that refused a label; the generation tells which pallets' labels it did not get.
class EFalhaImpressora : public Exception {
public:
  using Exception::Exception;
};

bool VazioOuZero(const Variant& valor) {
  return valor.IsNullOrEmpty() || valor.AsFloat() == 0;
}

Variant NuloSeZero(const Variant& valor) {
  return VazioOuZero(valor) ? Variant::Null() : valor;
}

void Erro(const std::string& texto) {
  MessageDlg(texto, mtError, {mbOK});
}

// "1001, 1002"
std::string Lista(const std::vector<std::string>& ids) {
  std::string texto;
  for (const std::string& id : ids)
    texto += (texto.empty() ? "" : ", ") + id;
  return texto;
}

struct TPalletGerado {
  std::string Id;
  std::vector<std::string> Etiquetas;
};

// The printer's failure, the labels it did not get and those already printed (to be thrown away), by pallet; a
// pallet cut in the middle is named in both, with how many of its labels each holds.
std::string MensagemEtiquetas(const std::string& Falha, const std::vector<TPalletGerado>& Pallets, std::size_t Enviados,
                              std::size_t EtiquetasEnviadas) {
  std::vector<std::string> impressos, naoEnviados;
  for (std::size_t i = 0; i < Pallets.size(); ++i) {
    const std::size_t total = Pallets[i].Etiquetas.size();
    const std::size_t impressas = i < Enviados ? total : i == Enviados ? EtiquetasEnviadas : 0;
    const auto parte = [&](std::size_t n) {
      return n == total ? Pallets[i].Id
                        : Pallets[i].Id + " (" + std::to_string(n) + " de " + std::to_string(total) + " etiquetas)";
    };
    if (impressas > 0)
      impressos.push_back(parte(impressas));
    if (impressas < total)
      naoEnviados.push_back(parte(total - impressas));
  }
  std::string texto = "Erro " + Falha + "\nEtiquetas não enviadas: Pallets " + Lista(naoEnviados) + ".";
  if (!impressos.empty())
    texto += "\nDescarte as etiquetas já impressas dos Pallets " + Lista(impressos) + ".";
  return texto + "\nNenhum Pallet foi gerado.";
}

} // namespace

TF_OrdemRecebimentoDetalhePallet::TModeloPallet TF_OrdemRecebimentoDetalhePallet::ModeloAtual() const {
  const auto v = [this](const char* campo) {
    return Q_Modelo->Active() && !Q_Modelo->IsEmpty() ? Q_Modelo->FieldByName(campo)->Value() : Variant::Null();
  };
  return {v("ID_MODELO_PALLET"), v("QUANTIDADE_PADRAO"), v("QUANTIDADE_MINIMA"), v("QUANTIDADE_MAXIMA"),
          v("CODIGO_CLIENTE"),   v("TARA_PALLET"),       v("TARA_RACK"),         v("TARA_STRETCH"),
          v("TARA_CANTONEIRA"),  v("DESMONTAR_PALLET"),  v("ID_LAYOUT_PALLET"),  v("ID_LAYOUT_CAIXA")};
}

double TF_OrdemRecebimentoDetalhePallet::InserePallet(const TModeloPallet& Modelo, const Variant& SequencialProduto,
                                                      const Variant& CodigoAlmoxarifado,
                                                      const std::string& NomeTerminal) {
  const double id = ProximoSequencial("KELDA_PCP.SQ_PALLET");
  auto insere = NovaConsulta(SqlInserePallet);
  const std::pair<const char*, Variant> valores[] = {
      {"id_pallet", Variant(id)},
      {"sequencial_produto", SequencialProduto},
      {"codigo_cliente", NuloSeZero(Modelo.CodigoCliente)},
      {"desmontar_automatico", Modelo.DesmontarPallet},
      {"tara_pallet", Modelo.TaraPallet},
      {"tara_rack", Modelo.TaraRack},
      {"tara_strech", Modelo.TaraStretch},
      {"tara_cantoneira", Modelo.TaraCantoneira},
      {"nome_terminal", Variant(NomeTerminal)},
      {"quantidade_minima", Modelo.QuantidadeMinima},
      {"quantidade_maxima", Modelo.QuantidadeMaxima},
      {"quantidade_padrao", Modelo.QuantidadePadrao},
      {"id_layout_exp_pallet", NuloSeZero(Modelo.IdLayoutPallet)},
      {"id_layout_exp_caixa", NuloSeZero(Modelo.IdLayoutCaixa)},
      {"codigo_almoxarifado", CodigoAlmoxarifado},
  };
  for (const auto& [nome, valor] : valores)
    DefineParametro(*insere, nome, valor);
  insere->ExecSQL();
  return id;
}

bool TF_OrdemRecebimentoDetalhePallet::AbreLayout(const std::string& IdLayout) {
  Q_LayoutExp->Close();
  DefineParametro(*Q_LayoutExp, "id_layout_exp", Variant(IdLayout));
  Q_LayoutExp->Open();
  return !Q_LayoutExp->IsEmpty();
}

std::vector<std::string> TF_OrdemRecebimentoDetalhePallet::MontaEtiquetas(const std::string& IdPallet,
                                                                          const std::string& IdLayout) {
  std::vector<std::string> etiquetas;
  if (!AbreLayout(IdLayout))
    return etiquetas;
  const std::string modelo = Q_LayoutExp->FieldByName("LAYOUT_ETIQUETA")->AsString();
  Q_EtiquetaZPL->Close();
  Q_EtiquetaZPL->SQL()->SetText(Q_LayoutExp->FieldByName("SQL")->AsString());
  if (Q_EtiquetaZPL->Params()->Count() > 0)
    Q_EtiquetaZPL->Params()->Items(0)->SetAsString(IdPallet);
  Q_EtiquetaZPL->Open();
  for (; !Q_EtiquetaZPL->Eof(); Q_EtiquetaZPL->Next()) {
    std::string etiqueta = modelo;
    for (int i = 0; i < Q_EtiquetaZPL->FieldCount(); ++i) {
      const TField* campo = Q_EtiquetaZPL->Fields(i);
      etiqueta =
          StringReplace(etiqueta, "<<" + campo->DisplayLabel() + ">>", campo->AsString(), rfReplaceAll | rfIgnoreCase);
    }
    etiquetas.push_back(std::move(etiqueta));
  }
  Q_EtiquetaZPL->Close();
  return etiquetas;
}

void TF_OrdemRecebimentoDetalhePallet::ImprimeEtiquetaPallet(const std::string& IdPallet, const std::string& IdLayout,
                                                             const std::string& Impressora) {
  for (const std::string& etiqueta : MontaEtiquetas(IdPallet, IdLayout))
    EnviaImpressora(Impressora, etiqueta);
}

void TF_OrdemRecebimentoDetalhePallet::EnviaImpressora(const std::string& Impressora, const std::string& Texto) {
  TPrinter& impressora = Printer();
  const int indice = impressora.Printers().IndexOf(Impressora);
  if (indice >= 0)
    impressora.SetPrinterIndex(indice);
  TRawPrintJob trabalho;
  try {
    trabalho.Open(impressora.PrinterName(), Caption());
  } catch (const EPrinterError&) {
    throw EFalhaImpressora("Problemas ao abrir a porta da impressora !");
  }
  try {
    trabalho.WriteText(Texto + "\r\n");
  } catch (const EPrinterError&) {
    throw EFalhaImpressora("Problemas ao enviar dados para a impressora !");
  }
  try {
    trabalho.Close();
  } catch (const EPrinterError&) {
    throw EFalhaImpressora("Problemas ao fechar a conexão com a impressora !");
  }
}

void TF_OrdemRecebimentoDetalhePallet::btnGerarClick(TObject*) {
  if (MessageDlg("Deseja gerar os pallets para os produtos selecionados?", mtConfirmation, mbYesNo) != mrYes)
    return;
  grdProdutosPalletView->DataController().Post();
  Q_ProdutosPallet->DisableControls();
  try {
    Gera();
  } catch (const EAbort&) {
    // Each refusal has shown its own message.
  } catch (const Exception& e) {
    Erro("Erro " + e.Message);
  }
  Q_ProdutosPallet->EnableControls();
}

void TF_OrdemRecebimentoDetalhePallet::Gera() {
  const std::string terminal = NomeTerminal();
  Q_ProdutosPallet->First();
  const TModeloPallet modelo = ModeloAtual();
  if (VazioOuZero(modelo.IdLayoutPallet)) {
    Erro("Atenção! Layout Etiqueta não informado para o Modelo de Pallet selecionado, verifique o cadastro!");
    Abort();
  }
  // Everything a label needs is checked before the first pallet is written.
  const std::string layout = FloatToStr(modelo.IdLayoutPallet.AsFloat());
  if (!AbreLayout(layout)) {
    Erro("Atenção! Layout Etiqueta " + layout +
         " do Modelo de Pallet selecionado não encontrado ou inativo, verifique o cadastro!");
    Abort();
  }
  struct TPedido {
    Variant Produto, Almoxarifado;
    int Quantidade;
  };
  std::vector<TPedido> pedidos;
  for (Q_ProdutosPallet->First(); !Q_ProdutosPallet->Eof(); Q_ProdutosPallet->Next()) {
    const int quantidade = Q_ProdutosPallet->FieldByName("QUANTIDADE_IMPRESSAO")->AsInteger();
    if (Q_ProdutosPallet->FieldByName("GERAR")->AsInteger() == 1 && quantidade > 0)
      pedidos.push_back({Q_ProdutosPallet->FieldByName("SEQUENCIAL_PRODUTO")->Value(),
                         Q_ProdutosPallet->FieldByName("CODIGO_ALMOXARIFADO")->Value(), quantidade});
  }
  if (pedidos.empty()) {
    Erro("Atenção! Selecione um produto e informe a quantidade de Pallet para impressão!");
    Abort();
  }
  const std::string impressora = cmbImpressora->ItemIndex() >= 0 ? cmbImpressora->Text() : std::string();
  if (impressora.empty()) {
    Erro("Atenção! Selecione a Impressora para imprimir as etiquetas dos Pallets!");
    Abort();
  }
  if (Printer().Printers().IndexOf(impressora) < 0) {
    Erro("Atenção! A Impressora " + impressora + " não está instalada, verifique!");
    Abort();
  }

  TDatabase& banco = *TDatabase::FindDatabase(AliasBanco);
  FPalletsGerados.clear();
  banco.StartTransaction();
  std::vector<TPalletGerado> pallets;
  std::size_t enviados = 0, etiquetasEnviadas = 0;
  try {
    for (const TPedido& pedido : pedidos)
      for (int n = 0; n < pedido.Quantidade; ++n) {
        TPalletGerado pallet{FloatToStr(InserePallet(modelo, pedido.Produto, pedido.Almoxarifado, terminal)), {}};
        pallet.Etiquetas = MontaEtiquetas(pallet.Id, layout);
        if (pallet.Etiquetas.empty())
          throw Exception("Atenção! O Layout Etiqueta " + layout + " não gerou etiqueta para o Pallet " + pallet.Id +
                          ", verifique o cadastro!");
        pallets.push_back(std::move(pallet));
      }
    for (; enviados < pallets.size(); ++enviados, etiquetasEnviadas = 0)
      for (; etiquetasEnviadas < pallets[enviados].Etiquetas.size(); ++etiquetasEnviadas)
        EnviaImpressora(impressora, pallets[enviados].Etiquetas[etiquetasEnviadas]);
    banco.Commit();
    for (const TPalletGerado& pallet : pallets)
      FPalletsGerados.push_back(pallet.Id);
  } catch (const EFalhaImpressora& e) {
    banco.Rollback();
    Erro(MensagemEtiquetas(e.Message, pallets, enviados, etiquetasEnviadas));
    Abort();
  } catch (...) {
    if (banco.InTransaction())
      banco.Rollback();
    throw;
  }
  MessageDlg("Pallets gerado com Sucesso!", mtInformation, {mbOK});
}

} // namespace kelda
