// A form file read for its data only, as the imports read it: parsed once and looked up where
// the parser left it, with no node tree built. It reads as TXmlDocument reads (the size limit,
// the byte-order mark, the code sets besides UTF-8, no DTD, the same failures and messages);
// names, attribute values and texts are UTF-8 views that live as long as the XmlFile.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "filing/xml_document.h"
#include "filing/xml_source.h"
#include "platform/xml/xml_parser.h"

namespace vemo {

class XmlFile {
public:
    // Parses the bytes; false with the failure when refused.
    bool read(std::string_view bytes);
    // Reads and parses a file; one larger than the size limit is refused unread.
    bool readFile(const std::string& path);

    // The first element of the name after `after` in document order (from the start without it).
    xml::Element find(std::string_view name, xml::Element after = {}) const { return parsed_.find(name, after); }
    // The text of the first element of the name; "" when there is none or it holds no text.
    std::string text(std::string_view name) const;

    int error() const { return failure_.error; }
    // Why reading failed, in the program's code page (CP852).
    std::string errorMsg() const { return xmlFailureMessage(failure_); }
    void setMaxBytes(size_t bytes) { maxBytes_ = bytes; }

private:
    xml::Document parsed_;
    XmlReadFailure failure_;
    size_t maxBytes_ = TXmlDocument::kDefaultMaxBytes;
};

}  // namespace vemo
