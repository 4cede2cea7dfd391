// What every reader of a form file does before and after parsing: the file read whole unless it
// is larger than the size limit, the byte-order mark kept apart, a document in another code set
// converted to UTF-8 (its declaration then says so), and the message of a failure.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vemo {

// Why reading failed: an error number of TXmlDocument::Error, the parser's or the system's words
// (UTF-8) and the line, when known.
struct XmlReadFailure {
    int error = 0;
    std::string detail;
    int line = 0;
};

// The file's bytes; nullopt with the failure when it cannot be read or is larger than maxBytes.
std::optional<std::string> readXmlBytes(const std::string& path, size_t maxBytes, XmlReadFailure* failure);

// The document's bytes as UTF-8 for the parser, without the byte-order mark (kept in *signature);
// a conversion is kept in *converted, which the view then shows. nullopt with the failure for a
// code set the program does not know.
std::optional<std::string_view> xmlUtf8Body(std::string_view bytes, std::string* signature, std::string* converted,
                                            XmlReadFailure* failure);

// The failure as the user reads it, in the program's code page (CP852); "" for none.
std::string xmlFailureMessage(const XmlReadFailure& failure);

}  // namespace vemo
