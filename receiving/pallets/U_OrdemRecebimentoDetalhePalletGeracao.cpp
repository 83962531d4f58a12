// Generating the pallets and printing their labels (see the form's header for the unit they make).

#include "receiving/pallets/U_OrdemRecebimentoDetalhePallet.h"

#include "framework/U_RotinasBanco.h"
#include "platform/db/database.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/engine/session.h"
#include "platform/grid/cxgrid.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/format.h"
#include "platform/sys/printers.h"
#include "platform/sys/strutils.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/stdctrls.h"
#include "receiving/pallets/U_EtiquetaZPL.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <utility>

#include <unistd.h>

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

// True for null, empty or numeric zero, so a model field of 0 counts as not set.
bool VazioOuZero(const Variant& valor) {
  return valor.IsNullOrEmpty() || valor.AsFloat() == 0;
}

// Used for the client code and layout ids, where 0 is stored as NULL.
Variant NuloSeZero(const Variant& valor) {
  return VazioOuZero(valor) ? Variant::Null() : valor;
}

// A modal error box with only OK; callers that must stop call Abort afterwards.
void Erro(const std::string& texto) {
  MessageDlg(texto, mtError, {mbOK});
}

// "1001, 1002", and a run of three or more numbers that follow one another as "1003 a 1040": a generation of
// thousands of pallets is a line, not a page.
std::string Lista(const std::vector<std::string>& ids) {
  // The whole string must be an integer: "12a" or "" gives nullopt, and such an id always stands
  // alone in the list.
  const auto numero = [](const std::string& id) -> std::optional<long long> {
    long long n = 0;
    const auto [fim, erro] = std::from_chars(id.data(), id.data() + id.size(), n);
    return erro == std::errc() && fim == id.data() + id.size() ? std::optional(n) : std::nullopt;
  };
  std::string texto;
  // Example: ids 1001, 1002, 1003, 1005. For i=0, j reaches 3 because 1005 is not 1001+3; the run
  // has three ids, so it reads "1001 a 1003". Then "1005" stands alone: "1001 a 1003, 1005".
  for (std::size_t i = 0; i < ids.size();) {
    std::size_t j = i + 1;
    if (const std::optional<long long> primeiro = numero(ids[i]))
      while (j < ids.size() && numero(ids[j]) == *primeiro + static_cast<long long>(j - i))
        ++j;
    // Puts a separator between groups, but none before the first.
    texto += texto.empty() ? "" : ", ";
    // A run of only two stays as "1001, 1002", since "a" would not shorten it.
    if (j - i >= 3)
      texto += ids[i] + " a " + ids[j - 1];
    else
      for (std::size_t k = i; k < j; ++k)
        texto += (k > i ? ", " : "") + ids[k];
    i = j;
  }
  return texto;
}

// The Part's words for the stage that failed, and why.
std::string ComMotivo(const char* palavras, const EPrinterError& e) {
  // The printer error's message follows the words for the stage.
  return std::string(palavras) + " " + e.Message;
}

// A pallet of the running generation: Id is the sequence number as FloatToStr text, and Etiquetas
// are its labels, all filled before any is written.
struct TPalletGerado {
  std::string Id;
  std::vector<std::string> Etiquetas;
};

std::vector<std::string> Ids(const std::vector<TPalletGerado>& Pallets) {
  std::vector<std::string> ids;
  ids.reserve(Pallets.size());
  for (const TPalletGerado& pallet : Pallets)
    ids.push_back(pallet.Id);
  return ids;
}

// Each pallet once, in the order of its labels.
std::vector<std::string> Distintos(const std::vector<std::string>& Ids) {
  // Only adjacent repeats are dropped: 10, 10, 11, 10 gives 10, 11, 10. Gera writes each pallet's
  // labels together, so its ids come out once each.
  std::vector<std::string> ids;
  for (const std::string& id : Ids)
    if (ids.empty() || ids.back() != id)
      ids.push_back(id);
  return ids;
}

// The printer's failure before the commit: nothing reached it, nothing was stored.
std::string MensagemEtiquetas(const std::string& Falha, const std::vector<TPalletGerado>& Pallets) {
  // Lists every pallet inserted so far; the rollback has already undone all of them.
  return "Erro " + Falha + "\nEtiquetas não enviadas: Pallets " + Lista(Ids(Pallets)) + ".\nNenhum Pallet foi gerado.";
}

} // namespace

// Each value is null when Q_Modelo is closed or empty, so callers see null rather than an error.
TF_OrdemRecebimentoDetalhePallet::TModeloPallet TF_OrdemRecebimentoDetalhePallet::ModeloAtual() const {
  const auto v = [this](const char* campo) {
    return Q_Modelo->Active() && !Q_Modelo->IsEmpty() ? Q_Modelo->FieldByName(campo)->Value() : Variant::Null();
  };
  return {v("ID_MODELO_PALLET"), v("QUANTIDADE_PADRAO"), v("QUANTIDADE_MINIMA"), v("QUANTIDADE_MAXIMA"),
          v("CODIGO_CLIENTE"),   v("TARA_PALLET"),       v("TARA_RACK"),         v("TARA_STRETCH"),
          v("TARA_CANTONEIRA"),  v("DESMONTAR_PALLET"),  v("ID_LAYOUT_PALLET"),  v("ID_LAYOUT_CAIXA")};
}

// Draws the id from the sequence, then inserts with a fresh query; the transaction belongs to the
// caller.
double TF_OrdemRecebimentoDetalhePallet::InserePallet(const TModeloPallet& Modelo, const Variant& SequencialProduto,
                                                      const Variant& CodigoAlmoxarifado,
                                                      const std::string& NomeTerminal) {
  // Oracle sequences do not roll back, so an id taken by a generation that is rolled back is never
  // reused.
  const double id = ProximoSequencial("KELDA_PCP.SQ_PALLET");
  auto insere = NovaConsulta(SqlInserePallet);
  // The names are the statement's bind names; TaraStretch is bound to :tara_strech, as the column
  // is named.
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
  try {
    insere->ExecSQL();
  } catch (const EDatabaseError& e) {
    // The sequence has outgrown the column: the clerk is told which, not only Oracle's number.
    if (e.Message.find("ORA-01438") != std::string::npos && id > 9'999'999'999.0)
      throw Exception("Atenção! O número " + FloatToStr(id) + " da sequência KELDA_PCP.SQ_PALLET não cabe na coluna " +
                      "ID_PALLET de KELDA_PCP.PALLET (NUMBER(10), até 10 dígitos): nenhum Pallet foi gerado; " +
                      "o responsável pelo banco de dados deve rever a sequência. (" + e.Message + ")");
    // Any other database error goes up unchanged, to Gera's rollback.
    throw;
  }
  return id;
}

// Leaves Q_LayoutExp open on the layout's row, from which MontaEtiquetas reads the template and
// the SQL.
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
  // Read before Q_EtiquetaZPL is closed and reloaded.
  const std::string modelo = Q_LayoutExp->FieldByName("LAYOUT_ETIQUETA")->AsString();
  Q_EtiquetaZPL->Close();
  // The layout supplies its own query; its first parameter, whatever it is named, gets the pallet
  // id as text, and a query with no parameters runs as it is.
  Q_EtiquetaZPL->SQL()->SetText(Q_LayoutExp->FieldByName("SQL")->AsString());
  if (Q_EtiquetaZPL->Params()->Count() > 0)
    Q_EtiquetaZPL->Params()->Items(0)->SetAsString(IdPallet);
  Q_EtiquetaZPL->Open();
  std::vector<TCampoEtiqueta> campos;
  // One label per row; the fields are cleared for each row so that only that row's values fill it.
  for (; !Q_EtiquetaZPL->Eof(); Q_EtiquetaZPL->Next()) {
    campos.clear();
    for (int i = 0; i < Q_EtiquetaZPL->FieldCount(); ++i) {
      const TField* campo = Q_EtiquetaZPL->Fields(i);
      // The name given for each field is its DisplayLabel, which the template's placeholders must
      // match.
      campos.push_back({campo->DisplayLabel(), campo->AsString()});
    }
    // PreencheEtiquetaZPL throws on a value it cannot print; the exception passes up to Gera,
    // which rolls back.
    etiquetas.push_back(PreencheEtiquetaZPL(modelo, campos, IdPallet, IdLayout));
  }
  Q_EtiquetaZPL->Close();
  return etiquetas;
}

// Writes each of the pallet's labels as its own job in the held jobs.
void TF_OrdemRecebimentoDetalhePallet::ImprimeEtiquetaPallet(const std::string& IdPallet, const std::string& IdLayout,
                                                             THeldPrintJobs& Etiquetas) {
  for (const std::string& etiqueta : MontaEtiquetas(IdPallet, IdLayout))
    EnviaImpressora(Etiquetas, IdPallet, etiqueta);
}

// Each stage's EPrinterError becomes EFalhaImpressora with words for that stage, which Gera turns
// into a rollback and a message listing the pallets.
void TF_OrdemRecebimentoDetalhePallet::EnviaImpressora(THeldPrintJobs& Etiquetas, const std::string& IdPallet,
                                                       const std::string& Etiqueta) {
  try {
    Etiquetas.Open(IdPallet);
  } catch (const EPrinterError& e) {
    throw EFalhaImpressora(ComMotivo("Problemas ao abrir a porta da impressora !", e));
  }
  try {
    Etiquetas.Write(Etiqueta);
    // Adds the closing line break that PreencheEtiquetaZPL leaves off.
    Etiquetas.Write("\r\n");
  } catch (const EPrinterError& e) {
    throw EFalhaImpressora(ComMotivo("Problemas ao enviar dados para a impressora !", e));
  }
  try {
    Etiquetas.Close();
  } catch (const EPrinterError& e) {
    throw EFalhaImpressora(ComMotivo("Problemas ao fechar a conexão com a impressora !", e));
  }
}

// Labels the held jobs with the database they belong to. A session with no folder is in memory, so
// the note carries the process id and the session's address, and only this process matches it.
// Otherwise the folder is canonicalized so that one database gives the same note across runs; if
// that fails, the folder is used as given.
std::string TF_OrdemRecebimentoDetalhePallet::NotaEtiquetas() const {
  const Session& sessao = TDatabase::FindDatabase(AliasBanco)->GetSession();
  if (sessao.Folder().empty())
    return "pallets memória " + std::to_string(::getpid()) + " " +
           std::to_string(reinterpret_cast<std::uintptr_t>(&sessao));
  std::error_code ec;
  const std::filesystem::path pasta = std::filesystem::weakly_canonical(sessao.Folder(), ec);
  return "pallets " + (ec ? sessao.Folder() : pasta.string());
}

// Answers nullopt to leave the note's jobs alone, or one flag per id: true to release, false to
// withdraw.
std::optional<std::vector<bool>>
TF_OrdemRecebimentoDetalhePallet::DecideEtiquetas(const std::string& Nota, const std::vector<std::string>& Ids) {
  constexpr std::string_view marca = "pallets ";
  // Notes without the prefix were not made by NotaEtiquetas and are left untouched.
  if (!Nota.starts_with(marca))
    return std::nullopt;
  if (Nota != NotaEtiquetas()) {
    // A database in memory went with its process, and its pallets with it; another database decides its own.
    if (Nota.substr(marca.size()).starts_with("memória "))
      return std::vector<bool>(Ids.size(), false);
    return std::nullopt;
  }
  // One range query covers every numeric id: for ids 1001 and 1040 it asks BETWEEN 1001 AND 1040.
  // Non-numeric ids are skipped and never match, so they are withdrawn.
  double menor = 0, maior = 0;
  bool algum = false;
  for (const std::string& id : Ids) {
    double valor = 0;
    if (!TryStrToFloat(id, valor))
      continue;
    menor = algum ? std::min(menor, valor) : valor;
    maior = algum ? std::max(maior, valor) : valor;
    algum = true;
  }
  std::set<std::string> gravados;
  if (algum) {
    auto consulta = NovaConsulta({"SELECT ID_PALLET FROM KELDA_PCP.PALLET WHERE ID_PALLET BETWEEN :MENOR AND :MAIOR"});
    DefineParametro(*consulta, "MENOR", Variant(menor));
    DefineParametro(*consulta, "MAIOR", Variant(maior));
    for (consulta->Open(); !consulta->Eof(); consulta->Next())
      gravados.insert(FloatToStr(consulta->Fields(0)->AsFloat()));
  }
  std::vector<bool> libera;
  libera.reserve(Ids.size());
  // An id whose pallet is not stored, e.g. one rolled back, gets false and its label is withdrawn.
  for (const std::string& id : Ids)
    libera.push_back(gravados.contains(id));
  return libera;
}

// RecoverHeldPrintJobs asks DecideEtiquetas for each note's ids; what comes back are the ids of
// the labels sent, with repeats, which the message lists once each.
std::vector<std::string> TF_OrdemRecebimentoDetalhePallet::RecuperaEtiquetas(const std::string& Impressora) {
  std::vector<std::string> enviadas =
      RecoverHeldPrintJobs(Impressora, [this](const std::string& nota, const std::vector<std::string>& ids) {
        return DecideEtiquetas(nota, ids);
      });
  if (!enviadas.empty())
    MessageDlg("As etiquetas dos Pallets " + Lista(Distintos(enviadas)) +
                   ", de uma geração interrompida depois de gravá-los, foram enviadas à impressora " + Impressora + ".",
               mtInformation, {mbOK});
  return enviadas;
}

// A failure on one printer is shown, and the loop goes on to the rest.
void TF_OrdemRecebimentoDetalhePallet::RecuperaTodasEtiquetas() {
  const TStringList& impressoras = Printer().Printers();
  for (int i = 0; i < impressoras.Count(); ++i)
    try {
      RecuperaEtiquetas(impressoras[i]);
    } catch (const Exception& e) {
      Erro("Erro " + e.Message + "\nAs etiquetas retidas para a impressora " + impressoras[i] +
           " serão enviadas quando esta tela for aberta de novo.");
    }
}

// The pending grid edit is posted first, so a quantity still being typed counts.
void TF_OrdemRecebimentoDetalhePallet::btnGerarClick(TObject*) {
  if (MessageDlg("Deseja gerar os pallets para os produtos selecionados?", mtConfirmation, mbYesNo) != mrYes)
    return;
  grdProdutosPalletView->DataController().Post();
  // Keeps the grid from following Gera's cursor moves. Every Exception is caught below, so
  // EnableControls also runs after a failure.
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
  // Read once, so every pallet of the generation carries the same terminal.
  const std::string terminal = NomeTerminal();
  Q_ProdutosPallet->First();
  const TModeloPallet modelo = ModeloAtual();
  // A model with no layout is refused before any check on the printer or products.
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
  // One ticked product: its sequential, its warehouse and the number of pallets to generate.
  struct TPedido {
    Variant Produto, Almoxarifado;
    int Quantidade;
  };
  std::vector<TPedido> pedidos;
  for (Q_ProdutosPallet->First(); !Q_ProdutosPallet->Eof(); Q_ProdutosPallet->Next()) {
    const int quantidade = Q_ProdutosPallet->FieldByName("QUANTIDADE_IMPRESSAO")->AsInteger();
    // Rows not ticked, or with zero or negative quantity, are skipped.
    if (Q_ProdutosPallet->FieldByName("GERAR")->AsInteger() == 1 && quantidade > 0)
      pedidos.push_back({Q_ProdutosPallet->FieldByName("SEQUENCIAL_PRODUTO")->Value(),
                         Q_ProdutosPallet->FieldByName("CODIGO_ALMOXARIFADO")->Value(), quantidade});
  }
  if (pedidos.empty()) {
    Erro("Atenção! Selecione um produto e informe a quantidade de Pallet para impressão!");
    Abort();
  }
  // With nothing selected, ItemIndex is -1 and the empty name is refused below.
  const std::string impressora = cmbImpressora->ItemIndex() >= 0 ? cmbImpressora->Text() : std::string();
  if (impressora.empty()) {
    Erro("Atenção! Selecione a Impressora para imprimir as etiquetas dos Pallets!");
    Abort();
  }
  // Catches a printer removed from the system since FormShow filled the list.
  if (Printer().Printers().IndexOf(impressora) < 0) {
    Erro("Atenção! A Impressora " + impressora + " não está instalada, verifique!");
    Abort();
  }

  // The printer of the labels becomes the application's; a generation an earlier run left on it is completed
  // or withdrawn first, so that its labels come before this one's.
  Printer().SetPrinterIndex(Printer().Printers().IndexOf(impressora));
  try {
    RecuperaEtiquetas(impressora);
  } catch (const EPrinterError&) {
    // A printer that refuses them refuses this generation's too, and says so when its labels are written.
  }

  // Every label waits, whole, out of the printer's reach until the pallets are stored; a stop before the commit
  // leaves no label, one after it leaves them held for the next opening of this form to send.
  TDatabase& banco = *TDatabase::FindDatabase(AliasBanco);
  // Cleared before starting, so a failed generation leaves the list empty.
  FPalletsGerados.clear();
  banco.StartTransaction();
  std::vector<TPalletGerado> pallets;
  // Created only after every label is filled, so Withdraw is called only if it exists.
  std::optional<THeldPrintJobs> etiquetas;
  try {
    for (const TPedido& pedido : pedidos)
      for (int n = 0; n < pedido.Quantidade; ++n) {
        // Labels are filled inside the transaction, so the layout's query sees the uncommitted
        // pallet row.
        TPalletGerado pallet{FloatToStr(InserePallet(modelo, pedido.Produto, pedido.Almoxarifado, terminal)), {}};
        pallet.Etiquetas = MontaEtiquetas(pallet.Id, layout);
        // A layout row set that yields nothing refuses the whole generation through the catch-all
        // rollback.
        if (pallet.Etiquetas.empty())
          throw Exception("Atenção! O Layout Etiqueta " + layout + " não gerou etiqueta para o Pallet " + pallet.Id +
                          ", verifique o cadastro!");
        pallets.push_back(std::move(pallet));
      }
    // The printer's (or its print server's) refusal comes here, before anything is stored.
    try {
      // Built with the printer's name and the form's caption.
      etiquetas.emplace(impressora, Caption());
    } catch (const EPrinterError& e) {
      throw EFalhaImpressora(ComMotivo("Problemas ao abrir a porta da impressora !", e));
    }
    // Writing starts only now, so a refusal while filling labels leaves none written.
    for (const TPalletGerado& pallet : pallets)
      for (const std::string& etiqueta : pallet.Etiquetas)
        EnviaImpressora(*etiquetas, pallet.Id, etiqueta);
    try {
      // Held under the database's note before the commit, so a stop between commit and release
      // leaves labels that DecideEtiquetas can match to the stored pallets.
      etiquetas->Hold(NotaEtiquetas());
    } catch (const EPrinterError& e) {
      throw EFalhaImpressora(ComMotivo("Problemas ao fechar a conexão com a impressora !", e));
    }
    // Commit comes last in the block, so each failure before it ends in a rollback.
    banco.Commit();
  } catch (const EFalhaImpressora& e) {
    // The transaction is still open here, because Commit is the block's last step.
    banco.Rollback();
    if (etiquetas)
      etiquetas->Withdraw();
    Erro(MensagemEtiquetas(e.Message, pallets));
    // Abort after the message, so btnGerarClick shows nothing more.
    Abort();
  } catch (...) {
    // Keeps Rollback from running when no transaction is open.
    if (banco.InTransaction())
      banco.Rollback();
    if (etiquetas)
      etiquetas->Withdraw();
    throw;
  }
  // Set only after a commit, so it names stored pallets.
  FPalletsGerados = Ids(pallets);
  try {
    // Sends the held labels to the printer; on failure, Pending lists those that did not get
    // there.
    etiquetas->Release();
  } catch (const EPrinterError& e) {
    // The pallets are stored: their labels stay held, and the next opening of the form sends them.
    Erro("Erro " + e.Message + "\nOs Pallets foram gerados, mas as etiquetas dos Pallets " +
         Lista(Distintos(etiquetas->Pending())) + " não chegaram à impressora " + impressora +
         ": elas serão enviadas quando esta tela for aberta de novo.");
    Abort();
  }
  MessageDlg("Pallets gerado com Sucesso!", mtInformation, {mbOK});
}

} // namespace kelda
