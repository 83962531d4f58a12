/*
 * Checks text for well-formedness with expat, recording the name of its first element, and hands
 * documents out as shared pointers.
 */
#include "platform/soap/xml_document.h"

#include "platform/sys/expat_library.h"

#include <memory>
#include <type_traits>

namespace kelda::soap {

void TXMLDocument::LoadFromXML(std::string_view text) {
  const auto& expat = sys::Expat();
  // The unique_ptr frees the parser through ParserFree on every exit, including the throw below.
  const std::unique_ptr<std::remove_pointer_t<XML_Parser>, void (*)(XML_Parser)> parser(expat.ParserCreate(nullptr),
                                                                                        expat.ParserFree);
  std::string root;
  expat.SetUserData(parser.get(), &root);
  // The lambda captures nothing, so it converts to the plain function pointer the handler needs.
  // The empty check keeps only the document element and ignores nested ones.
  expat.SetStartElementHandler(parser.get(), [](void* data, const XML_Char* name, const XML_Char**) {
    auto& first = *static_cast<std::string*>(data);
    if (first.empty())
      first = name;
  });
  // The final-chunk flag of 1 marks this as the whole input, so text that ends early is reported
  // as an error here.
  if (expat.Parse(parser.get(), text.data(), static_cast<int>(text.size()), 1) == XML_STATUS_ERROR)
    throw EXMLDocError("Documento XML inválido (linha " + std::to_string(expat.GetCurrentLineNumber(parser.get())) +
                       "): " + expat.ErrorString(expat.GetErrorCode(parser.get())));
  text_ = text;
  root_ = std::move(root);
}

const TypeInfo& XMLDocumentType() {
  static constexpr TypeInfo info{TypeKind::XmlDocument, "IXMLDocument"};
  return info;
}

IXMLDocument NewXMLDocument() {
  return std::make_shared<TXMLDocument>();
}

IXMLDocument LoadXMLData(std::string_view text) {
  IXMLDocument document = NewXMLDocument();
  document->LoadFromXML(text);
  return document;
}

} // namespace kelda::soap
