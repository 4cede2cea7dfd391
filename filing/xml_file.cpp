// XmlFile: the shared reading steps, then the platform parser's document kept as it parsed.
#include "filing/xml_file.h"

namespace vemo {

bool XmlFile::read(std::string_view bytes) {
    failure_ = {};
    parsed_ = xml::Document();
    std::string signature, converted;
    const std::optional<std::string_view> body = xmlUtf8Body(bytes, &signature, &converted, &failure_);
    if (!body) return false;
    const xml::Outcome outcome = parsed_.parse(*body);
    if (outcome.ok()) return true;
    failure_ = {TXmlDocument::kParserBase + static_cast<int>(outcome.status), outcome.detail, outcome.line};
    return false;
}

bool XmlFile::readFile(const std::string& path) {
    failure_ = {};
    parsed_ = xml::Document();
    std::optional<std::string> bytes = readXmlBytes(path, maxBytes_, &failure_);
    if (!bytes) return false;
    std::string signature, converted;
    const std::optional<std::string_view> body = xmlUtf8Body(*bytes, &signature, &converted, &failure_);
    if (!body) return false;
    // The bytes read (or their conversion, which is never empty: it holds the declaration) are
    // parsed where they lie, without a copy.
    std::string& text = converted.empty() ? *bytes : converted;
    const size_t from = static_cast<size_t>(body->data() - text.data());
    if (parsed_.parseInPlace(std::move(text), from).ok()) return true;
    // Refused: the file is read again and parsed from a copy, which keeps the bytes to tell the
    // line of the fault by.
    bytes = readXmlBytes(path, maxBytes_, &failure_);
    return bytes && read(*bytes);
}

std::string XmlFile::text(std::string_view name) const {
    std::string scratch;
    const xml::Element e = find(name);
    const std::optional<std::string_view> t = e ? e.text(scratch) : std::nullopt;
    return t ? std::string(*t) : std::string();
}

}  // namespace vemo
