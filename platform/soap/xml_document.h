#pragma once
// A whole XML document as a value of a message: the runtime hands it over as an interface reference, held by
// whoever keeps a copy and released with the last of them.

#include "platform/soap/type_info.h"
#include "platform/sys/exceptions.h"

#include <memory>
#include <string>
#include <string_view>

namespace kelda::soap {

class EXMLDocError : public Exception {
public:
  using Exception::Exception;
  const char* ClassName() const noexcept override { return "EXMLDocError"; }
};

class TXMLDocument {
public:
  TXMLDocument() = default;
  TXMLDocument(const TXMLDocument&) = delete;
  TXMLDocument& operator=(const TXMLDocument&) = delete;

  // Takes the text as the document once it proved well-formed; raises EXMLDocError and keeps the earlier
  // document otherwise.
  void LoadFromXML(std::string_view text);
  // The document's text as it was loaded; empty for a document never loaded.
  const std::string& XML() const { return text_; }
  // The qualified name of the document element ("xs:schema"); empty for a document never loaded.
  const std::string& DocumentElementName() const { return root_; }
  bool IsEmpty() const { return root_.empty(); }

private:
  std::string text_;
  std::string root_;
};

// The reference through which documents are held: shared by every holder.
using IXMLDocument = std::shared_ptr<TXMLDocument>;

// The runtime's type of a member or parameter that holds a whole document.
const TypeInfo& XMLDocumentType();

IXMLDocument NewXMLDocument();
// A new document holding the text; raises EXMLDocError when the text is not well-formed XML.
IXMLDocument LoadXMLData(std::string_view text);

} // namespace kelda::soap
