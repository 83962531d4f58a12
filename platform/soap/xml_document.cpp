#include "platform/soap/xml_document.h"

#include <expat.h>

#include <memory>
#include <type_traits>

namespace kelda::soap {

void TXMLDocument::LoadFromXML(std::string_view text) {
  const std::unique_ptr<std::remove_pointer_t<XML_Parser>, void (*)(XML_Parser)> parser(XML_ParserCreate("UTF-8"),
                                                                                        XML_ParserFree);
  std::string root;
  XML_SetUserData(parser.get(), &root);
  XML_SetStartElementHandler(parser.get(), [](void* data, const XML_Char* name, const XML_Char**) {
    auto& first = *static_cast<std::string*>(data);
    if (first.empty())
      first = name;
  });
  if (XML_Parse(parser.get(), text.data(), static_cast<int>(text.size()), 1) == XML_STATUS_ERROR)
    throw EXMLDocError("Documento XML inválido (linha " + std::to_string(XML_GetCurrentLineNumber(parser.get())) +
                       "): " + XML_ErrorString(XML_GetErrorCode(parser.get())));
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
