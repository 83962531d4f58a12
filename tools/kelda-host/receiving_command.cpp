#include "tools/kelda-host/receiving_command.h"

#include "tools/kelda-host/plugin.h"
#include "tools/kelda-host/scenario_command.h"

#include "framework/U_Preview.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/engine/session.h"
#include "platform/grid/cxgrid.h"
#include "platform/report/report.h"
#include "platform/report/report_viewer.h"
#include "platform/sys/exceptions.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dbctrls.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/dump.h"
#include "platform/vcl/input.h"
#include "receiving/U_LayoutArquivoExpedicaoRecepcao.h"
#include "receiving/U_OrdemRecebimento.h"
#include "receiving/U_OrdemRecebimentoDetalhe.h"
#include "receiving/U_OrdemRecebimentoDetalheGerarItens.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace kelda::host_tool {

namespace {

// The list as a person reads it: the form, then the rows of its grid.
void WriteList(const TF_OrdemRecebimento& form, std::ostream& out) {
  out << DumpForm(&form);
  const TcxGridDBBandedTableView& view = *form.View_OrdemRecebimento;
  for (int c = 0; c < view.ColumnCount(); ++c)
    out << (c ? "\t" : "")
        << view.Bands()[static_cast<std::size_t>(
                            static_cast<const TcxGridDBBandedColumn*>(view.Columns(c))->BandIndex())]
               .Caption
        << " / " << view.Columns(c)->Caption();
  out << '\n';
  for (int r = 0; r < view.RowCount(); ++r) {
    for (int c = 0; c < view.ColumnCount(); ++c)
      out << (c ? "\t" : "") << view.Columns(c)->DisplayText(r);
    out << '\n';
  }
}

// An item grid of the detail form as a person reads it: its caption, the column titles, the rows.
void WriteItems(const char* caption, const TcxGridDBTableView& view, std::ostream& out) {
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

// A person at the detail form: confirms every question, acknowledges every message, and each is written down.
class Operador : public TInteractionScript {
public:
  void Dialog(DialogRecord& request) override {
    request.Result = request.Buttons.Contains(mbYes) ? mrYes : mrOk;
    Mensagens.push_back(request.Text);
  }
  std::vector<std::string> Mensagens;
};

// One state action or the pre-receiving report of an order, through its detail form as "&Altera" opens it.
// The destination is typed into the bulk generation's template (importar-itens).
int RunAction(int order, const std::string& action, const std::string& pdf, const std::string& destino,
              std::ostream& out, std::ostream& err) {
  Operador operador;
  std::string falha = "the library showed no receiving-order list";
  operador.OnModal("TF_OrdemRecebimento", [&](TCustomForm& f) {
    falha.clear();
    auto& lista = dynamic_cast<TF_OrdemRecebimento&>(f);
    if (!lista.MainTable->Locate("ID_RECEPCAO_PRODUTO", Variant(order))) {
      falha = "order " + std::to_string(order) + " is not listed";
      f.Close();
      return;
    }
    operador.OnModalOnce("TF_OrdemRecebimentoDetalhe", [&](TCustomForm& d) {
      auto& detalhe = dynamic_cast<TF_OrdemRecebimentoDetalhe&>(d);
      try {
        if (action == "pre-recebimento") {
          operador.OnModalOnce("TF_Preview", [&](TCustomForm& p) {
            auto& preview = dynamic_cast<TF_Preview&>(p);
            preview.ppViewer1->Generate();
            detalhe.Relatorio->SaveToPDF(pdf);
            out << "pre-receiving report: " << detalhe.Relatorio->PageCount() << " page(s) in " << pdf << '\n';
            p.Close();
          });
          detalhe.B_PreRecebimentoClick(detalhe.B_PreRecebimento);
        } else if (action == "itens") {
          WriteItems("Itens Programados", *detalhe.View_ItensProgramados, out);
          WriteItems("Itens Não Programados", *detalhe.View_ItensNaoProgramados, out);
        } else if (action == "layout") {
          operador.OnModalOnce("TF_Preview", [&](TCustomForm& p) {
            auto& preview = dynamic_cast<TF_Preview&>(p);
            preview.ppViewer1->Generate();
            TReport& relatorio = *F_LayoutArquivoExpedicaoRecepcao->RelLayoutEtiqExpedRecp;
            relatorio.SaveToPDF(pdf);
            out << "file layout report: " << relatorio.PageCount() << " page(s) in " << pdf << '\n';
            p.Close();
          });
          detalhe.btn_layoutExpClick(detalhe.btn_layoutExp);
        } else if (action == "layout-rastreados") {
          operador.OnModalOnce("TF_Preview", [&](TCustomForm& p) {
            dynamic_cast<TF_Preview&>(p).ppViewer1->Generate();
            detalhe.ppLayout->SaveToPDF(pdf);
            out << "traced-items layout: " << detalhe.ppLayout->PageCount() << " page(s) in " << pdf << '\n';
            p.Close();
          });
          detalhe.Btn_LayoutClick(detalhe.Btn_Layout);
        } else if (action == "importar-itens") {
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
          detalhe.btnImportarItensClick(detalhe.btnImportarItens);
          for (const std::string& mensagem : operador.Mensagens)
            if (mensagem.starts_with("Erro: "))
              throw Exception(mensagem);
          out << "programmed items: " << detalhe.Q_RecepcaoItemProgramado->RecordCount() << '\n';
        } else if (action == "liberar" || action == "desativar") {
          if ((detalhe.B_LiberarRecepcao->Caption() == "&Liberar Recepção") != (action == "liberar"))
            throw Exception("the release button reads " + detalhe.B_LiberarRecepcao->Caption());
          detalhe.B_LiberarRecepcaoClick(detalhe.B_LiberarRecepcao);
        } else {
          if (!detalhe.B_EncerrarRecepcao->Visible())
            throw Exception("the order's supplier does not receive by its file alone");
          if ((detalhe.B_EncerrarRecepcao->Caption() == "&Encerrar Recepção") != (action == "encerrar"))
            throw Exception("the close button reads " + detalhe.B_EncerrarRecepcao->Caption());
          detalhe.B_EncerrarRecepcaoClick(detalhe.B_EncerrarRecepcao);
        }
      } catch (const EAbort&) {
        falha = operador.Mensagens.empty() ? "refused" : operador.Mensagens.back();
      } catch (const Exception& e) {
        falha = e.Message;
      }
      d.Close();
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
    err << "kelda-host: " << falha << '\n';
    return 1;
  }
  return 0;
}

} // namespace

int RunReceiving(const std::string& folder, bool modal, std::ostream& out, std::ostream& err) {
  auto prepare = [](Session& session) {
    // The ERP's user works in the plant's first company.
    session.SetCurrentCompany(session.QueryValue("SELECT MIN(CODIGO_EMPRESA) FROM KELDA_FIS.EMPRESA"));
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
      err << "kelda-host: the library showed no receiving-order list\n";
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
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--db" && i + 1 >= argc) {
      err << "kelda-host: --db needs a folder\n";
      return 2;
    }
    if (arg == "--db") {
      folder = argv[++i];
    } else if (arg == "--modal") {
      modal = true;
    } else if ((arg == "--order" || arg == "--action" || arg == "--out" || arg == "--scenario" || arg == "--destino") &&
               i + 1 < argc) {
      const std::string value = argv[++i];
      if (arg == "--scenario")
        scenario = value;
      else if (arg == "--order")
        order = std::atoi(value.c_str());
      else if (arg == "--action")
        action = value;
      else if (arg == "--destino")
        destino = value;
      else
        pdf = value;
    } else {
      err << "kelda-host: receiving does not take '" << arg << "'\n";
      return 2;
    }
  }
  if (folder.empty()) {
    err << "kelda-host: receiving needs --db DIR\n";
    return 2;
  }
  if (!scenario.empty()) {
    if (pdf.empty()) {
      err << "kelda-host: receiving --scenario NAME needs --out DIR\n";
      return 2;
    }
    return RunScenario(folder, scenario, pdf, out, err);
  }
  if (pdf.empty())
    pdf = "pre-recebimento.pdf";
  if (action.empty())
    return RunReceiving(folder, modal, out, err);
  static const char* const acoes[] = {"pre-recebimento", "liberar", "desativar",         "encerrar",      "desfazer",
                                      "itens",           "layout",  "layout-rastreados", "importar-itens"};
  if (order <= 0 || std::find(std::begin(acoes), std::end(acoes), action) == std::end(acoes)) {
    err << "kelda-host: receiving --action needs --order N and one of pre-recebimento, liberar, desativar, "
           "encerrar, desfazer, itens, layout, layout-rastreados, importar-itens\n";
    return 2;
  }
  auto prepare = [](Session& session) {
    session.SetCurrentCompany(session.QueryValue("SELECT MIN(CODIGO_EMPRESA) FROM KELDA_FIS.EMPRESA"));
  };
  return RunWithLibrary(folder, err, prepare, [&] { return RunAction(order, action, pdf, destino, out, err); });
}

} // namespace kelda::host_tool
