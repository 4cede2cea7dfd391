// Reading a form file's bytes, their code set and the words of a failure, shared by the node
// tree (TXmlDocument) and the data-only reading of the imports (XmlFile).
#include "filing/xml_source.h"

#include <cctype>

#include "filing/xml_document.h"
#include "foundation/ticonv.h"
#include "platform/sys/file.h"
#include "platform/term/utf8.h"

namespace vemo {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Where the value of the declaration's encoding stands (offset and length); nullopt when the
// text has no declaration or the declaration names none.
std::optional<std::pair<size_t, size_t>> declaredEncoding(std::string_view text) {
    if (!text.starts_with("<?xml")) return std::nullopt;
    const size_t end = text.find("?>");
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view declaration = text.substr(0, end);
    const size_t key = declaration.find("encoding");
    if (key == std::string_view::npos) return std::nullopt;
    const size_t quote = declaration.find_first_of("\"'", key);
    if (quote == std::string_view::npos) return std::nullopt;
    const size_t close = declaration.find(declaration[quote], quote + 1);
    if (close == std::string_view::npos) return std::nullopt;
    return std::pair{quote + 1, close - quote - 1};
}

// The code sets a form file may come in besides UTF-8 (the form-filling program itself saves
// ISO-8859-2), by the names a declaration gives them.
const char* iconvName(const std::string& declared) {
    if (declared == "iso-8859-2" || declared == "iso8859-2" || declared == "latin2") return "iso-8859-2";
    if (declared == "windows-1250" || declared == "cp1250") return "cp1250";
    if (declared == "iso-8859-1" || declared == "iso8859-1" || declared == "latin1") return "iso-8859-1";
    return nullptr;
}

}  // namespace

std::optional<std::string> readXmlBytes(const std::string& path, size_t maxBytes, XmlReadFailure* failure) {
    int err = 0;
    sys::File file = sys::File::open(path, sys::Access::Read, sys::Create::No, &err);
    if (!file.isOpen()) {
        *failure = {TXmlDocument::kFileError, "nem nyitható meg", 0};
        return std::nullopt;
    }
    const uint64_t size = file.size();
    if (size > maxBytes) {
        *failure = {TXmlDocument::kTooLarge,
                    "mérete (" + std::to_string(size / (1024 * 1024)) + " MB) meghaladja a beállított " +
                        std::to_string(maxBytes / (1024 * 1024)) + " MB-os korlátot",
                    0};
        return std::nullopt;
    }
    std::string bytes(static_cast<size_t>(size), '\0');
    bytes.resize(file.readAt(0, bytes.data(), bytes.size()));
    return bytes;
}

std::optional<std::string_view> xmlUtf8Body(std::string_view bytes, std::string* signature, std::string* converted,
                                            XmlReadFailure* failure) {
    signature->clear();
    if (bytes.starts_with(kByteOrderMark)) {
        *signature = kByteOrderMark;
        bytes.remove_prefix(kByteOrderMark.size());
    }
    const auto at = declaredEncoding(bytes);
    if (!at) return bytes;
    const std::string declared = lowered(bytes.substr(at->first, at->second));
    if (declared == "utf-8" || declared == "utf8") return bytes;
    const char* from = iconvName(declared);
    if (!from) {
        *failure = {TXmlDocument::kUnknownEncoding, "ismeretlen kódolású (" + std::string(bytes.substr(at->first, at->second)) + ")", 0};
        return std::nullopt;
    }
    // The text parsed is UTF-8 and its declaration says so.
    *converted = TIconv("utf-8", from).convert(bytes);
    const auto again = declaredEncoding(*converted);
    converted->replace(again->first, again->second, "UTF-8");
    return std::string_view(*converted);
}

std::string xmlFailureMessage(const XmlReadFailure& failure) {
    if (failure.error == TXmlDocument::kNoError) return {};
    if (failure.error == TXmlDocument::kWrongSource) return term::cp852("Az XML dokumentum forrása nem értelmezhető.");
    std::string text = "Az XML fájl ";
    if (failure.error == TXmlDocument::kFileError) text += failure.detail;
    else text += "nem olvasható: " + (failure.detail.empty() ? std::string("nem értelmezhető") : failure.detail);
    if (failure.error >= TXmlDocument::kParserBase && failure.line > 0) text += " (" + std::to_string(failure.line) + ". sor)";
    return term::cp852(text + ".");
}

}  // namespace vemo
