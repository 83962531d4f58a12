/*
 * Talks to the CUPS print server through libcups, opened at run time, by sending IPP requests and
 * turning failed answers into EPrinterError messages in Portuguese. NewRequest builds each request
 * with the printer's URI and the user, Ask sends it on a connection, and Answer owns the reply
 * together with the status libcups reported for it. A created TJob first sends Create-Job on its
 * own connection, made when first needed. BeginDocument, Write and EndDocument then stream a
 * single Send-Document request whose answer is read only at EndDocument, and sending_ marks that
 * open request. After a failure, Settle asks what the server holds of the job and releases,
 * cancels or leaves it.
 */
#include "platform/sys/print_server.h"

#include "platform/sys/c_locale.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/shared_library.h"

#include <cups/cups.h>

#include <utility>

namespace kelda {

// The table is outside the anonymous namespace, as a job's connection keeps it.
#define KELDA_CUPS_FUNCTIONS(F)                                                                                        \
  F(, cupsGetDests)                                                                                                    \
  F(, cupsFreeDests)                                                                                                   \
  F(, cupsServer)                                                                                                      \
  F(, cupsUser)                                                                                                        \
  F(, cupsEncryption)                                                                                                  \
  F(, ippPort)                                                                                                         \
  F(, httpConnect2)                                                                                                    \
  F(, httpSetTimeout)                                                                                                  \
  F(, httpClose)                                                                                                       \
  F(, ippNewRequest)                                                                                                   \
  F(, ippDelete)                                                                                                       \
  F(, ippAddString)                                                                                                    \
  F(, ippAddStrings)                                                                                                   \
  F(, ippAddInteger)                                                                                                   \
  F(, ippAddBoolean)                                                                                                   \
  F(, ippFindAttribute)                                                                                                \
  F(, ippFirstAttribute)                                                                                               \
  F(, ippNextAttribute)                                                                                                \
  F(, ippGetName)                                                                                                      \
  F(, ippGetGroupTag)                                                                                                  \
  F(, ippGetInteger)                                                                                                   \
  F(, ippGetString)                                                                                                    \
  F(, ippSetString)                                                                                                    \
  F(, cupsDoRequest)                                                                                                   \
  F(, cupsSendRequest)                                                                                                 \
  F(, cupsWriteRequestData)                                                                                            \
  F(, cupsGetResponse)                                                                                                 \
  F(, cupsLastError)                                                                                                   \
  F(, cupsLastErrorString)
// Every libcups call in this file goes through this table, as c.name or Library().name, so a
// function used here must also be listed in KELDA_CUPS_FUNCTIONS.
KELDA_LIBRARY_TABLE(Cups, "libcups.so.2", KELDA_CUPS_FUNCTIONS);

namespace print_server {

namespace {

// The request helpers use RequireLibrary, while Present and Destinations use TryLibrary so that
// they can report a missing libcups as false or as an empty list.
const Cups& Library() {
  return sys::RequireLibrary<Cups>();
}

// The printer's name in a URI: what is not a letter, digit or one of "-._~" as %XX.
std::string InUri(const std::string& printer) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string text;
  for (const char ch : printer) {
    // The unsigned cast keeps a byte above 127 from indexing hex with a negative value: the UTF-8
    // "é" (bytes C3 A9) becomes "%C3%A9".
    const auto b = static_cast<unsigned char>(ch);
    if (IsAsciiAlnum(b))
      text += ch;
    else if (ch == '-' || ch == '.' || ch == '_' || ch == '~')
      text += ch;
    else
      text.append({'%', hex[b >> 4], hex[b & 15]});
  }
  return text;
}

// A request of this user on the printer, asking for the server's messages in Portuguese.
ipp_t* NewRequest(ipp_op_t operation, const std::string& printer) {
  // The caller owns the returned request; Ask consumes it on both of its paths.
  const Cups& c = Library();
  ipp_t* request = c.ippNewRequest(operation);
  // The natural-language attribute is replaced only when ippNewRequest put one in; otherwise the
  // request goes without it.
  if (ipp_attribute_t* language = c.ippFindAttribute(request, "attributes-natural-language", IPP_TAG_LANGUAGE))
    c.ippSetString(request, &language, 0, "pt-br");
  const std::string uri = "ipp://localhost/printers/" + InUri(printer);
  c.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.c_str());
  c.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, c.cupsUser());
  return request;
}

// The HTTP path the request is posted to, escaped the same way as the URI: "/printers/Sala%202".
std::string Resource(const std::string& printer) {
  return "/printers/" + InUri(printer);
}

// The server's answer to a request: none when it did not answer.
struct Answer {
  // A default Answer stands for a server that never answered: Answered is false and the status is
  // service-unavailable.
  bool Answered = false;
  ipp_status_t Status = IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
  std::string Message;
  ipp_t* Response = nullptr;

  Answer() = default;
  // cupsLastError and cupsLastErrorString are read here, so an Answer must be built right after
  // the libcups call that returned the response, before any other call can change the last error.
  explicit Answer(ipp_t* response) : Answered(response != nullptr), Response(response) {
    const Cups& c = Library();
    Status = c.cupsLastError();
    if (const char* text = c.cupsLastErrorString())
      Message = text;
  }
  // The Answer owns Response. The move constructor nulls the source's pointer, so only one
  // destructor deletes it; copying and move-assignment are deleted.
  ~Answer() {
    if (Response)
      Library().ippDelete(Response);
  }
  Answer(Answer&& other) noexcept
      : Answered(other.Answered), Status(other.Status), Message(std::move(other.Message)),
        Response(std::exchange(other.Response, nullptr)) {}
  Answer& operator=(Answer&&) = delete;
  Answer(const Answer&) = delete;
  Answer& operator=(const Answer&) = delete;

  // The IPP success statuses end at ok-conflicting, so this accepts ok, ok-ignored-or-substituted
  // and ok-conflicting, but only for an answered request.
  bool Ok() const { return Answered && Status <= IPP_STATUS_OK_CONFLICTING; }
  // Each getter returns 0, or "" for Text, when there is no response or no such attribute. Text
  // accepts any value tag.
  int Integer(const char* name) const {
    ipp_attribute_t* a = Response ? Library().ippFindAttribute(Response, name, IPP_TAG_INTEGER) : nullptr;
    return a ? Library().ippGetInteger(a, 0) : 0;
  }
  int Enum(const char* name) const {
    ipp_attribute_t* a = Response ? Library().ippFindAttribute(Response, name, IPP_TAG_ENUM) : nullptr;
    return a ? Library().ippGetInteger(a, 0) : 0;
  }
  std::string Text(const char* name) const {
    ipp_attribute_t* a = Response ? Library().ippFindAttribute(Response, name, IPP_TAG_ZERO) : nullptr;
    const char* text = a ? Library().ippGetString(a, 0, nullptr) : nullptr;
    return text ? text : "";
  }
};

http_t* Http(void* connection) {
  return static_cast<http_t*>(connection);
}

http_t* Connect() {
  const Cups& c = Library();
  // The arguments are any address family, the user's encryption setting, a blocking connection and
  // a 30-second connect limit. Connect returns null when the server cannot be reached, and Ask
  // turns that null into an unanswered Answer.
  http_t* http = c.httpConnect2(c.cupsServer(), c.ippPort(), nullptr, AF_UNSPEC, c.cupsEncryption(), 1, 30000, nullptr);
  // A server that stops answering part-way fails the request rather than holding the clerk's screen.
  if (http)
    c.httpSetTimeout(http, 60.0, nullptr, nullptr);
  return http;
}

Answer Ask(http_t* http, ipp_t* request, const std::string& printer) {
  if (!http) {
    // With no connection the request is deleted here; otherwise cupsDoRequest frees it, so the
    // caller never deletes a request it passed in.
    Library().ippDelete(request);
    return {};
  }
  return Answer(Library().cupsDoRequest(http, request, Resource(printer).c_str()));
}

// Why the printer turned a job away, in the user's words; the server's own text where it has one to give.
std::string Reason(http_t* http, const std::string& printer, const Answer& answer, bool listed) {
  // `listed` only changes the no-answer message: a printer that is not a destination also gets the
  // missing spool-folder hint.
  if (!answer.Answered)
    return listed ? "o servidor de impressão não responde"
                  : "o servidor de impressão não responde, e não há pasta desta impressora em KELDA_PRINT_SPOOL";
  switch (answer.Status) {
  case IPP_STATUS_ERROR_NOT_FOUND:
    return "não existe no servidor de impressão";
  case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS: {
    // The operator's reason for rejecting, when given, is the printer's state message.
    ipp_t* request = NewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES, printer);
    Library().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                           "printer-state-message");
    const Answer state = Ask(http, request, printer);
    const std::string why = state.Ok() ? state.Text("printer-state-message") : std::string();
    // Example: a state message "Sem papel" gives "está recusando trabalhos no servidor de
    // impressão (Sem papel)".
    return "está recusando trabalhos no servidor de impressão" + (why.empty() ? "" : " (" + why + ")");
  }
  case IPP_STATUS_ERROR_FORBIDDEN:
  case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
  case IPP_STATUS_ERROR_NOT_AUTHORIZED:
    return "o servidor de impressão não permite que o usuário " + std::string(Library().cupsUser()) +
           " imprima nela (" + answer.Message + ")";
  default:
    return "o servidor de impressão recusou o trabalho: " + answer.Message;
  }
}

} // namespace

bool Present() {
  return sys::TryLibrary<Cups>() != nullptr;
}

bool ServerName(const std::string& name) {
  if (name.empty())
    return false;
  for (const char ch : name)
    if (static_cast<unsigned char>(ch) <= ' ' || ch == 0x7F ||
        std::string_view("/\\?'\"#").find(ch) != std::string_view::npos)
      return false;
  return true;
}

bool TDestinations::Has(const std::string& name) const {
  for (const std::string& n : Names)
    if (n == name)
      return true;
  return false;
}

TDestinations Destinations() {
  TDestinations list;
  const Cups* c = sys::TryLibrary<Cups>();
  if (!c)
    return list;
  cups_dest_t* dests = nullptr;
  // A count of 0 leaves the list empty, as when the server does not answer.
  const int count = c->cupsGetDests(&dests);
  for (int i = 0; i < count; ++i)
    if (!dests[i].instance) {
      if (dests[i].is_default)
        list.Default = static_cast<int>(list.Names.size());
      list.Names.emplace_back(dests[i].name);
    }
  c->cupsFreeDests(count, dests);
  return list;
}

std::vector<int> JobsNamedWith(const std::string& printer, const std::string& mark) {
  const Cups& c = Library();
  ipp_t* request = NewRequest(IPP_OP_GET_JOBS, printer);
  c.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "not-completed");
  c.ippAddBoolean(request, IPP_TAG_OPERATION, "my-jobs", 1);
  const char* const wanted[] = {"job-id", "job-name"};
  c.ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, wanted);
  // This request has a connection of its own, opened and closed here, separate from any TJob's.
  http_t* http = Connect();
  const Answer answer = Ask(http, request, printer);
  if (http)
    c.httpClose(http);
  if (!answer.Ok())
    Refuse(printer, Reason(nullptr, printer, answer, true));
  std::vector<int> ids;
  int id = 0;
  std::string name;
  const auto keep = [&] {
    // Only a job with a positive id and a name ending in the mark is kept: the mark " (Ab3xYz)"
    // matches "Etiquetas (Ab3xYz)".
    if (id > 0 && name.size() >= mark.size() && name.compare(name.size() - mark.size(), mark.size(), mark) == 0)
      ids.push_back(id);
    id = 0;
    name.clear();
  };
  // One group of attributes a job, groups apart by an attribute without a name.
  for (ipp_attribute_t* a = c.ippFirstAttribute(answer.Response); a; a = c.ippNextAttribute(answer.Response)) {
    const char* attribute = c.ippGetName(a);
    // Attributes of the operation group, or the nameless separators, flush the job collected so
    // far; before the first job id is 0, so nothing is kept.
    if (!attribute || c.ippGetGroupTag(a) != IPP_TAG_JOB) {
      keep();
      continue;
    }
    if (std::string_view(attribute) == "job-id")
      id = c.ippGetInteger(a, 0);
    else if (std::string_view(attribute) == "job-name")
      name = c.ippGetString(a, 0, nullptr) ? c.ippGetString(a, 0, nullptr) : "";
  }
  // The last job has no separator after it, so it is flushed here.
  keep();
  return ids;
}

void Refuse(const std::string& printer, const std::string& reason) {
  throw EPrinterError("Impressora " + printer + ": " + reason);
}

TJob::TJob(std::string printer, const std::string& title, int copies, bool listed, bool* answered)
    : printer_(std::move(printer)) {
  const Cups& c = Library();
  ipp_t* request = NewRequest(IPP_OP_CREATE_JOB, printer_);
  c.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title.c_str());
  // "copies" is sent only above 1, so a count of 0 or less gets the server's default.
  if (copies > 1)
    c.ippAddInteger(request, IPP_TAG_JOB, IPP_TAG_INTEGER, "copies", copies);
  const Answer answer = Ask(Http(Connection()), request, printer_);
  // `answered` is set before the check, so a caller sees it even when the constructor raises.
  if (answered)
    *answered = answer.Answered;
  if (!answer.Ok() || answer.Integer("job-id") <= 0) {
    // The reason is built before Drop, because a refusal to accept jobs asks for the printer's
    // state on this same connection.
    const std::string reason = Reason(Http(http_), printer_, answer, listed);
    // A constructor that raises runs no destructor, so the connection is closed here by hand; id_
    // stays 0.
    Drop();
    Refuse(printer_, reason);
  }
  id_ = answer.Integer("job-id");
}

TJob::TJob(std::string printer, int id, std::string uuid)
    : printer_(std::move(printer)), uuid_(std::move(uuid)), id_(id) {}

TJob::~TJob() {
  Drop();
}

void* TJob::Connection() {
  if (!http_)
    http_ = Connect();
  return http_;
}

void TJob::Drop() noexcept {
  if (http_)
    Library().httpClose(Http(http_));
  http_ = nullptr;
  // Clearing sending_ makes Write and EndDocument refuse until a new BeginDocument.
  sending_ = false;
}

const std::string& TJob::Uuid() {
  if (uuid_.empty()) {
    ipp_t* request = NewRequest(IPP_OP_GET_JOB_ATTRIBUTES, printer_);
    Library().ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", id_);
    Library().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "job-uuid");
    const Answer answer = Ask(Http(Connection()), request, printer_);
    // A failed lookup leaves uuid_ empty, so the next call asks the server again.
    if (!answer.Ok() || answer.Text("job-uuid").empty())
      Refuse(printer_, Reason(Http(http_), printer_, answer, true));
    uuid_ = answer.Text("job-uuid");
  }
  return uuid_;
}

void TJob::BeginDocument(const char* format, const std::string& name) {
  const Cups& c = Library();
  http_t* http = Http(Connection());
  if (!http)
    Refuse(printer_, Reason(http, printer_, Answer(), true));
  ipp_t* request = NewRequest(IPP_OP_SEND_DOCUMENT, printer_);
  c.ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", id_);
  c.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "document-name", nullptr, name.c_str());
  c.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr, format);
  c.ippAddBoolean(request, IPP_TAG_OPERATION, "last-document", 1);
  // CUPS_LENGTH_VARIABLE sends the document chunked with no length stated in advance;
  // cupsSendRequest does not free the request, so it is deleted on the next line.
  const http_status_t status = c.cupsSendRequest(http, request, Resource(printer_).c_str(), CUPS_LENGTH_VARIABLE);
  c.ippDelete(request);
  // sending_ is set before the status is checked, because EndDocument refuses without it and is
  // what reads the server's refusal.
  sending_ = true;
  wrote_ = false;
  if (status != HTTP_STATUS_CONTINUE)
    EndDocument(); // the server's answer says why
}

void TJob::Write(std::string_view bytes) {
  if (!sending_)
    Refuse(printer_, "nenhum documento está sendo enviado");
  // wrote_ is set before the write, so a server that goes silent during the first bytes is
  // reported as having stopped during the send.
  wrote_ = true;
  if (Library().cupsWriteRequestData(Http(http_), bytes.data(), bytes.size()) != HTTP_STATUS_CONTINUE)
    EndDocument(); // the server's answer, or its silence, says why
}

void TJob::EndDocument() {
  if (!sending_)
    Refuse(printer_, "nenhum documento está sendo enviado");
  const Answer answer(Library().cupsGetResponse(Http(http_), Resource(printer_).c_str()));
  // sending_ is cleared before any refusal, so a later Settle reuses this connection instead of
  // dropping it.
  sending_ = false;
  if (!answer.Ok())
    Refuse(printer_, answer.Answered ? Reason(Http(http_), printer_, answer, true)
                     : wrote_        ? "o servidor de impressão deixou de responder durante o envio"
                                     : "o servidor de impressão não responde");
}

TSettled TJob::Settle() noexcept {
  try {
    if (sending_)
      Drop(); // the server discards a document it did not receive whole
    // A job whose creation failed has id 0 and is treated as Cancelled without asking the server.
    if (id_ <= 0)
      return TSettled::Cancelled;
    ipp_t* request = NewRequest(IPP_OP_GET_JOB_ATTRIBUTES, printer_);
    const char* const wanted[] = {"job-state", "number-of-documents", "job-uuid"};
    Library().ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", id_);
    Library().ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr, wanted);
    const Answer job = Ask(Http(Connection()), request, printer_);
    if (!job.Answered) {
      Drop();
      return TSettled::Unknown;
    }
    // A reply under another uuid means the server reused the number for another job, so this job
    // is gone.
    if (job.Status == IPP_STATUS_ERROR_NOT_FOUND || (job.Ok() && !uuid_.empty() && job.Text("job-uuid") != uuid_))
      return TSettled::Cancelled;
    if (!job.Ok())
      return TSettled::Unknown;
    const int state = job.Enum("job-state");
    if (state == IPP_JSTATE_CANCELED || state == IPP_JSTATE_ABORTED)
      return TSettled::Cancelled;
    // Example: state held with one document gives Release-Job, then Printing; state pending with
    // none gives Cancel-Job, then Cancelled.
    if (job.Integer("number-of-documents") > 0) {
      // Held with its document: a server stopped abruptly between taking the document and letting the job print
      // keeps it held for good. This library holds no job of its own accord: it is let go.
      if (state == IPP_JSTATE_HELD) {
        request = NewRequest(IPP_OP_RELEASE_JOB, printer_);
        Library().ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", id_);
        if (!Ask(Http(Connection()), request, printer_).Ok())
          return TSettled::Unknown;
      }
      return TSettled::Printing;
    }
    if (state == IPP_JSTATE_COMPLETED)
      return TSettled::Cancelled;
    request = NewRequest(IPP_OP_CANCEL_JOB, printer_);
    Library().ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", id_);
    const Answer cancel = Ask(Http(Connection()), request, printer_);
    // Not possible: it ended meanwhile, without a document.
    if (cancel.Ok() || cancel.Status == IPP_STATUS_ERROR_NOT_FOUND || cancel.Status == IPP_STATUS_ERROR_NOT_POSSIBLE)
      return TSettled::Cancelled;
    // The connection is closed after a failed cancel, so the next request starts on a fresh one.
    Drop();
    return TSettled::Unknown;
  } catch (const Exception&) {
    return TSettled::Unknown;
  }
}

} // namespace print_server

} // namespace kelda
