// TXmlDocument: reading through the platform parser into TXmlNode trees, the declaration and
// the byte-order mark, writing through a staged file, and the searches of the document's
// iterator.
#include "filing/xml_document.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "filing/xml_source.h"
#include "platform/sys/staged_file.h"
#include "platform/term/utf8.h"
#include "platform/xml/xml_parser.h"

namespace vemo {
namespace {

// Builds the node tree under the root from the parser's walk. Text and CDATA inside an element
// become the element's data; the element keeps no text nodes.
class TreeBuilder : public xml::Builder {
public:
    explicit TreeBuilder(TXmlNode& root) : at_(&root) {}
    void open(xml::Kind kind, std::string_view name, xml::Attributes&& attributes, std::string_view data,
              int line) override {
        if ((kind == xml::Kind::Text || kind == xml::Kind::CData) && at_->kind == XmlKind::Element) {
            if (at_->data) at_->data->append(data);
            else at_->data.emplace(data);
            return;
        }
        auto node = std::make_unique<TXmlNode>(static_cast<XmlKind>(kind), std::string(name), std::move(attributes),
                                               kind == xml::Kind::Element ? std::nullopt
                                                                          : std::optional<std::string>(data));
        node->beginLine = line;
        ++count;
        TXmlNode* added = at_->addBelow(std::move(node));
        if (kind == xml::Kind::Element) at_ = added;
    }
    void close() override { at_ = at_->parent(); }

    int count = 0;

private:
    TXmlNode* at_;
};

// The part of a path after its last separator, without its last extension.
std::string lastComponent(std::string_view path) {
    const size_t slash = path.find_last_of("/\\");
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (const size_t dot = name.rfind('.'); dot != std::string_view::npos) name = name.substr(0, dot);
    return std::string(name);
}

}  // namespace

TXmlDocument::TXmlDocument(int style) : style_(style), header_(kDefaultHeader) { resetRoot(); }

void TXmlDocument::resetRoot() {
    root_ = std::make_unique<TXmlNode>(XmlKind::Document);
    iterator_ = std::make_unique<TXmlIterator>(root_.get());
    nodeCount_ = 0;
}

TXmlDocument TXmlDocument::fromText(std::string_view text, int style, size_t maxBytes) {
    TXmlDocument doc(style);
    doc.maxBytes_ = maxBytes;
    const size_t start = text.find("<?xml");
    if (start == std::string_view::npos) {
        doc.readFile(std::string(text));
        return doc;
    }
    const size_t end = text.find("?>", start);
    if (end == std::string_view::npos) {
        doc.fail(kParserBase + static_cast<int>(xml::Status::Malformed), "hibás deklaráció");
        return doc;
    }
    doc.header_ = std::string(text.substr(start, end + 2 - start));
    std::string rest = std::string(text.substr(0, start)) + std::string(text.substr(end + 2));
    if (rest.find_first_not_of(" \t\r\n") != std::string::npos) doc.read(rest);
    return doc;
}

TXmlDocument TXmlDocument::fromNode(std::unique_ptr<TXmlNode> root, int style) {
    TXmlDocument doc(style);
    if (!root) {
        doc.fail(kWrongSource);
        return doc;
    }
    doc.root_ = std::move(root);
    doc.iterator_ = std::make_unique<TXmlIterator>(doc.root_.get());
    return doc;
}

void TXmlDocument::fail(int error, std::string detail, int line) {
    status_ = kFailed;
    error_ = error;
    detail_ = std::move(detail);
    if (line > 0) line_ = line;
}

bool TXmlDocument::read(std::string_view bytes) {
    resetRoot();
    status_ = kGood;
    error_ = kNoError;
    detail_.clear();
    std::string converted;
    XmlReadFailure failure;
    const std::optional<std::string_view> body = xmlUtf8Body(bytes, &signature_, &converted, &failure);
    if (!body) {
        fail(failure.error, std::move(failure.detail));
        return false;
    }
    TreeBuilder builder(*root_);
    const xml::Outcome outcome = xml::parse(*body, builder);
    if (!outcome.ok()) {
        resetRoot();
        fail(kParserBase + static_cast<int>(outcome.status), outcome.detail, outcome.line);
        return false;
    }
    nodeCount_ = builder.count;
    return true;
}

bool TXmlDocument::readFile(const std::string& path) {
    XmlReadFailure failure;
    const std::optional<std::string> bytes = readXmlBytes(path, maxBytes_, &failure);
    if (!bytes) {
        resetRoot();
        fail(failure.error, std::move(failure.detail));
        return false;
    }
    return read(*bytes);
}

std::string TXmlDocument::text(int style, bool withHeader, const XmlChildLines* lines) const {
    std::string out;
    const TXmlNode* first = root_->child();
    const bool ownDeclaration = first && first->kind == XmlKind::Instruction && first->name == "xml";
    if (withHeader && !ownDeclaration) {
        out += header_;
        out += xmlLineBreak(style);
    }
    writeXmlTree(*root_, style, out, lines);
    return out;
}

bool TXmlDocument::write(sys::StagedFile& file, int style, const XmlChildLines* lines) {
    if (status_ != kGood || !file.isOpen()) return false;
    if (style < 0) style = style_ ? style_ : 1;
    if (!file.write(signature_) || !file.write(text(style, true, lines))) {
        fail(kFileError, "nem írható");
        return false;
    }
    return true;
}

bool TXmlDocument::write(const std::string& fileName, int style, const XmlChildLines* lines) {
    std::string name = fileName;
    name.erase(0, name.find_first_not_of(' '));
    name.erase(name.find_last_not_of(' ') + 1);
    if (name.empty() || status_ != kGood) return false;
    if (name.find('.') == std::string::npos) name += ".xml";
    sys::StagedFile file;
    int err = 0;
    if (!file.open(name, &err) || !write(file, style, lines) || !file.commit()) {
        file.abandon();
        fail(kFileError, "nem írható");
        return false;
    }
    return true;
}

std::optional<std::string> TXmlDocument::toString(int style, const XmlChildLines* lines) const {
    if (status_ != kGood) return std::nullopt;
    if (style < 0) style = style_;
    return text(style, (style & kXmlNoHeader) == 0, lines);
}

TXmlNode* TXmlDocument::findFirst(XmlCriteria criteria) {
    if (status_ != kGood) return nullptr;
    iterator_->setMode(TXmlIterator::Mode::Scan);
    return iterator_->find(std::move(criteria));
}

TXmlNode* TXmlDocument::findFirstRegex(XmlCriteria criteria) {
    if (status_ != kGood) return nullptr;
    iterator_->setMode(TXmlIterator::Mode::Regex);
    return iterator_->find(std::move(criteria));
}

TXmlNode* TXmlDocument::findNext() { return status_ == kGood ? iterator_->findNext() : nullptr; }
TXmlNode* TXmlDocument::next() { return status_ == kGood ? iterator_->next() : nullptr; }
TXmlNode* TXmlDocument::curNode() const { return status_ == kGood ? iterator_->node() : nullptr; }

TXmlDocument TXmlDocument::getContext() const {
    const TXmlNode* current = curNode();
    return current ? fromNode(current->cloneTree(), style_) : TXmlDocument(style_);
}

TXmlNode* TXmlDocument::findPath(std::string_view path) {
    for (TXmlNode* n = findFirst(lastComponent(path)); n; n = findNext()) {
        const std::optional<std::string> own = n->path();
        if (own && own->ends_with(path)) return n;
    }
    return nullptr;
}

std::string TXmlDocument::findPathValue(std::string_view path, const std::string& dflt) {
    const TXmlNode* n = findPath(path);
    return n && n->data ? *n->data : dflt;
}

double TXmlDocument::findPathValueNum(std::string_view path, double dflt) {
    const TXmlNode* n = findPath(path);
    if (!n || !n->data) return dflt;
    const char* begin = n->data->c_str();
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    return end == begin ? dflt : value;
}

std::string TXmlDocument::errorMsg() const { return xmlFailureMessage({error_, detail_, line_}); }

}  // namespace vemo
