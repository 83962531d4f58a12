#include "tools/kelda-host/print_command.h"

#include "host/exports/printing_exports.h"
#include "tools/kelda-host/certificate_command.h"
#include "tools/kelda-host/folders.h"
#include "tools/kelda-host/host_form.h"
#include "tools/kelda-host/plugin.h"
#include "tools/kelda-host/print_outputs.h"
#include "tools/kelda-host/same_file.h"
#include "tools/kelda-host/sql_command.h"

#include "framework/U_NumEdit.h"
#include "framework/U_RotinasBanco.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/engine/oracle_error.h"
#include "platform/engine/session.h"
#include "platform/sys/drawing_fonts.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/strutils.h"
#include "platform/sys/variant.h"
#include "platform/vcl/application.h"
#include "platform/vcl/dbctrls.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/mask.h"
#include "platform/vcl/stdctrls.h"
#include "printing/U_CertificadoInspecao.h"
#include "printing/U_CertificadoInspecaoAvulsa.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <string_view>

namespace kelda::host_tool {

namespace {

namespace fs = std::filesystem;

// A line of the library's printing exports table: the export, the layout routine it calls and the class of
// the host form it is given.
struct PrintExport {
  const char* Name;
  const char* Routine;
  const char* FormClass;
};

#define KELDA_PRINT_EXPORT_LINE(Export, Rotina, Formulario) {#Export, #Rotina, #Formulario},
constexpr PrintExport kExports[] = {KELDA_PRINTING_EXPORTS(KELDA_PRINT_EXPORT_LINE)};
#undef KELDA_PRINT_EXPORT_LINE

using PrintProc = void (*)(void*);

const PrintExport* FindExport(const std::string& name) {
  for (const PrintExport& e : kExports)
    if (name == e.Name)
      return &e;
  return nullptr;
}

// The person at the host: reads every message the library shows and presses its first button (OK where
// there is one). A screen the library opens modally is not expected of a print.
class HostPerson : public TInteractionDriver {
public:
  HostPerson() : previous_(Application->SetDriver(this)) {}
  ~HostPerson() override { Application->SetDriver(previous_); }
  HostPerson(const HostPerson&) = delete;
  HostPerson& operator=(const HostPerson&) = delete;

  void RunModal(TCustomForm& form) override {
    throw UnexpectedInteraction(std::string("a print opened the screen ") + form.ClassName());
  }
  void Dialog(DialogRecord& request) override {
    messages_.push_back(request.Text);
    if (request.Kind == DialogKind::MessageBox) {
      request.Result = IDOK;
      return;
    }
    const std::vector<TMsgDlgBtn> buttons = request.Buttons.List();
    request.Result = request.Buttons.Contains(mbOK) || buttons.empty() ? mrOk : ModalResultOf(buttons.front());
    request.Answer = request.Value;
  }
  void Preview(const PreviewRequest&) override {}
  void Beep() override {}

  const std::vector<std::string>& Messages() const { return messages_; }

private:
  TInteractionDriver* previous_;
  std::vector<std::string> messages_;
};

std::string MemoText(const std::string& value) {
  std::string text;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
      text += "\r\n";
      ++i;
    } else {
      text += value[i];
    }
  }
  return text;
}

// What a numeric edit lets a person type: digits, a minus sign in front, and with decimals one decimal
// separator.
bool TakesNumber(const std::string& text, int decimals) {
  std::size_t i = text.rfind('-', 0) == 0 ? 1 : 0;
  bool digits = false, separator = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      digits = true;
    } else if ((c == ',' || c == '.') && decimals > 0 && !separator) {
      separator = true;
    } else {
      return false;
    }
  }
  return digits;
}

bool ParseInt(const std::string& text, int& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

// The next document number, drawn from the host's sequence: a number is never drawn twice, whatever the print
// it went to became (committed, failed or killed), so the batches that carry it after the print are the ones this
// print marked, and the number a print reports is its own. Drawn once the print's transaction holds the writer
// turn, which it keeps to its end: numbers follow the order in which the prints commit.
constexpr const char* kNumberSchema = "KELDA_PCP";
constexpr const char* kNumberSequence = "SQ_NUMERO_DOCUMENTO";

// A database made before the host drew its numbers from a sequence gets the sequence, from one past every number
// the batches carry. The print's transaction has written nothing yet: it ends, the definition (which commits
// what came before it) runs on its own, and the transaction starts again.
void MakeNumberSequence(Session& session) {
  session.Rollback();
  const Variant highest = session.QueryValue("SELECT NVL(MAX(NUMERO_DOCUMENTO), 0) + 1 FROM KELDA_PCP.LOTE_ENTRADA");
  try {
    session.Execute(std::string("CREATE SEQUENCE ") + kNumberSchema + "." + kNumberSequence + " START WITH " +
                    FormatValue(highest) + " NOCACHE");
  } catch (const EOracleError& e) {
    if (e.Code() != ora::NameInUse) // another print made it meanwhile
      throw;
  }
  session.StartTransaction();
  session.TakeWriterTurn();
}

int NextDocumentNumber(Session& session) {
  session.TakeWriterTurn();
  try {
    return static_cast<int>(session.NextVal(kNumberSchema, kNumberSequence));
  } catch (const EOracleError& e) {
    if (e.Code() != ora::MissingSequence)
      throw;
  }
  MakeNumberSequence(session);
  return static_cast<int>(session.NextVal(kNumberSchema, kNumberSequence));
}

// Whether the batches carry a document: the print that drew its number committed.
bool BatchesCarry(const std::string& kind, int number) {
  auto query = NovaConsulta({"SELECT COUNT(*) N FROM KELDA_PCP.LOTE_ENTRADA",
                             " WHERE TIPO_DOCUMENTO = :TIPO_DOCUMENTO AND NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO"});
  query->ParamByName("TIPO_DOCUMENTO")->SetAsString(kind);
  query->ParamByName("NUMERO_DOCUMENTO")->SetAsInteger(number);
  query->Open();
  return query->FieldByName("N")->AsInteger() > 0;
}

std::string MarkedBatches(const std::string& kind, int number) {
  auto query = NovaConsulta({"SELECT ID_LOTE_ENTRADA FROM KELDA_PCP.LOTE_ENTRADA",
                             " WHERE TIPO_DOCUMENTO = :TIPO_DOCUMENTO AND NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO",
                             " ORDER BY ID_LOTE_ENTRADA"});
  query->ParamByName("TIPO_DOCUMENTO")->SetAsString(kind);
  query->ParamByName("NUMERO_DOCUMENTO")->SetAsInteger(number);
  std::string list;
  for (query->Open(); !query->Eof(); query->Next())
    list += (list.empty() ? "" : ", ") + query->FieldByName("ID_LOTE_ENTRADA")->AsString();
  return list.empty() ? "none" : list;
}

std::string PlacedTexts(const TRDprint& report) {
  std::string tsv;
  for (int n = 1; n <= report.PageCount(); ++n)
    for (const TRDTextItem& item : report.Page(n).Items)
      tsv += std::to_string(n) + '\t' + std::to_string(item.Line) + '\t' + std::to_string(item.Column) + '\t' +
             std::to_string(item.Style) + '\t' + FormatValue(Variant(item.Text)) + '\n';
  return tsv;
}

// The report's pages as the four outputs, written whole under the print's hidden names beside the earlier print.
void WriteOutputs(const TRDprint& report, PrintOutputs& outputs) {
  outputs.Write(report.PageCount(), [&](const std::string& base) {
    GravaTexto(base + ".txt", report.ReportText());
    report.SaveToPDF(base + ".pdf");
    for (int n = 1; n <= report.PageCount(); ++n)
      report.SavePageToPNG(n, base + "-" + std::to_string(n) + ".png");
    GravaTexto(base + ".tsv", PlacedTexts(report));
  });
}

void ListOutputs(const TRDprint& report, const std::string& name, const fs::path& folder, std::ostream& out) {
  const fs::path base = folder / name;
  out << base.string() << ".txt\n" << base.string() << ".pdf\n" << base.string() << "-1.png";
  if (report.PageCount() > 1)
    out << " ... -" << report.PageCount() << ".png";
  out << '\n' << base.string() << ".tsv\n";
}

// The host sizes the report so that every position the layouts use prints, and its page pictures hold the
// whole page; at the design size the stored counts stand. What the component still refuses (a position
// outside its page) is told, page by page.
void PrepareReport(TRDprint& report, const PrintRequest& request, std::ostream& err) {
  if (!request.DesignSize) {
    report.TamanhoQteLinhas = std::max(report.TamanhoQteLinhas, kLayoutLines);
    report.TamanhoQteColunas = std::max(report.TamanhoQteColunas, kLayoutColumns);
  }
  report.AmpliaPagina = true;
  report.OnError = [&report, &err](TObject*, int, const std::string& message) {
    err << "kelda-host: " << report.Name() << " page " << report.PageCount() << ": " << message << '\n';
  };
}

// The report the layout printed on: the form's components all begun, the one that received texts.
TRDprint& UsedReport(std::initializer_list<TRDprint*> reports) {
  for (TRDprint* report : reports)
    for (int n = 1; n <= report->PageCount(); ++n)
      if (!report->Page(n).Items.empty())
        return *report;
  return **reports.begin();
}

struct Printed {
  TRDprint* Report = nullptr;
  std::string Kind; // of the document the batches are marked with; empty when the form marks none
  int Number = 0;
};

// The user's selection in the order grid: the orders of the print.
void SelectOrders(TF_CertificadoInspecao& form, const std::vector<int>& orders) {
  TQuery& pedidos = *form.Q_Pedidos;
  for (pedidos.First(); !pedidos.Eof(); pedidos.Next())
    if (std::find(orders.begin(), orders.end(), pedidos.FieldByName("SEQUENCIAL_PEDIDO")->AsInteger()) != orders.end())
      form.DBGrid2->SelectedRows().SetCurrentRowSelected(true);
  pedidos.First();
}

// The items a user types on the standalone form: the invoiced products of the orders, one row each.
void TypeStandaloneItems(const std::vector<int>& orders) {
  NovaConsulta({"DELETE KELDA_VEN.TEMP_CERTIFICADO_AVULSA"})->ExecSQL();
  auto products = NovaConsulta(
      {"SELECT ITEM.SEQUENCIAL_PRODUTO, SUM(ITEM.PESO) PESO, SUM(ITEM.QUANTIDADE) VOLUME,",
       "       MAX(PROD.ESPECIE_VOLUME) NATUREZA",
       "  FROM KELDA_MAT.NOTA_SAIDA NOTA, KELDA_VEN.ITEM_SAIDA_PRODUTO ITEM, KELDA_VEN.PRODUTO PROD",
       " WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA",
       "   AND ITEM.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO", "   AND NOTA.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
       " GROUP BY ITEM.SEQUENCIAL_PRODUTO ORDER BY ITEM.SEQUENCIAL_PRODUTO"});
  auto items = NovaConsulta({"INSERT INTO KELDA_VEN.TEMP_CERTIFICADO_AVULSA",
                             "  (ID_TEMP_CERTIFICADO_AVULSA, SEQUENCIAL_PRODUTO, PESO, VOLUME, NATUREZA)",
                             "VALUES (:ID, :SEQUENCIAL_PRODUTO, :PESO, :VOLUME, :NATUREZA)"});
  int id = 0;
  for (int order : orders) {
    products->Close();
    products->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(order);
    for (products->Open(); !products->Eof(); products->Next()) {
      items->ParamByName("ID")->SetAsInteger(++id);
      items->ParamByName("SEQUENCIAL_PRODUTO")->SetAsInteger(products->FieldByName("SEQUENCIAL_PRODUTO")->AsInteger());
      items->ParamByName("PESO")->SetAsFloat(products->FieldByName("PESO")->AsFloat());
      items->ParamByName("VOLUME")->SetAsFloat(products->FieldByName("VOLUME")->AsFloat());
      items->ParamByName("NATUREZA")->SetAsString(products->FieldByName("NATUREZA")->AsString());
      items->ExecSQL();
    }
  }
}

Printed PrintCertificateForm(const PrintRequest& request, const Plugin& plugin, Session& session,
                             Owned<TF_CertificadoInspecao>& form, std::ostream& err) {
  const Carga carga = CargaDosPedidos(request.Orders);
  form.reset(Create<TF_CertificadoInspecao>(nullptr));
  form->AdrockRadioGroup1->SetItemIndex(request.DocumentKind == 'G' ? 0 : 1);
  for (const auto& [name, value] : request.Controls)
    SetControl(*form, name, value);
  PrepareReport(*form->RDprint1, request, err);
  PrepareReport(*form->RDprint2, request, err);
  const int number = NextDocumentNumber(session);
  form->PreparaImpressao(carga.Empresa, carga.Romaneio, request.Orders, number, *form->RDprint1);
  TotaisDaImpressao(*form);
  SelectOrders(*form, request.Orders);
  form->RDprint2->Open();

  auto print = plugin.Export<PrintProc>(request.Layout.c_str());
  TF_CertificadoInspecao* variable = form.get();
  print(&variable);

  form->RDprint1->Close();
  form->RDprint2->Close();
  return {&UsedReport({form->RDprint1, form->RDprint2}), form->AdrockRadioGroup1->ItemIndex() == 0 ? "G" : "C", number};
}

Printed PrintStandaloneForm(const PrintRequest& request, const Plugin& plugin,
                            Owned<TF_CertificadoInspecaoAvulsa>& form, std::ostream& err) {
  const Carga carga = CargaDosPedidos(request.Orders);
  form.reset(Create<TF_CertificadoInspecaoAvulsa>(nullptr));
  for (const auto& [name, value] : request.Controls)
    SetControl(*form, name, value);
  PrepareReport(*form->RDprint1, request, err);
  form->Q_Empresa->ParamByName("CODIGO_EMPRESA")->SetAsInteger(carga.Empresa);
  form->Q_Empresa->Open();
  TypeStandaloneItems(request.Orders);
  form->Q_Certificado_Avulsa->Open();
  form->RDprint1->Open();

  auto print = plugin.Export<PrintProc>(request.Layout.c_str());
  TF_CertificadoInspecaoAvulsa* variable = form.get();
  print(&variable);

  form->RDprint1->Close();
  return {form->RDprint1, {}, 0};
}

// The host's transaction around a print: the batch marking and the key list of the print are kept only
// once its outputs are written; any failure rolls them back.
class HostTransaction {
public:
  explicit HostTransaction(Session& session) : session_(session) { session_.StartTransaction(); }
  ~HostTransaction() {
    if (session_.InTransaction())
      session_.Rollback();
  }
  HostTransaction(const HostTransaction&) = delete;
  HostTransaction& operator=(const HostTransaction&) = delete;
  void Commit() { session_.Commit(); }

private:
  Session& session_;
};

// A print that waits for another session's write says so once, naming the process that writes when the system
// tells it: the wait may be long (an import of half a million boxes).
class WaitNotice {
public:
  WaitNotice(Session& session, std::ostream& err) : session_(session) {
    session_.SetWriterWaitListener([this, &err](long pid, const std::string& command) {
      if (told_)
        return;
      told_ = true;
      const std::string writer = pid == 0
                                     ? std::string("another session")
                                     : "process " + std::to_string(pid) + (command.empty() ? "" : " (" + command + ")");
      err << "kelda-host: the print waits for " << writer << " to end its write to the database (at most "
          << session_.WriterWaitMs() / 1000 << " s)\n"
          << std::flush;
    });
  }
  ~WaitNotice() { session_.SetWriterWaitListener({}); }
  WaitNotice(const WaitNotice&) = delete;
  WaitNotice& operator=(const WaitNotice&) = delete;

private:
  Session& session_;
  bool told_ = false;
};

int Print(const PrintRequest& request, const PrintExport& layout, Session& session, std::ostream& out,
          std::ostream& err) {
  // A print whose pages could not be drawn in their faces is refused before it numbers, marks or writes anything.
  RequireDrawingFaces();
  WaitNotice notice(session, err);
  HostPerson person;
  Plugin plugin;
  // What a print of this name killed in the folder left is completed or undone first, and a folder or a link
  // at one of its names refuses the print before it marks anything.
  PrintOutputs outputs(request.OutFolder, layout.Name, BatchesCarry);
  outputs.Recover();
  HostTransaction transaction(session);
  // The forms outlive the report's use: they own it.
  Owned<TF_CertificadoInspecao> certificate;
  Owned<TF_CertificadoInspecaoAvulsa> standalone;
  Printed printed;
  try {
    printed = std::string_view(layout.FormClass) == "TF_CertificadoInspecaoAvulsa"
                  ? PrintStandaloneForm(request, plugin, standalone, err)
                  : PrintCertificateForm(request, plugin, session, certificate, err);
  } catch (const EAbort&) {
    // The silent abort: what the library told the person is the reason.
    err << (person.Messages().empty() ? std::string("kelda-host: the print ended without a message")
                                      : person.Messages().back())
        << '\n';
    return 3;
  } catch (const UnexpectedInteraction& e) {
    err << "kelda-host: " << e.what() << '\n';
    return 1;
  }
  for (const std::string& message : person.Messages())
    err << "kelda-host: the library showed: " << message << '\n';

  // The outputs are written and the print recorded before the marking is committed; once it is, they are
  // moved in, by this print or, when it is killed on the way, by the next.
  WriteOutputs(*printed.Report, outputs);
  const std::string marked = printed.Kind.empty() ? std::string() : MarkedBatches(printed.Kind, printed.Number);
  outputs.Prepare(printed.Kind, printed.Number);
  transaction.Commit();
  outputs.Publish();
  ListOutputs(*printed.Report, layout.Name, request.OutFolder, out);
  out << layout.Name << ": " << printed.Report->PageCount() << (printed.Report->PageCount() == 1 ? " page" : " pages");
  if (!printed.Kind.empty())
    out << ", document " << printed.Kind << " " << printed.Number << '\n' << "batches marked: " << marked << '\n';
  else
    out << '\n';
  return 0;
}

} // namespace

void SetControl(TComponent& form, const std::string& name, const std::string& value) {
  TComponent* component = form.FindComponent(name);
  if (component == nullptr)
    throw EInvalidArgument("kelda-host: the form " + std::string(form.ClassName()) + " has no control '" + name + "'");
  auto refuse = [&](const std::string& why) {
    throw EInvalidArgument("kelda-host: " + name + " (" + component->ClassName() + ") " + why);
  };
  if (dynamic_cast<const TDataAwareControl*>(component) != nullptr)
    refuse("shows its dataset's value and is not set by hand");
  if (auto* box = dynamic_cast<TCustomCheckBox*>(component)) {
    if (value != "0" && value != "1")
      refuse("takes 0 or 1, not '" + value + "'");
    box->SetChecked(value == "1");
  } else if (auto* group = dynamic_cast<TCustomRadioGroup*>(component)) {
    int index = -1;
    if (!ParseInt(value, index) || index < 0 || index >= group->Items().Count())
      refuse("takes an item index from 0 to " + std::to_string(group->Items().Count() - 1) + ", not '" + value + "'");
    group->SetItemIndex(index);
  } else if (auto* memo = dynamic_cast<TMemo*>(component)) {
    memo->SetText(MemoText(value));
  } else if (auto* date = dynamic_cast<TDateEdit*>(component)) {
    date->SetText(value);
    if (!value.empty() && date->Date() == 0)
      refuse("takes a date dd/mm/yyyy, not '" + value + "'");
  } else if (auto* time = dynamic_cast<TTimeEdit*>(component)) {
    time->SetText(value);
    if (!value.empty() && time->Time() == 0 && value != "00:00")
      refuse("takes a time hh:mm, not '" + value + "'");
  } else if (auto* number = dynamic_cast<TNumEdit*>(component)) {
    if (!TakesNumber(value, number->Decimals()))
      refuse("takes a number with " + std::to_string(number->Decimals()) + " decimals, not '" + value + "'");
    const std::string before = number->Text();
    number->SetText(value);
    // The range the control checks when the person leaves it (both 0: none); the copies are typed from one: a
    // print without copies leaves them untouched.
    const double least = name == "edVias" ? std::max(number->MinValue(), 1.0) : number->MinValue();
    const double most = number->MaxValue();
    if ((least != 0 || most != 0) && (number->GetValue() < least || number->GetValue() > most)) {
      number->SetText(before);
      refuse("takes a number from " + FormatValue(Variant(least)) + " to " + FormatValue(Variant(most)) + ", not '" +
             value + "'");
    }
  } else if (auto* edit = dynamic_cast<TCustomEdit*>(component)) {
    const std::size_t length = Utf8Length(value);
    if (edit->MaxLength() > 0 && length > static_cast<std::size_t>(edit->MaxLength()))
      refuse("takes at most " + std::to_string(edit->MaxLength()) + " characters, not " + std::to_string(length));
    if (length > static_cast<std::size_t>(kLayoutColumns))
      refuse("holds " + std::to_string(length) + " characters: a line of the report holds at most " +
             std::to_string(kLayoutColumns));
    edit->SetText(value);
  } else {
    refuse("is not an edit, memo, check box or radio group");
  }
}

int RunPrint(const PrintRequest& request, std::ostream& out, std::ostream& err) {
  const PrintExport* layout = FindExport(request.Layout);
  if (layout == nullptr) {
    err << "kelda-host: libkelda.so has no printing export '" << request.Layout
        << "' (kelda-host print --list shows them)\n";
    return 2;
  }
  Session* session = nullptr;
  return RunWithLibrary(
      request.Folder, err, [&](Session& opened) { session = &opened; },
      [&] { return Print(request, *layout, *session, out, err); });
}

int PrintMain(int argc, char** argv, std::ostream& out, std::ostream& err) {
  PrintRequest request;
  bool list = false;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--list") {
      list = true;
      continue;
    }
    if (arg == "--design-size") {
      request.DesignSize = true;
      continue;
    }
    if (i + 1 >= argc) {
      err << "kelda-host: " << (arg.rfind("--", 0) == 0 ? arg + " needs a value" : "print does not take '" + arg + "'")
          << "\n";
      return 2;
    }
    const std::string value = argv[++i];
    if (arg == "--db") {
      request.Folder = value;
    } else if (arg == "--layout") {
      request.Layout = value;
    } else if (arg == "--out") {
      request.OutFolder = value;
    } else if (arg == "--orders") {
      if (!ParseOrders(value, request.Orders)) {
        err << "kelda-host: --orders needs order numbers separated by commas, not '" << value << "'\n";
        return 2;
      }
    } else if (arg == "--document-kind") {
      if (value != "C" && value != "G") {
        err << "kelda-host: --document-kind is C (certificate) or G (transit guide), not '" << value << "'\n";
        return 2;
      }
      request.DocumentKind = value[0];
    } else if (arg == "--set") {
      const std::size_t equals = value.find('=');
      if (equals == std::string::npos || equals == 0) {
        err << "kelda-host: --set needs CONTROL=VALUE, not '" << value << "'\n";
        return 2;
      }
      request.Controls.emplace_back(value.substr(0, equals), value.substr(equals + 1));
    } else {
      err << "kelda-host: print does not take '" << arg << "' (kelda-host help shows its options)\n";
      return 2;
    }
  }
  if (list) {
    for (const PrintExport& e : kExports)
      out << e.Name << '\t' << e.Routine << '\t' << e.FormClass << '\n';
    return 0;
  }
  if (request.Folder.empty() || request.Layout.empty() || request.Orders.empty()) {
    err << "kelda-host: print needs --db DIR, --layout EXPORT and --orders N[,N...]\n";
    return 2;
  }
  RefuseOutputOverDatabase(request.OutFolder, "--out", request.Folder);
  return RunPrint(request, out, err);
}

} // namespace kelda::host_tool
