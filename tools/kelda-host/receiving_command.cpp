#include "tools/kelda-host/receiving_command.h"
#include "tools/kelda-host/usage_errors.h"

#include "tools/kelda-host/plugin.h"
#include "tools/kelda-host/same_file.h"
#include "tools/kelda-host/scenario_command.h"
#include "tools/kelda-host/screen_press.h"

#include "framework/U_Erro.h"
#include "framework/U_Preview.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/engine/session.h"
#include "platform/grid/cxgrid.h"
#include "platform/report/report.h"
#include "platform/report/report_viewer.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/format.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dbctrls.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/dump.h"
#include "platform/vcl/input.h"
#include "receiving/detail/U_OrdemRecebimentoDetalhe.h"
#include "receiving/detail/U_OrdemRecebimentoDetalheGerarItens.h"
#include "receiving/file_layouts/U_LayoutArquivoExpedicaoRecepcao.h"
#include "receiving/orders/U_OrdemRecebimento.h"
#include "receiving/pallets/U_OrdemRecebimentoDetalhePallet.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <functional>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace kelda::host_tool {

namespace {

// The list as a person reads it: the form, then the rows of its grid.
void WriteList(const TF_OrdemRecebimento& form, std::ostream& out) {
  out << DumpForm(&form);
  TcxGridDBBandedTableView& view = *form.View_OrdemRecebimento;
  for (int c = 0; c < view.ColumnCount(); ++c)
    out << (c ? "\t" : "")
        << view.Bands()[static_cast<std::size_t>(
                            static_cast<const TcxGridDBBandedColumn*>(view.Columns(c))->BandIndex())]
               .Caption
        << " / " << view.Columns(c)->Caption();
  out << '\n';
  // Each row as it is read: the first lines show while the rest are read, all of them in one turn of reading (from
  // one snapshot, each read once).
  const TReadingTurn turn(form.MainTable);
  for (int r = 0; view.FetchRecords(r + 1); ++r) {
    for (int c = 0; c < view.ColumnCount(); ++c)
      out << (c ? "\t" : "") << view.Columns(c)->DisplayText(r);
    out << '\n';
  }
}

// An item grid of the detail form as a person reads it: its caption, the column titles, the rows.
void WriteItems(const char* caption, TcxGridDBTableView& view, std::ostream& out) {
  view.FetchAllRecords();
  out << caption << '\n';
  for (int c = 0; c < view.ColumnCount(); ++c)
    out << (c ? "\t" : "") << view.Columns(c)->Caption();
  out << '\n';
  for (int r = 0; r < view.RowCount(); ++r) {
    for (int c = 0; c < view.ColumnCount(); ++c)
      out << (c ? "\t" : "") << view.Columns(c)->DisplayText(r);
    out << '\n';
  }
}

// A person at the detail form: confirms every question, acknowledges every message, and each is written down;
// the error dialog's message is what the library answered to an exception.
class Operador : public TInteractionScript {
public:
  Operador() {
    OnModal("TF_Erro", [this](TCustomForm& f) {
      Erros.push_back(UmaLinha(dynamic_cast<TF_Erro&>(f).Memo1->Lines().Text()));
      f.Close();
    });
  }
  void Dialog(DialogRecord& request) override {
    request.Result = Descarta && request.Buttons.Contains(mbNo) ? mrNo : request.Buttons.Contains(mbYes) ? mrYes : mrOk;
    Mensagens.push_back(request.Text);
    if (request.Type == mtError || request.Type == mtWarning)
      Recusas.push_back(UmaLinha(request.Text));
  }
  // What the library refused with: the error dialog's message, else its first warning, else its last message.
  std::string Recusa() const {
    if (!Erros.empty())
      return Erros.front();
    if (!Recusas.empty())
      return Recusas.front();
    return Mensagens.empty() ? std::string() : UmaLinha(Mensagens.back());
  }
  bool Descarta = false; // answers No: the clerk leaves without saving
  std::vector<std::string> Mensagens;
  std::vector<std::string> Recusas; // the warnings and errors among them
  std::vector<std::string> Erros;
};

// The generation's refusals in one line, each once, in the order shown: a typed destination refused on leaving
// its edit, then the item's check that stopped the generation.
std::string Juntas(const std::vector<std::string>& recusas) {
  std::vector<std::string> vistas;
  for (const std::string& r : recusas)
    if (std::find(vistas.begin(), vistas.end(), r) == vistas.end())
      vistas.push_back(r);
  std::string linha;
  for (const std::string& r : vistas)
    linha += (linha.empty() ? "" : " / ") + r;
  return linha;
}

// The control a person presses for the action, and the caption it shows for it (null: any).
std::pair<TControl*, const char*> ControleDaAcao(TF_OrdemRecebimentoDetalhe& d, const std::string& action) {
  const bool devolucao = d.MainTable->FieldByName("TIPO_RECEPCAO")->AsString() == "D";
  if (action == "pre-recebimento")
    return {d.B_PreRecebimento, nullptr};
  if (action == "layout")
    return {d.btn_layoutExp, nullptr};
  if (action == "import")
    return {d.btn_importar, nullptr};
  if (action == "layout-rastreados")
    return {d.Btn_Layout, nullptr};
  if (action == "importar-itens")
    return {devolucao ? d.btnImportarItensDev : d.btnImportarItens, nullptr};
  if (action == "pallets")
    return {d.btnGerarPallets, nullptr};
  if (action == "liberar" || action == "desativar")
    return {d.B_LiberarRecepcao, action == "liberar" ? "&Liberar Recepção" : "&Desativar Recepção"};
  return {d.B_EncerrarRecepcao, action == "encerrar" ? "&Encerrar Recepção" : "&Desfazer Encerramento"};
}

// The preview the action opens: generated, its report written to the PDF and told.
// The report is looked up when the preview shows: the action may create its form.
void AoPreview(Operador& operador, const std::function<TReport&()>& relatorioDe, const std::string& pdf,
               const char* titulo, std::ostream& out) {
  operador.OnModalOnce("TF_Preview", [relatorioDe, pdf, titulo, &out](TCustomForm& p) {
    dynamic_cast<TF_Preview&>(p).ppViewer1->Generate();
    TReport& relatorio = relatorioDe();
    relatorio.SaveToPDF(pdf);
    out << titulo << ": " << relatorio.PageCount() << " page(s) in " << pdf << '\n';
    p.Close();
  });
}

// What the clerk types on the pallet form: the printer, and for each product code how many pallets.
struct PedidoPallets {
  std::string Impressora;
  std::vector<std::pair<std::string, int>> Quantidades;
};

// The pallet form as a person works it: the printer chosen, each product ticked and its pallets typed, "&Gerar"
// pressed; without products, its product rows are written and the form is left. What it raised is raised after
// it is closed.
void NoFormPallets(Operador& operador, const PedidoPallets& pedido, std::exception_ptr& falha, std::ostream& out) {
  operador.OnModalOnce("TF_OrdemRecebimentoDetalhePallet", [&](TCustomForm& f) {
    auto& p = dynamic_cast<TF_OrdemRecebimentoDetalhePallet&>(f);
    try {
      if (!pedido.Impressora.empty())
        input::Choose(p.cmbImpressora, pedido.Impressora);
      TcxGridDBTableView& grade = *p.grdProdutosPalletView;
      if (pedido.Quantidades.empty()) {
        WriteItems("Produtos", grade, out);
      } else {
        grade.FetchAllRecords();
        const int produto = grade.GetColumnByFieldName("CODIGO_PRODUTO")->Index();
        for (const auto& [codigo, quantidade] : pedido.Quantidades) {
          int linha = 0;
          while (linha < grade.RowCount() && grade.Columns(produto)->DisplayText(linha) != codigo)
            ++linha;
          if (linha == grade.RowCount())
            throw Exception("o produto " + codigo + " não está na lista do formulário de pallets");
          grade.ClickCell(linha, grade.GetColumnByFieldName("GERAR")->Index());
          grade.ClickCell(linha, grade.GetColumnByFieldName("QUANTIDADE_IMPRESSAO")->Index());
          input::Type(p.grdProdutosPallet, std::to_string(quantidade));
        }
        Pressiona(p.btnGerar);
        const std::vector<std::string>& ids = p.PalletsGerados();
        out << "pallets generated: " << ids.size();
        if (!ids.empty())
          out << " (" << ids.front() << " to " << ids.back() << ")";
        out << '\n';
      }
    } catch (...) {
      falha = std::current_exception();
    }
    f.Close();
  });
}

// One action on the detail form as a person does it: the forms it opens are answered, then its control is
// pressed when a person could press it now.
void AcaoNoDetalhe(Operador& operador, TF_OrdemRecebimentoDetalhe& detalhe, int order, const std::string& action,
                   const std::string& pdf, const std::string& destino, const PedidoPallets& pedido, std::ostream& out) {
  if (action == "itens") {
    WriteItems("Itens Programados", *detalhe.View_ItensProgramados, out);
    WriteItems("Itens Não Programados", *detalhe.View_ItensNaoProgramados, out);
    return;
  }
  const auto [controle, caption] = ControleDaAcao(detalhe, action);
  const std::string situacao = detalhe.MainTable->FieldByName("SITUACAO")->AsString();
  const auto recusa = [&](const std::string& motivo) {
    return Exception(action + " recusada para a ordem " + std::to_string(order) + " (" + situacao + "): " + motivo);
  };
  if (const std::string motivo = Impedimento(controle); !motivo.empty())
    throw recusa(NomeControle(controle) + " " + motivo);
  if (caption != nullptr && controle->Caption() != caption)
    throw recusa("o botão diz \"" + controle->Caption() + "\", não \"" + caption + "\"");
  // The import command presses "Importar" itself, in the screens that button opens.
  if (action == "import")
    return;
  if (action == "pre-recebimento")
    AoPreview(
        operador, [&]() -> TReport& { return *detalhe.Relatorio; }, pdf, "pre-receiving report", out);
  else if (action == "layout")
    AoPreview(
        operador, []() -> TReport& { return *F_LayoutArquivoExpedicaoRecepcao->RelLayoutEtiqExpedRecp; }, pdf,
        "file layout report", out);
  else if (action == "layout-rastreados")
    AoPreview(
        operador, [&]() -> TReport& { return *detalhe.ppLayout; }, pdf, "traced-items layout", out);
  else if (action == "importar-itens")
    operador.OnModalOnce("TF_OrdemRecebimentoDetalheGerarItens", [&](TCustomForm& g) {
      auto& gerar = dynamic_cast<TF_OrdemRecebimentoDetalheGerarItens&>(g);
      if (!destino.empty()) {
        input::Retype(gerar.DBEdt_Destino, destino);
        input::Focus(gerar.DBCkBImprimeEtiqueta);
      }
      input::Click(gerar.btnGerar);
      if (gerar.Visible())
        gerar.Close();
    });
  std::exception_ptr falhaPallets;
  if (action == "pallets")
    NoFormPallets(operador, pedido, falhaPallets, out);
  try {
    Pressiona(controle);
  } catch (const ControleIndisponivel& e) {
    throw recusa(e.Controle + " " + e.Motivo);
  }
  if (falhaPallets)
    std::rethrow_exception(falhaPallets);
  // Through the input routes an error reaches the error dialog, a refusal is a message and a silent stop.
  if (!operador.Erros.empty())
    throw Exception(operador.Erros.front());
  if (action == "importar-itens")
    for (const std::string& mensagem : operador.Mensagens)
      if (mensagem.starts_with("Erro: "))
        throw Exception(mensagem);
  if (!operador.Recusas.empty())
    throw Exception(action == "importar-itens" ? Juntas(operador.Recusas) : operador.Recusas.front());
  if (action == "importar-itens") {
    out << "programmed items: " << detalhe.Q_RecepcaoItemProgramado->RecordCount() << '\n';
  }
}

// One state action or the pre-receiving report of an order, through its detail form as "&Altera" opens it.
// The destination is typed into the bulk generation's template (importar-itens).
int RunAction(int order, bool exists, const std::string& action, const std::string& pdf, const std::string& destino,
              const PedidoPallets& pedido, std::ostream& out, std::ostream& err) {
  Operador operador;
  std::string falha = "a biblioteca não mostrou a lista de ordens de recebimento";
  operador.OnModal("TF_OrdemRecebimento", [&](TCustomForm& f) {
    falha.clear();
    auto& lista = dynamic_cast<TF_OrdemRecebimento&>(f);
    if (!lista.MainTable->Locate("ID_RECEPCAO_PRODUTO", Variant(order))) {
      // The list opened on none of the user's companies says why.
      falha =
          "a ordem " + std::to_string(order) + " não está na lista: " +
          (!exists                    ? "não há ordem de recebimento " + std::to_string(order)
           : operador.Recusas.empty() ? std::string("o usuário não pode ver a sua empresa (kelda.permissao_empresa)")
                                      : operador.Recusas.front());
      f.Close();
      return;
    }
    operador.OnModalOnce("TF_OrdemRecebimentoDetalhe", [&](TCustomForm& d) {
      auto& detalhe = dynamic_cast<TF_OrdemRecebimentoDetalhe&>(d);
      try {
        AcaoNoDetalhe(operador, detalhe, order, action, pdf, destino, pedido, out);
      } catch (const EAbort&) {
        falha = operador.Recusa().empty() ? "recusada" : operador.Recusa();
      } catch (const Exception& e) {
        falha = e.Message;
      }
      // Leaving ("&Sair") saves the order when it changed; a save refused keeps the form open: the clerk reads
      // why and leaves the order unsaved.
      input::Click(detalhe.B_Sair);
      if (d.ModalResult() == mrNone) {
        if (falha.empty())
          falha = !operador.Erros.empty()     ? operador.Erros.front()
                  : !operador.Recusas.empty() ? operador.Recusas.front()
                                              : action + " na ordem " + std::to_string(order) +
                                                    ": o formulário de detalhe não fechou; a ordem ficou sem gravar";
        operador.Descarta = true;
        input::Click(detalhe.B_Sair);
      }
    });
    try {
      lista.B_AlteraClick(lista.B_Altera);
      if (lista.MainTable->Locate("ID_RECEPCAO_PRODUTO", Variant(order)))
        out << "order " << order << ": " << lista.MainTable->FieldByName("SITUACAO")->AsString() << '\n';
    } catch (const Exception& e) {
      falha = e.Message;
    }
    f.Close();
  });
  auto export_ = LoadedReceivingExport(err);
  if (export_ == nullptr)
    return 1;
  export_(nullptr, true);
  for (const std::string& mensagem : operador.Mensagens)
    out << "dialog: " << mensagem << '\n';
  if (!falha.empty()) {
    err << "kelda-host: " << UmaLinha(falha) << '\n';
    return 1;
  }
  return 0;
}

} // namespace

int CheckImportControl(int order, std::ostream& err) {
  std::ostringstream nada; // what the action prints is not shown
  nada.imbue(std::locale::classic());
  return RunAction(order, true, "import", {}, {}, {}, nada, err);
}

int RunReceiving(const std::string& folder, bool modal, std::ostream& out, std::ostream& err) {
  auto prepare = [](Session& session) {
    // The user works in the first company the ERP lets it see; one that may see none, in the plant's first.
    session.SetCurrentCompany(session.QueryValue(
        "SELECT NVL(MIN(CASE WHEN KELDA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1 THEN CODIGO_EMPRESA END), "
        "MIN(CODIGO_EMPRESA)) FROM KELDA_FIS.EMPRESA"));
  };
  return RunWithLibrary(folder, err, prepare, [&] {
    auto export_ = LoadedReceivingExport(err);
    if (export_ == nullptr)
      return 1;
    TInteractionScript script;
    bool written = false;
    script.OnModal("TF_OrdemRecebimento", [&](TCustomForm& form) {
      WriteList(dynamic_cast<TF_OrdemRecebimento&>(form), out);
      written = true;
      form.Close();
    });
    // The clock warning, when the library shows it, is answered and reported.
    script.Answer(mrOk);
    try {
      export_(nullptr, modal);
    } catch (const std::logic_error& e) {
      err << "kelda-host: " << e.what() << '\n';
      return 1;
    }
    if (!modal && F_OrdemRecebimento != nullptr) {
      WriteList(*F_OrdemRecebimento, out);
      written = true;
    }
    if (!script.Dialogs().empty()) {
      err << "kelda-host: " << script.Dialogs().back().Text << '\n';
      return 1;
    }
    if (!written) {
      err << "kelda-host: a biblioteca não mostrou a lista de ordens de recebimento\n";
      return 1;
    }
    return 0;
  });
}

int ReceivingMain(int argc, char** argv, std::ostream& out, std::ostream& err) {
  std::string folder;
  bool modal = false;
  int order = 0;
  std::string action;
  std::string pdf;
  std::string scenario;
  std::string destino;
  PedidoPallets pedido;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--db" && i + 1 >= argc) {
      err << "kelda-host: a opção --db precisa de uma pasta\n";
      return 2;
    }
    if (arg == "--db") {
      folder = argv[++i];
    } else if (arg == "--modal") {
      modal = true;
    } else if ((arg == "--order" || arg == "--action" || arg == "--out" || arg == "--scenario" || arg == "--destino" ||
                arg == "--pallets" || arg == "--impressora") &&
               i + 1 < argc) {
      const std::string value = argv[++i];
      if (arg == "--pallets") {
        // CODE=N: a product code and a whole number of pallets, as the clerk types them.
        const std::size_t igual = value.find('=');
        const std::string quantidade = igual == std::string::npos ? std::string() : value.substr(igual + 1);
        if (igual == 0 || quantidade.empty() || quantidade.size() > 6 ||
            !std::all_of(quantidade.begin(), quantidade.end(), [](char c) { return c >= '0' && c <= '9'; })) {
          err << "kelda-host: --pallets '" << value
              << "' recusado: a opção --pallets recebe o código do produto e o número de Pallets, CODIGO=N (N de até "
                 "6 dígitos)\n";
          return 2;
        }
        pedido.Quantidades.emplace_back(value.substr(0, igual), std::atoi(quantidade.c_str()));
      } else if (arg == "--impressora")
        pedido.Impressora = value;
      else if (arg == "--scenario")
        scenario = value;
      else if (arg == "--order") {
        // One order, written as a whole number: "502,508" or "51O" would otherwise act on another order.
        if (value.empty() || !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
            !TryStrToInt(value, order) || order <= 0) {
          err << "kelda-host: a opção --order recebe um número\n";
          return 2;
        }
      } else if (arg == "--action")
        action = value;
      else if (arg == "--destino") {
        // The clerk types a destination code: typed into the edit, anything else would reach the library as other
        // characters than those given.
        if (value.empty() || value.size() > 10 ||
            !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; })) {
          err << "kelda-host: --destino '" << value
              << "' recusado: a opção --destino recebe o código do destino, um número inteiro de até 10 dígitos\n";
          return 2;
        }
        destino = value;
      } else
        pdf = value;
    } else {
      err << NaoAceita("receiving", arg);
      return 2;
    }
  }
  if (folder.empty()) {
    err << FaltaOpcao("receiving", "--db DIR");
    return 2;
  }
  if (!scenario.empty()) {
    if (pdf.empty()) {
      err << FaltaOpcao("receiving --scenario NAME", "--out DIR");
      return 2;
    }
    RefuseOutputOverDatabase(pdf, "--out", folder);
    return RunScenario(folder, scenario, pdf, out, err);
  }
  if (pdf.empty())
    pdf = "pre-recebimento.pdf";
  if (action.empty() && order != 0) {
    err << "kelda-host: receiving --order N precisa de --action (pre-recebimento, liberar, desativar, encerrar, "
           "desfazer, itens, layout, layout-rastreados, importar-itens, pallets); sem --order, imprime a lista "
           "inteira\n";
    return 2;
  }
  if (action.empty())
    return RunReceiving(folder, modal, out, err);
  static const char* const acoes[] = {"pre-recebimento", "liberar", "desativar",         "encerrar",       "desfazer",
                                      "itens",           "layout",  "layout-rastreados", "importar-itens", "pallets"};
  if (order <= 0 || std::find(std::begin(acoes), std::end(acoes), action) == std::end(acoes)) {
    err << FaltaOpcao("receiving --action", "--order N e de uma das ações pre-recebimento, liberar, desativar, "
                                            "encerrar, desfazer, itens, layout, layout-rastreados, importar-itens, "
                                            "pallets");
    return 2;
  }
  if (action != "pallets" && (!pedido.Quantidades.empty() || !pedido.Impressora.empty())) {
    err << "kelda-host: as opções --pallets e --impressora só valem com --action pallets\n";
    return 2;
  }
  if (action == "pre-recebimento" || action == "layout" || action == "layout-rastreados")
    RefuseOutputOverDatabase(pdf, "--out", folder);
  // The clerk opens the list in the order's company, as the import does; an order of no company is looked for in
  // the plant's first.
  bool exists = false;
  auto prepare = [&](Session& session) {
    Params key{{"ORDEM", Variant(order)}};
    const Variant company = session.QueryValue(
        "SELECT MAX(CODIGO_EMPRESA) FROM KELDA_VEN.RECEPCAO_PRODUTO WHERE ID_RECEPCAO_PRODUTO = :ORDEM", key);
    exists = !company.IsNull();
    session.SetCurrentCompany(exists ? company
                                     : session.QueryValue("SELECT MIN(CODIGO_EMPRESA) FROM KELDA_FIS.EMPRESA"));
  };
  return RunWithLibrary(folder, err, prepare,
                        [&] { return RunAction(order, exists, action, pdf, destino, pedido, out, err); });
}

} // namespace kelda::host_tool
