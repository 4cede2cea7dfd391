// An XML document (TXmlDocument): the invisible root node, the declaration written before the
// tree, the byte-order mark read, the parse status, reading, writing and searching. Parsing is
// the platform parser's (platform/xml): no DTD, no external entity, and a file larger than the
// size limit is refused before it is read. Texts are UTF-8; a document that declares
// ISO-8859-2, ISO-8859-1 or Windows-1250 is converted to UTF-8 when it is read.
//
// How the filing code uses it: build with the format's declaration (fromText), addElement
// below the root and down the containers, write with style 1 (a staged file: the target
// appears only when written whole); read with readFile, then findFirst("mezo") and findNext.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "filing/xml_iterator.h"
#include "filing/xml_node.h"
#include "filing/xml_writer.h"

namespace vemo {

namespace sys {
class StagedFile;
}

class TXmlDocument {
public:
    enum Status { kFailed = 0, kGood = 1, kUnreadable = 5 };
    // Error numbers besides the parser's (kParserBase + its status).
    enum Error {
        kNoError = 0,
        kFileError = 1,       // cannot be opened, read or written
        kWrongSource = 13,
        kTooLarge = 20,       // larger than the size limit
        kUnknownEncoding = 21,
        kParserBase = 100,
    };
    static constexpr std::string_view kDefaultHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    static constexpr size_t kDefaultMaxBytes = 64u * 1024 * 1024;

    // An empty document with the default declaration.
    explicit TXmlDocument(int style = 0);
    TXmlDocument(TXmlDocument&&) noexcept = default;
    TXmlDocument& operator=(TXmlDocument&&) noexcept = default;

    // A text holding "<?xml": the first "<?xml ... ?>" becomes the header, written exactly as
    // given, and the rest is parsed (nothing left: an empty document). Any other text names a
    // file, which is read.
    static TXmlDocument fromText(std::string_view text, int style = 0, size_t maxBytes = kDefaultMaxBytes);
    // The node becomes the root.
    static TXmlDocument fromNode(std::unique_ptr<TXmlNode> root, int style = 0);

    // Parses the text (a UTF-8 byte-order mark is kept as the signature) into the root.
    bool read(std::string_view bytes);
    // Reads and parses a file; one larger than maxBytes() is refused unread.
    bool readFile(const std::string& path);

    // Writes signature, header (unless the tree starts with its own "xml" instruction) and
    // tree. A file name without "." gets ".xml"; the file appears only when written whole.
    // style < 0: the document's style, else 1. False when refused or not written (status 0,
    // error kFileError then).
    // lines: children of one element written by their owner (see xml_writer.h).
    bool write(const std::string& fileName, int style = -1, const XmlChildLines* lines = nullptr);
    bool write(sys::StagedFile& file, int style = -1, const XmlChildLines* lines = nullptr);
    // Header (unless kXmlNoHeader) and tree; nullopt unless the status is good. style < 0:
    // the document's style.
    std::optional<std::string> toString(int style = -1, const XmlChildLines* lines = nullptr) const;

    // Searches from the root; each gives nullptr unless the status is good.
    TXmlNode* findFirst(XmlCriteria criteria);
    TXmlNode* findFirst(std::string name) { return findFirst(XmlCriteria{std::move(name), {}, {}, {}}); }
    TXmlNode* findFirstRegex(XmlCriteria criteria);
    TXmlNode* findNext();
    TXmlNode* next();
    TXmlNode* curNode() const;
    // A document over a copy of the current node's subtree.
    TXmlDocument getContext() const;
    // The node whose path ends with the given path; its data, or the default; its data read
    // as a number, or the default.
    TXmlNode* findPath(std::string_view path);
    std::string findPathValue(std::string_view path, const std::string& dflt = {});
    double findPathValueNum(std::string_view path, double dflt = 0);

    // Why the last operation failed, in the program's code page (CP852).
    std::string errorMsg() const;

    TXmlNode& root() { return *root_; }
    const TXmlNode& root() const { return *root_; }
    int status() const { return status_; }
    int error() const { return error_; }
    int line() const { return line_; }
    int nodeCount() const { return nodeCount_; }
    const std::string& signature() const { return signature_; }
    const std::string& header() const { return header_; }
    int style() const { return style_; }
    size_t maxBytes() const { return maxBytes_; }
    void setMaxBytes(size_t bytes) { maxBytes_ = bytes; }

private:
    void fail(int error, std::string detail = {}, int line = 0);
    void resetRoot();
    std::string text(int style, bool withHeader, const XmlChildLines* lines) const;

    std::unique_ptr<TXmlNode> root_;
    int status_ = kGood;
    int error_ = kNoError;
    int line_ = 1;
    int nodeCount_ = 0;
    std::string signature_;
    int style_ = 0;
    std::unique_ptr<TXmlIterator> iterator_;
    std::string header_;
    std::string detail_;  // the parser's or the system's words for the failure (UTF-8)
    size_t maxBytes_ = kDefaultMaxBytes;
};

}  // namespace vemo
