#include "tools/kelda-host/import_command.h"
#include "tools/kelda-host/usage_errors.h"

#include "tools/kelda-host/plugin.h"
#include "tools/kelda-host/receiving_command.h"

#include "framework/U_RotinasBanco.h"
#include "platform/classes/owned.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/engine/session.h"
#include "platform/sys/format.h"
#include "platform/sys/scope.h"
#include "platform/sys/strutils.h"
#include "platform/vcl/application.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/input.h"
#include "platform/vcl/stdctrls.h"
#include "receiving/import/U_OrdemRecebimentoImportarProduto.h"
#include "receiving/import/U_OrdemRecebimentoImportarProdutoDetalhe.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

namespace kelda::host_tool {

namespace {

// The order's data the import needs; the supplier's code is its entity's.
constexpr const char* kSqlOrdem =
    "SELECT RP.CODIGO_EMPRESA, E.CODIGO_ENTIDADE, RP.ID_ENTIDADE, RP.NUMERO_NOTA_ENTRADA, RP.SERIE, "
    "RP.ID_IMPORTACAO_PRODUTO, F.ID_LAYOUT_ARQUIVO_EXP_REC "
    "FROM KELDA_VEN.RECEPCAO_PRODUTO RP, KELDA_VEN.ENTIDADE E, KELDA_MAT.FORNECEDOR F "
    "WHERE RP.ID_RECEPCAO_PRODUTO = :ID AND E.ID_ENTIDADE = RP.ID_ENTIDADE "
    "AND F.CODIGO_FORNECEDOR(+) = E.CODIGO_ENTIDADE";

std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\r' || c == '\n')
      c = ' ';
  return Trim(text);
}

// What the import screen showed: its inconsistency rows, the packing list the processing gave, and the first
// message that was not a question; and what the database holds of this run's own file.
struct Leitura {
  int inconsistencias = 0;
  std::vector<std::string> grade;
  std::string romaneio;
  std::string mensagem;
  Variant importacao;      // the screen's import, once it has one
  Variant arquivo;         // the file row this run's add stored (or found stored); Null when it stored none
  bool armazenado = false; // the import already held this very file, stored by an earlier run: nothing was added
  bool recusado = false;   // the screen refused the file itself (its lines, values or boxes)
  int itensGravados = 0;   // the items the database holds of that file
  std::string status;      // the import's status as stored afterwards
  bool presa = false;      // the screen could not be left, saved or not
  std::string gravado;     // what the database holds of the import afterwards
};

// The items stored of one file row, and the status of an import, read from the database.
int ItensDoArquivo(const Variant& arquivo) {
  if (arquivo.IsNullOrEmpty())
    return 0;
  auto q = NovaConsulta(
      {"SELECT COUNT(*) FROM KELDA_VEN.IMPORTACAO_PRODUTO_ITEM WHERE ID_IMPORTACAO_PRODUTO_ARQUIVO = :ID"});
  q->ParamByName("ID")->SetValue(arquivo);
  q->Open();
  return q->Fields(0)->AsInteger();
}

std::string StatusGravado(const Variant& importacao) {
  if (importacao.IsNullOrEmpty())
    return {};
  auto q = NovaConsulta({"SELECT STATUS FROM KELDA_VEN.IMPORTACAO_PRODUTO WHERE ID_IMPORTACAO_PRODUTO = :ID"});
  q->ParamByName("ID")->SetValue(importacao);
  q->Open();
  return q->IsEmpty() ? std::string() : q->Fields(0)->AsString();
}

// What is stored of an import, read after the library is done: its status, romaneio, boxes and expected boxes, in
// Portuguese, as the library's message it follows.
std::string Gravado(const Variant& importacao) {
  if (importacao.IsNullOrEmpty() || importacao.AsFloat() == 0)
    return "nenhuma importação está gravada";
  auto q =
      NovaConsulta({"SELECT IP.STATUS, NVL(TO_CHAR(IP.SEQUENCIAL_ROMANEIO), '-'), "
                    "(SELECT COUNT(*) FROM KELDA_VEN.IMPORTACAO_PRODUTO_ITEM I, KELDA_VEN.IMPORTACAO_PRODUTO_ARQUIVO A "
                    "WHERE I.ID_IMPORTACAO_PRODUTO_ARQUIVO = A.ID_IMPORTACAO_PRODUTO_ARQUIVO AND "
                    "A.ID_IMPORTACAO_PRODUTO = IP.ID_IMPORTACAO_PRODUTO), "
                    "(SELECT COUNT(*) FROM KELDA_VEN.CONSISTENCIA_ITEM_RECEPCAO C WHERE C.SEQUENCIAL_ROMANEIO = "
                    "IP.SEQUENCIAL_ROMANEIO) "
                    "FROM KELDA_VEN.IMPORTACAO_PRODUTO IP WHERE IP.ID_IMPORTACAO_PRODUTO = :ID"});
  q->ParamByName("ID")->SetValue(importacao);
  q->Open();
  const std::string id = FormatFloat("0", importacao.AsFloat());
  if (q->IsEmpty())
    return "a importação " + id + " não está gravada";
  return "a importação " + id + " está gravada com situação " + q->Fields(0)->AsString() + ", " +
         q->Fields(2)->AsString() + " itens, romaneio " + q->Fields(1)->AsString() + " e " + q->Fields(3)->AsString() +
         " caixas esperadas";
}

// The clerk on the import screen: adds the file, reads what it shows, processes a clean file when asked,
// and leaves. An earlier run on the order that stopped after storing this very file (killed, or its processing
// failed) left it on the screen's list: when no other run is on the order (`sozinho`), the clerk does not add it
// again and processes what the screen lists, as "&Importar" does.
void NaTela(TF_OrdemRecebimentoImportarProdutoDetalhe& tela, TInteractionOperator& operador, const std::string& file,
            bool process, const std::function<bool()>& sozinho, Leitura& lida) {
  lida.importacao = tela.MainTable->FieldByName("ID_IMPORTACAO_PRODUTO")->AsVariant();
  const std::string status = tela.MainTable->FieldByName("STATUS")->AsString();
  const auto pendente = [](const std::string& s) { return s == "P" || s == "D"; };
  const Variant armazenado = pendente(status) ? tela.ArquivoArmazenado(file) : Variant::Null();
  // The screen was read before this run was alone on the order: a run that processed the import and ended in
  // between leaves it no longer pending, and the clerk then adds the file as the screen offers.
  if (!armazenado.IsNullOrEmpty() && sozinho && sozinho() && pendente(StatusGravado(lida.importacao))) {
    lida.arquivo = armazenado;
    lida.armazenado = true;
  } else {
    input::Retype(tela.edtArquivo, file);
    input::Click(tela.btnAdicionaArquivo);
    lida.arquivo = tela.ArquivoGravado();
    lida.recusado = tela.ArquivoRecusado();
  }
  TQuery& q = *tela.Q_Inconsistencia;
  lida.inconsistencias = q.Active() ? q.RecordCount() : 0;
  for (q.First(); q.Active() && !q.Eof(); q.Next())
    lida.grade.push_back(q.FieldByName("LINHA")->AsString() + "\t" + q.FieldByName("POSICAO")->AsString() + "\t" +
                         q.FieldByName("CONTEUDO")->AsString() + "\t" + q.FieldByName("ERRO")->AsString());
  // Only an import this run's own file went into is processed: never one another clerk filled.
  if (process && lida.inconsistencias == 0 && !lida.arquivo.IsNullOrEmpty()) {
    operador.ClearDialogs();
    input::Click(tela.B_Importar);
    lida.romaneio = tela.MainTable->FieldByName("STATUS")->AsString() == "I"
                        ? tela.MainTable->FieldByName("SEQUENCIAL_ROMANEIO")->AsString()
                        : std::string();
  }
  if (tela.MainTable->Active())
    lida.importacao = tela.MainTable->FieldByName("ID_IMPORTACAO_PRODUTO")->AsVariant();
  if (tela.Visible())
    input::Click(tela.B_Sair);
  // A save the database refused keeps the screen open: the clerk leaves it without saving.
  if (tela.Visible()) {
    operador.Confirmation = mrNo;
    input::Click(tela.B_Sair);
    operador.Confirmation = mrYes;
  }
  // Still open: the clerk is stuck on it; the run ends here and says so.
  if (tela.Visible() && tela.ModalResult() == mrNone) {
    lida.presa = true;
    tela.SetModalResult(mrCancel);
  }
}

// Opens the import screen for the order as its list does, new or the order's existing import.
Leitura Importa(const TDadosImportacao& dados, const std::string& file, bool process,
                const std::function<bool()>& sozinho) {
  TInteractionOperator operador;
  auto* lista = Create<TF_OrdemRecebimentoImportarProduto>(Application);
  auto libera = [&] { FreeObject(lista); };
  Leitura lida;
  try {
    TryFinally(
        [&] {
          lista->PreparaImportacao(dados);
          TF_OrdemRecebimentoImportarProdutoDetalhe& tela = *F_OrdemRecebimentoImportarProdutoDetalhe;
          operador.OnModal("TF_OrdemRecebimentoImportarProdutoDetalhe",
                           [&](TCustomForm&) { NaTela(tela, operador, file, process, sozinho, lida); });
          lista->B_LocalizaClick(lista);
          if (dados.id_importacao_produto == 0)
            lista->Novo1Click(lista);
          else
            lista->Altera1Click(lista);
        },
        libera);
  } catch (const UnexpectedInteraction&) {
    // The screen the clerk was stuck on did not close either (its close writes, and the database refused that write
    // too, on a full disk): the run ends there, saying what the library said and what is stored.
    if (!lida.presa)
      throw;
  }
  // The first message that is not a question is what went wrong; with inconsistency rows it comes after them.
  for (const DialogRecord& d : operador.Dialogs())
    if (lida.mensagem.empty() && !d.Buttons.Contains(mbYes))
      lida.mensagem = OneLine(d.Text);
  if (lida.importacao.IsNullOrEmpty() || lida.importacao.AsFloat() == 0)
    lida.importacao = Variant(dados.id_importacao_produto);
  lida.gravado = Gravado(lida.importacao);
  lida.itensGravados = ItensDoArquivo(lida.arquivo);
  lida.status = StatusGravado(lida.importacao);
  return lida;
}

int Relata(const Leitura& lida, bool process, std::ostream& out, std::ostream& err) {
  if (lida.inconsistencias > 0 || lida.recusado) {
    for (const std::string& linha : lida.grade)
      out << OneLine(linha.substr(0, linha.rfind('\t'))) << '\t' << OneLine(linha.substr(linha.rfind('\t') + 1))
          << '\n';
    if (!lida.mensagem.empty())
      err << "kelda-host: " << lida.mensagem << '\n';
    return kExitFileRefused;
  }
  // A failure says what the library said and what is stored of the import.
  if (!lida.mensagem.empty() || lida.presa) {
    err << "kelda-host: " << (lida.mensagem.empty() ? "não foi possível sair da tela de importação" : lida.mensagem)
        << (lida.presa && !lida.mensagem.empty() ? " (não foi possível sair da tela de importação)" : "") << "; "
        << lida.gravado << '\n';
    return 1;
  }
  if (lida.itensGravados == 0) {
    // The screen offers no "Adicionar" for a processed or cancelled import: the click did nothing.
    const char* porque = lida.status == "I" ? " (a importação está processada: sua tela não oferece \"Adicionar\" "
                                              "até que o processamento seja desfeito)"
                         : lida.status == "C" ? " (a importação está cancelada: sua tela não oferece \"Adicionar\")"
                                              : "";
    err << "kelda-host: a biblioteca não importou nada" << porque << "; " << lida.gravado << '\n';
    return 1;
  }
  out << (lida.armazenado ? "already imported: " : "imported: ") << lida.itensGravados << " items\n";
  if (process) {
    if (lida.romaneio.empty()) {
      err << "kelda-host: a importação não foi processada; " << lida.gravado << '\n';
      return 1;
    }
    out << "processed: romaneio " << lida.romaneio << '\n';
  }
  return 0;
}

// Every run on an order holds a shared lock on the order's byte of a file in the database folder while it runs
// (the system drops it when the run ends, killed or not). A run that would finish an import an earlier run stored
// takes it exclusive: that succeeds only while no other run is on the order, and keeps later ones from finishing it
// too.
class TurnoOrdem {
public:
  TurnoOrdem(const std::string& folder, int order) : order_(order) {
    fd_ =
        ::open((std::filesystem::path(folder) / "kelda-host-import.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    partilhado_ = fd_ >= 0 && Trava(F_RDLCK);
  }
  ~TurnoOrdem() {
    if (fd_ >= 0)
      ::close(fd_);
  }
  TurnoOrdem(const TurnoOrdem&) = delete;
  TurnoOrdem& operator=(const TurnoOrdem&) = delete;

  // True when this run is the only one on the order; from then on it is, until it ends.
  bool Sozinho() { return partilhado_ && Trava(F_WRLCK); }

private:
  bool Trava(short tipo) const {
    struct flock trava = {};
    trava.l_type = tipo;
    trava.l_whence = SEEK_SET;
    trava.l_start = order_;
    trava.l_len = 1;
    return ::fcntl(fd_, F_OFD_SETLK, &trava) == 0;
  }

  int fd_ = -1;
  int order_;
  bool partilhado_ = false;
};

} // namespace

int ImportIntoOrder(const ImportOptions& options, std::ostream& out, std::ostream& err) {
  if (!std::filesystem::is_regular_file(options.file)) {
    err << "kelda-host: não há arquivo em " << options.file << '\n';
    return 1;
  }
  const std::string file = std::filesystem::absolute(options.file).string();
  auto ordem = NovaConsulta({kSqlOrdem});
  ordem->ParamByName("ID")->SetAsInteger(options.order);
  ordem->Open();
  if (ordem->IsEmpty()) {
    err << "kelda-host: não há ordem de recebimento " << options.order << '\n';
    return 1;
  }
  // The clerk reaches the import through the order's "Importar" button: where the order's screen does not offer
  // it, the import is refused before anything is written.
  if (CheckImportControl(options.order, err) != 0)
    return 1;
  auto valor = [&](const char* campo) { return ordem->FieldByName(campo)->AsFloat(); };
  const TDadosImportacao dados{.empresa = valor("CODIGO_EMPRESA"),
                               .fornecedor = valor("CODIGO_ENTIDADE"),
                               .id_layout_arquivo_exp_rec =
                                   options.layout != 0 ? options.layout : valor("ID_LAYOUT_ARQUIVO_EXP_REC"),
                               .id_importacao_produto = valor("ID_IMPORTACAO_PRODUTO"),
                               .documento = valor("NUMERO_NOTA_ENTRADA"),
                               .serie = valor("SERIE"),
                               .origem = "R",
                               .id_entidade = valor("ID_ENTIDADE"),
                               .id_recepcao_produto = static_cast<double>(options.order)};
  return Relata(Importa(dados, file, options.process, options.alone), options.process, out, err);
}

int RunImport(const ImportOptions& options, std::ostream& out, std::ostream& err) {
  if (!std::filesystem::is_regular_file(options.file)) {
    err << "kelda-host: não há arquivo em " << options.file << '\n';
    return 1;
  }
  auto prepare = [&](Session& session) {
    session.SetCurrentCompany(
        session.QueryValue("SELECT NVL(MAX(CODIGO_EMPRESA), 1) FROM KELDA_VEN.RECEPCAO_PRODUTO WHERE "
                           "ID_RECEPCAO_PRODUTO = " +
                           std::to_string(options.order)));
  };
  return RunWithLibrary(options.folder, err, prepare, [&] {
    // Taken once the folder is known to hold the database: a refused folder is left as it was.
    TurnoOrdem turno(options.folder, options.order);
    ImportOptions comTurno = options;
    comTurno.alone = [&turno] { return turno.Sozinho(); };
    return ImportIntoOrder(comTurno, out, err);
  });
}

int ImportMain(int argc, char** argv, std::ostream& out, std::ostream& err) {
  ImportOptions options;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    auto valor = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (arg == "--process") {
      options.process = true;
      continue;
    }
    if (arg != "--db" && arg != "--order" && arg != "--file" && arg != "--layout") {
      err << NaoAceita("import", arg);
      return 2;
    }
    const char* v = valor();
    if (v == nullptr) {
      err << OpcaoSemValor(arg);
      return 2;
    }
    if (arg == "--db") {
      options.folder = v;
    } else if (arg == "--file") {
      options.file = v;
    } else if (!TryStrToInt(v, arg == "--order" ? options.order : options.layout)) {
      err << "kelda-host: a opção " << arg << " recebe um número\n";
      return 2;
    }
  }
  if (options.folder.empty() || options.order == 0 || options.file.empty()) {
    err << FaltaOpcao("import", "--db DIR --order N --file FILE");
    return 2;
  }
  return RunImport(options, out, err);
}

} // namespace kelda::host_tool
