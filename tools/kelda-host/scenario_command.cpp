#include "tools/kelda-host/scenario_command.h"

#include "tools/kelda-host/import_command.h"
#include "tools/kelda-host/plugin.h"
#include "tools/kelda-host/screen_press.h"

#include "erp/schema/schema.h"
#include "framework/U_Erro.h"
#include "framework/U_Preview.h"
#include "framework/U_RotinasBanco.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/engine/session.h"
#include "platform/grid/cxgrid.h"
#include "platform/report/report.h"
#include "platform/report/report_viewer.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/printers.h"
#include "platform/sys/strutils.h"
#include "platform/sys/system_error.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/comctrls.h"
#include "platform/vcl/dbctrls.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/input.h"
#include "platform/vcl/stdctrls.h"
#include "receiving/detail/U_OrdemRecebimentoDetalhe.h"
#include "receiving/detail/U_OrdemRecebimentoDetalheItemProgramado.h"
#include "receiving/orders/U_OrdemRecebimento.h"
#include "receiving/pallets/U_OrdemRecebimentoDetalhePallet.h"

#include <stdlib.h>

#include <cstdlib>

#include <filesystem>
#include <functional>
#include <locale>
#include <sstream>

namespace kelda::host_tool {

namespace {

namespace fs = std::filesystem;

// A receiving as the demo plant has it: the supplier's NF-e, where the goods go, the programmed product, the
// supplier's box file with the layout it is read by (0: the supplier's own) and the pallets the clerk asks for.
struct Cenario {
  const char* Nome;
  const char* Descricao;
  const char* ChaveNFe;
  const char* Almoxarifado;
  const char* Transportadora;
  const char* Placa;
  const char* ModeloPallet;
  const char* Produto;
  const char* Destino;
  const char* Arquivo; // in erp/demo/fornecedores
  int Layout;
  int Pallets;
};

inline constexpr Cenario Cenarios[] = {
    {.Nome = "serra-alta",
     .Descricao = "Serra Alta's NF-e 45880, received by its box file in the Morvelin ERP format",
     .ChaveNFe = "43261256789012000143550010000458801104588020",
     .Almoxarifado = "10",
     .Transportadora = "1",
     .Placa = "IKS4B21",
     .ModeloPallet = "Pallet PBR 1,00 x 1,20 - 50 caixas",
     .Produto = "1001",
     .Destino = "1",
     .Arquivo = "SERRA_ALTA_45880.TXT",
     .Layout = 0,
     .Pallets = 2},
    {.Nome = "campo-largo",
     .Descricao = "Campo Largo's NF-e 31250, received by its box file in a semicolon layout of its own",
     .ChaveNFe = "43261201234567000195550010000312501131250011",
     .Almoxarifado = "10",
     .Transportadora = "1",
     .Placa = "IJK3F45",
     .ModeloPallet = "Pallet Serra Gaúcha - 40 caixas",
     .Produto = "1001",
     .Destino = "1",
     .Arquivo = "CAMPO_LARGO_31250.TXT",
     .Layout = 0,
     .Pallets = 1},
};

constexpr const char* ImpressoraEtiquetas = "Etiquetas Recepcao";

// The class name of the forms of that type, as the interaction driver knows them.
const char* ClasseDe(const TF_OrdemRecebimentoDetalhe*) {
  return "TF_OrdemRecebimentoDetalhe";
}
const char* ClasseDe(const TF_OrdemRecebimentoDetalheItemProgramado*) {
  return "TF_OrdemRecebimentoDetalheItemProgramado";
}
const char* ClasseDe(const TF_OrdemRecebimentoDetalhePallet*) {
  return "TF_OrdemRecebimentoDetalhePallet";
}
const char* ClasseDe(const TF_Preview*) {
  return "TF_Preview";
}

// A step that went wrong, with the text the clerk saw.
struct FalhaPasso {
  std::string Texto;
};

// The clerk at the screens: confirms every question, acknowledges every message and keeps what each said; the
// error dialog's message is kept as the library's answer to an exception.
class Balconista {
public:
  Balconista() {
    operador.OnModal("TF_Erro", [this](TCustomForm& f) {
      erros.push_back(UmaLinha(dynamic_cast<TF_Erro&>(f).Memo1->Lines().Text()));
      f.Close();
    });
  }
  TInteractionOperator operador;
  std::vector<std::string> erros;

  // The first warning or error shown since the step began, or the error dialog's message.
  std::string Recusa() const {
    for (const DialogRecord& d : operador.Dialogs())
      if (d.Type == mtError || d.Type == mtWarning)
        return UmaLinha(d.Text);
    return erros.empty() ? std::string() : erros.front();
  }
  void NovoPasso() {
    operador.ClearDialogs();
    erros.clear();
  }
};

class Percurso {
public:
  Percurso(const Cenario& c, const fs::path& saida, std::ostream& out) : C(c), Saida(saida), Out(out) {}

  // Runs the step and writes its outcome; an exception, a refusal the library showed or an error dialog ends
  // the walk.
  void Passo(const char* nome, const std::function<std::string()>& corpo) {
    ++numero;
    Out << numero << ". " << nome << ": " << std::flush;
    clerk.NovoPasso();
    std::string resultado;
    try {
      resultado = corpo();
    } catch (const FalhaPasso&) {
      throw;
    } catch (const ControleIndisponivel& e) {
      Falha(e.Controle + " " + e.Motivo);
    } catch (const EAbort&) {
      Falha(clerk.Recusa().empty() ? "recusada" : clerk.Recusa());
    } catch (const std::exception& e) {
      // What the library refused first is what went wrong; later errors follow from it.
      Falha(clerk.Recusa().empty() ? UmaLinha(e.what()) : clerk.Recusa());
    }
    if (const std::string recusa = clerk.Recusa(); !recusa.empty())
      Falha(recusa);
    Out << resultado << '\n';
  }
  [[noreturn]] void Falha(const std::string& texto) {
    Out << "failed\n";
    throw FalhaPasso{"etapa " + std::to_string(numero) + ": " + texto};
  }

  // Closes a form the action left open; after a failure a detail form drops its changes first.
  void Fecha(TCustomForm& f, bool falhou) {
    if (f.ModalResult() != mrNone)
      return;
    try {
      if (auto* detalhe = dynamic_cast<TF_DetailGrid5*>(&f); detalhe != nullptr && falhou)
        detalhe->Cancela();
      f.Close();
    } catch (const Exception&) {
      // The failure already taken is the one reported.
    }
    if (f.ModalResult() == mrNone)
      f.SetModalResult(mrCancel);
  }

  // The form of that class that `abre` shows modally, worked by `acao` and closed after it; what the action
  // raised is raised here, once the form is gone.
  template <class F> void NoModal(const std::function<void()>& abre, const std::function<void(F&)>& acao) {
    const std::string classe = ClasseDe(static_cast<F*>(nullptr));
    std::exception_ptr falha;
    clerk.operador.OnModal(classe, [&](TCustomForm& f) {
      try {
        acao(dynamic_cast<F&>(f));
      } catch (...) {
        falha = std::current_exception();
      }
      Fecha(f, falha != nullptr);
    });
    abre();
    clerk.operador.OnModal(classe, [](TCustomForm& f) { f.Close(); });
    if (falha)
      std::rethrow_exception(falha);
  }

  // The detail form of the order, as "&Altera" shows it; closed after the action.
  void NoDetalhe(const std::function<void(TF_OrdemRecebimentoDetalhe&)>& acao) {
    if (!Lista->MainTable->Locate("ID_RECEPCAO_PRODUTO", Variant(Ordem)))
      throw Exception("a ordem " + std::to_string(Ordem) + " não está na lista");
    NoModal<TF_OrdemRecebimentoDetalhe>([&] { Pressiona(Lista->B_Altera); }, acao);
  }
  std::string Situacao() {
    if (!Lista->MainTable->Locate("ID_RECEPCAO_PRODUTO", Variant(Ordem)))
      throw Exception("a ordem " + std::to_string(Ordem) + " não está na lista");
    return Lista->MainTable->FieldByName("SITUACAO")->AsString();
  }
  // The first column of a query on the order (:ORDEM).
  std::string Valor(const std::string& sql) {
    auto q = NovaConsulta({sql});
    q->ParamByName("ORDEM")->SetAsInteger(Ordem);
    q->Open();
    return q->IsEmpty() ? std::string() : q->Fields(0)->AsString();
  }
  int Conta(const std::string& sql) { return std::atoi(Valor(sql).c_str()); }

  // The steps of the walk, each what the clerk does at the screens and what it shows.
  std::string ListaOrdens() { return std::to_string(Lista->MainTable->RecordCount()) + " orders listed"; }
  std::string NovaOrdem();
  std::string ItemProgramado();
  std::string ArquivoImportado();
  std::string ImportacaoProcessada();
  bool Liberavel();
  std::string Liberada() {
    NoDetalhe([](TF_OrdemRecebimentoDetalhe& d) { Pressiona(d.B_LiberarRecepcao); });
    return "order " + std::to_string(Ordem) + ": " + Situacao();
  }
  std::string CaixasEsperadasLidas();
  std::string Encerrada();
  std::string PalletsGerados();
  std::string GeraPallets(TF_OrdemRecebimentoDetalhePallet& p);
  std::string PreRecebimento();

  void Caminha();

  const Cenario& C;
  fs::path Saida;
  std::ostream& Out;
  Balconista clerk;
  TF_OrdemRecebimento* Lista = nullptr;
  int Ordem = 0;
  int numero = 0;
  // The file is imported and processed in one visit to the import screen; each part is its own step.
  std::string importacao, processamento;
};

std::string Percurso::NovaOrdem() {
  NoModal<TF_OrdemRecebimentoDetalhe>([&] { Pressiona(Lista->B_Novo); },
                                      [&](TF_OrdemRecebimentoDetalhe& d) {
                                        Ordem = d.MainTable->FieldByName("ID_RECEPCAO_PRODUTO")->AsInteger();
                                        input::Retype(d.DBEdt_ChaveAcessoNFe, C.ChaveNFe);
                                        input::Focus(d.DBEdt_Documento);
                                        input::Retype(d.DBEdt_AlmoxarifadoPadrao, C.Almoxarifado);
                                        input::Focus(d.DBEdt_Documento);
                                        input::SelectTab(d.PageControl1, d.TbSOutrasInformacoes);
                                        input::Retype(d.DBEdt_Transportadora, C.Transportadora);
                                        input::Retype(d.DBEdt_PlacaVeiculo, C.Placa);
                                        input::SelectTab(d.PageControl1, d.TbS_ItensReceber);
                                        input::Tick(d.DBCkBPaletizar, true);
                                        input::Choose(d.cmbTipoPallet, "Gerar Pallet conforme Modelo");
                                        input::Choose(d.cmbModeloPallet, C.ModeloPallet);
                                        Pressiona(d.B_Grava);
                                      });
  if (const std::string recusa = clerk.Recusa(); !recusa.empty())
    Falha(recusa);
  const TQuery& ordem = *Lista->MainTable;
  const std::string situacao = Situacao();
  return "order " + std::to_string(Ordem) + " for " + ordem.FieldByName("NOME_ENTIDADE")->AsString() + ", NF-e " +
         ordem.FieldByName("NUMERO_NOTA_ENTRADA")->AsString() + " series " + ordem.FieldByName("SERIE")->AsString() +
         ": " + situacao;
}

std::string Percurso::ItemProgramado() {
  NoDetalhe([&](TF_OrdemRecebimentoDetalhe& d) {
    NoModal<TF_OrdemRecebimentoDetalheItemProgramado>([&] { Pressiona(d.Btn_AdicionaItensProgramados); },
                                                      [&](TF_OrdemRecebimentoDetalheItemProgramado& item) {
                                                        input::Retype(item.DBEdt_CodigoProduto, C.Produto);
                                                        input::Focus(item.DBEdt_Destino);
                                                        if (item.DBEdt_Almoxarifado->Enabled()) {
                                                          input::Retype(item.DBEdt_Almoxarifado, C.Almoxarifado);
                                                          input::Focus(item.DBEdt_Destino);
                                                        }
                                                        input::Retype(item.DBEdt_Destino, C.Destino);
                                                        input::Focus(item.DBEdt_CodigoProduto);
                                                        Pressiona(item.B_Grava);
                                                      });
  });
  return std::string("product ") + C.Produto + ", " +
         std::to_string(Conta("SELECT COUNT(*) FROM KELDA_VEN.RECEPCAO_ITEM_PROGRAMADO WHERE ID_RECEPCAO_PRODUTO = "
                              ":ORDEM")) +
         " item(s) programmed";
}

std::string Percurso::ArquivoImportado() {
  const fs::path arquivo = fs::path(erp::ErpFolder()) / "demo" / "fornecedores" / C.Arquivo;
  std::ostringstream out, err;
  // The counts read back from its lines are written as the C locale writes them, whatever the process's.
  out.imbue(std::locale::classic());
  err.imbue(std::locale::classic());
  const int codigo = ImportIntoOrder(
      {.folder = {}, .order = Ordem, .file = arquivo.string(), .layout = C.Layout, .process = true, .alone = {}}, out,
      err);
  // The import changed the order's row: the list reads it again before anything edits it.
  Pressiona(Lista->B_Localiza);
  std::istringstream linhas(out.str());
  std::string linha;
  while (std::getline(linhas, linha)) {
    std::string& parte = linha.starts_with("processed: ") ? processamento : importacao;
    parte += (parte.empty() ? "" : "; ") + linha;
  }
  if (codigo == kExitFileRefused)
    Falha("o arquivo tem inconsistências: " + UmaLinha(importacao));
  if (codigo != 0 && processamento.empty())
    Falha(UmaLinha(err.str()).substr(err.str().starts_with("kelda-host: ") ? 12 : 0));
  const std::string layout =
      UmaLinha(Valor("SELECT L.ID_LAYOUT_ARQUIVO_EXP_REC || ' ' || L.DESCRICAO FROM KELDA_VEN.RECEPCAO_PRODUTO R, "
                     "KELDA_VEN.LAYOUT_ARQUIVO_EXP_REC L WHERE R.ID_RECEPCAO_PRODUTO = :ORDEM AND "
                     "L.ID_LAYOUT_ARQUIVO_EXP_REC = R.ID_LAYOUT_ARQUIVO_EXP_REC"));
  return C.Arquivo + std::string(" by layout ") + layout + ", " + importacao;
}

std::string Percurso::ImportacaoProcessada() {
  if (processamento.empty())
    Falha("a importação não foi processada");
  return processamento.substr(11) + ", " +
         std::to_string(Conta("SELECT COUNT(*) FROM KELDA_VEN.CONSISTENCIA_ITEM_RECEPCAO C, "
                              "KELDA_VEN.RECEPCAO_PRODUTO R WHERE R.ID_RECEPCAO_PRODUTO = :ORDEM AND "
                              "C.NUMERO_DOCUMENTO = R.NUMERO_NOTA_ENTRADA AND C.SERIE = R.SERIE")) +
         " boxes expected";
}

// A supplier that receives by its file alone is never released: the close does it. The walk takes the
// release only where the screen offers it.
bool Percurso::Liberavel() {
  bool liberavel = false;
  NoDetalhe([&](TF_OrdemRecebimentoDetalhe& d) {
    liberavel = d.B_LiberarRecepcao->Caption() == "&Liberar Recepção" && Impedimento(d.B_LiberarRecepcao).empty();
  });
  return liberavel;
}

std::string Percurso::CaixasEsperadasLidas() {
  std::string texto;
  NoDetalhe([&](TF_OrdemRecebimentoDetalhe& d) {
    Pressiona(d.b_modifica);
    TQuery& q = *d.Q_ConsistenciaLeitura;
    for (q.First(); !q.Eof(); q.Next())
      texto += (texto.empty() ? "" : "; ") + q.FieldByName("CODIGO_PRODUTO")->AsString() + " " +
               q.FieldByName("QUANTIDADE_CONS")->AsString() + " expected, " +
               q.FieldByName("QUANTIDADE_REC")->AsString() + " read";
  });
  return texto;
}

std::string Percurso::Encerrada() {
  NoDetalhe([](TF_OrdemRecebimentoDetalhe& d) {
    if (d.B_EncerrarRecepcao->Caption() != "&Encerrar Recepção")
      throw Exception("o botão de encerrar diz " + d.B_EncerrarRecepcao->Caption());
    Pressiona(d.B_EncerrarRecepcao);
  });
  return "order " + std::to_string(Ordem) + ": " + Situacao() + ", " +
         std::to_string(Conta("SELECT COUNT(*) FROM KELDA_VEN.ITEM_RECEPCAO_PRODUTO WHERE ID_RECEPCAO_PRODUTO = "
                              ":ORDEM")) +
         " boxes received";
}

// The scenario's product ticked on the pallet screen, its pallet count typed, and the pallets generated.
std::string Percurso::GeraPallets(TF_OrdemRecebimentoDetalhePallet& p) {
  input::Choose(p.cmbImpressora, ImpressoraEtiquetas);
  TcxGridDBTableView& grade = *p.grdProdutosPalletView;
  const int produto = grade.GetColumnByFieldName("CODIGO_PRODUTO")->Index();
  grade.FetchAllRecords();
  int linha = 0;
  while (linha < grade.RowCount() && grade.Columns(produto)->DisplayText(linha) != C.Produto)
    ++linha;
  if (linha == grade.RowCount())
    throw Exception(std::string("o produto ") + C.Produto + " não está na lista");
  grade.ClickCell(linha, grade.GetColumnByFieldName("GERAR")->Index());
  grade.ClickCell(linha, grade.GetColumnByFieldName("QUANTIDADE_IMPRESSAO")->Index());
  input::Type(p.grdProdutosPallet, std::to_string(C.Pallets));
  const std::string sugeridos = grade.GetColumnByFieldName("PALLETS_SUGERIDOS")->DisplayText(linha);
  Pressiona(p.btnGerar);
  return sugeridos + " suggested, " + std::to_string(C.Pallets) + " asked for";
}

std::string Percurso::PalletsGerados() {
  const fs::path impressora = Saida / "spool" / ImpressoraEtiquetas;
  const auto trabalhos = [&impressora] {
    int n = 0;
    for (const auto& e : fs::directory_iterator(impressora))
      n += e.path().extension() == ".prn";
    return n;
  };
  const int trabalhosAntes = trabalhos();
  std::string resultado;
  std::vector<std::string> gerados;
  NoDetalhe([&](TF_OrdemRecebimentoDetalhe& d) {
    NoModal<TF_OrdemRecebimentoDetalhePallet>([&] { Pressiona(d.btnGerarPallets); },
                                              [&](TF_OrdemRecebimentoDetalhePallet& p) {
                                                resultado = GeraPallets(p);
                                                gerados = p.PalletsGerados();
                                              });
  });
  // This step's own pallets, as stored: another clerk's generated meanwhile are not counted.
  int pallets = 0;
  for (const std::string& id : gerados)
    pallets += Conta("SELECT COUNT(*) FROM KELDA_PCP.PALLET WHERE ID_PALLET = " + id + " AND :ORDEM > 0");
  std::string mensagem;
  for (const DialogRecord& dialogo : clerk.operador.Dialogs())
    if (dialogo.Type == mtInformation)
      mensagem = dialogo.Text;
  return resultado + ": " + mensagem + " " + std::to_string(pallets) + " pallet(s), " +
         std::to_string(trabalhos() - trabalhosAntes) + " ZPL job(s) in " + impressora.string();
}

std::string Percurso::PreRecebimento() {
  const fs::path pdf = Saida / ("pre-recebimento-" + std::to_string(Ordem) + ".pdf");
  int paginas = 0;
  NoDetalhe([&](TF_OrdemRecebimentoDetalhe& d) {
    NoModal<TF_Preview>([&] { Pressiona(d.B_PreRecebimento); },
                        [&](TF_Preview& p) {
                          p.ppViewer1->Generate();
                          d.Relatorio->SaveToPDF(pdf.string());
                          paginas = d.Relatorio->PageCount();
                        });
  });
  return std::to_string(paginas) + " page(s) in " + pdf.string();
}

// A step of the walk: its caption, what it does, and, for a step the screens may not offer, whether they do.
struct Etapa {
  const char* Titulo;
  std::string (Percurso::*Faz)();
  bool (Percurso::*Cabe)() = nullptr;
};

constexpr Etapa Etapas[] = {
    {"the receiving-order list", &Percurso::ListaOrdens},
    {"a new order for the supplier's NF-e", &Percurso::NovaOrdem},
    {"a programmed item", &Percurso::ItemProgramado},
    {"the supplier's box file imported", &Percurso::ArquivoImportado},
    {"the import processed into the expected boxes", &Percurso::ImportacaoProcessada},
    {"released for the reception", &Percurso::Liberada, &Percurso::Liberavel},
    {"the boxes expected and read", &Percurso::CaixasEsperadasLidas},
    {"closed from the supplier's file", &Percurso::Encerrada},
    {"pallets generated and their labels printed", &Percurso::PalletsGerados},
    {"the pre-receiving report", &Percurso::PreRecebimento},
};

void Percurso::Caminha() {
  for (const Etapa& etapa : Etapas) {
    if (etapa.Cabe != nullptr && !(this->*etapa.Cabe)())
      continue;
    Passo(etapa.Titulo, [this, &etapa] { return (this->*etapa.Faz)(); });
  }
}

} // namespace

std::vector<std::string> ScenarioNames() {
  std::vector<std::string> nomes;
  for (const Cenario& c : Cenarios)
    nomes.emplace_back(c.Nome);
  return nomes;
}

int RunScenario(const std::string& folder, const std::string& name, const std::string& outFolder, std::ostream& out,
                std::ostream& err) {
  const Cenario* cenario = nullptr;
  for (const Cenario& c : Cenarios)
    if (name == c.Nome)
      cenario = &c;
  if (cenario == nullptr) {
    std::string nomes;
    for (const std::string& n : ScenarioNames())
      nomes += (nomes.empty() ? "" : ", ") + n;
    err << "kelda-host: não há cenário '" << name << "' (há " << nomes << ")\n";
    return 2;
  }
  const fs::path saida = fs::absolute(outFolder);
  std::error_code ec;
  fs::create_directories(saida / "spool" / ImpressoraEtiquetas, ec);
  if (ec) {
    err << "kelda-host: Não foi possível criar a pasta " << (saida / "spool").string() << ": "
        << SystemCause(ec.value()) << '\n';
    return 1;
  }
  // The labels go to a printer of the scenario's own spool folder.
  ::setenv("KELDA_PRINT_SPOOL", (saida / "spool").c_str(), 1);
  Printer().Refresh();

  auto prepare = [&](Session& session) {
    // A walk receives its NF-e once: on a database that already has it the walk would stop part way and leave
    // an order behind, so it is refused before anything changes.
    const Variant recebida = session.QueryValue(
        "SELECT MIN(ID_RECEPCAO_PRODUTO) FROM KELDA_VEN.RECEPCAO_PRODUTO WHERE CHAVE_ACESSO_NFE = :CHAVE",
        {{"CHAVE", Variant(std::string(cenario->ChaveNFe))}});
    if (!recebida.IsNull())
      throw Exception("cenário " + std::string(cenario->Nome) + ": a sua NF-e já foi recebida na ordem " +
                      recebida.AsString() + " de " + folder +
                      ", e nada foi alterado; percorra-o num banco novo (kelda-host init --db DIR --demo)");
    session.SetCurrentCompany(session.QueryValue("SELECT MIN(CODIGO_EMPRESA) FROM KELDA_FIS.EMPRESA"));
  };
  return RunWithLibrary(folder, err, prepare, [&]() -> int {
    auto export_ = LoadedReceivingExport(err);
    if (export_ == nullptr)
      return 1;
    out << "scenario " << cenario->Nome << ": " << cenario->Descricao << '\n';
    Percurso percurso(*cenario, saida, out);
    std::string falha = "a biblioteca não mostrou a lista de ordens de recebimento";
    percurso.clerk.operador.OnModal("TF_OrdemRecebimento", [&](TCustomForm& f) {
      falha.clear();
      percurso.Lista = &dynamic_cast<TF_OrdemRecebimento&>(f);
      try {
        percurso.Caminha();
      } catch (const FalhaPasso& e) {
        falha = e.Texto;
      }
      f.Close();
    });
    export_(nullptr, true);
    if (!falha.empty()) {
      err << "kelda-host: " << falha << '\n';
      return 1;
    }
    out << "scenario " << cenario->Nome << ": order " << percurso.Ordem << " done\n";
    return 0;
  });
}

} // namespace kelda::host_tool
