// The parser door over pugixml: in-place parse of a private copy, a check for DOCTYPE and
// depth, then one walk in document order that hands every node to the builder.
#include "platform/xml/xml_parser.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace vemo::xml {

// An element of a parsed document as the lookups read it: its name, and its text as the walk
// that indexed it met the pieces, so that reading a field's text asks the library nothing more.
struct IndexedElement {
    pugi::xml_node node;
    const char* name;  // the parser's terminated name: compared without measuring it first
    std::string_view text = {};  // the first text or CDATA child
    int textPieces = 0;          // how many there are: more than one are joined when read
};

namespace {

// The declaration, instructions and comments are kept; whitespace between elements is not.
// No DOCTYPE is ever processed: parse_doctype only makes it visible so that it is refused.
constexpr unsigned kParseFlags = pugi::parse_default | pugi::parse_comments | pugi::parse_pi |
                                 pugi::parse_declaration | pugi::parse_doctype;

// Lines of byte offsets, counted forward as the walk moves on in document order.
class LineCounter {
public:
    explicit LineCounter(std::string_view text) : text_(text) {}
    int at(size_t offset) {
        offset = std::min(offset, text_.size());
        if (offset < pos_) return line_;  // a string outside the buffer: keep the last line
        line_ += static_cast<int>(std::count(text_.begin() + static_cast<std::ptrdiff_t>(pos_),
                                             text_.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
        pos_ = offset;
        return line_;
    }

private:
    std::string_view text_;
    size_t pos_ = 0;
    int line_ = 1;
};

const char* describe(pugi::xml_parse_status status) {
    switch (status) {
        case pugi::status_out_of_memory: return "nincs elég memória a feldolgozásához";
        case pugi::status_unrecognized_tag: return "ismeretlen jelölés";
        case pugi::status_bad_pi: return "hibás feldolgozási utasítás vagy deklaráció";
        case pugi::status_bad_comment: return "hibás megjegyzés";
        case pugi::status_bad_cdata: return "hibás CDATA szakasz";
        case pugi::status_bad_doctype: return "hibás dokumentumtípus-deklaráció";
        case pugi::status_bad_pcdata: return "hibás szöveges tartalom";
        case pugi::status_bad_start_element: return "hibás nyitó elem";
        case pugi::status_bad_attribute: return "hibás attribútum";
        case pugi::status_bad_end_element: return "hibás záró elem";
        case pugi::status_end_element_mismatch: return "a záró elem nem illik a nyitó elemhez";
        case pugi::status_append_invalid_root: return "érvénytelen gyökérelem";
        case pugi::status_no_document_element: return "nincs benne egyetlen elem sem";
        default: return "nem értelmezhető";
    }
}

Kind kindOf(pugi::xml_node_type type) {
    switch (type) {
        case pugi::node_pcdata: return Kind::Text;
        case pugi::node_cdata: return Kind::CData;
        case pugi::node_comment: return Kind::Comment;
        case pugi::node_pi:
        case pugi::node_declaration: return Kind::Instruction;
        default: return Kind::Element;
    }
}

// The declaration keeps its pseudo-attributes as the instruction's text.
std::string declarationText(const pugi::xml_node& node) {
    std::string text;
    for (const pugi::xml_attribute& a : node.attributes()) {
        if (!text.empty()) text += ' ';
        text += a.name();
        text += "=\"";
        text += a.value();
        text += '"';
    }
    return text;
}

class Walk {
public:
    Walk(std::string_view original, const char* buffer, Builder& builder)
        : lines_(original), buffer_(buffer), size_(original.size()), builder_(builder) {}

    // The node's line from where its name or text lies in the parsed buffer.
    int lineOf(const char* where) {
        if (where < buffer_ || where >= buffer_ + size_) return lines_.at(0);
        // The name follows "<" (or "<?"); its line is the line of the tag.
        return lines_.at(static_cast<size_t>(where - buffer_));
    }

    void node(const pugi::xml_node& n) {
        const pugi::xml_node_type type = n.type();
        const Kind kind = kindOf(type);
        Attributes attributes;
        std::string data;
        std::string_view name;
        int line;
        if (type == pugi::node_declaration) {
            name = "xml";
            data = declarationText(n);
            line = lineOf(n.name());
        } else if (kind == Kind::Element || kind == Kind::Instruction) {
            name = n.name();
            line = lineOf(n.name());
            if (kind == Kind::Instruction) data = n.value();
            for (const pugi::xml_attribute& a : n.attributes()) attributes.emplace_back(a.name(), a.value());
        } else {
            data = n.value();
            line = lineOf(n.value());
        }
        builder_.open(kind, name, std::move(attributes), data, line);
    }

    void run(const pugi::xml_document& doc) {
        // Iterative, so that no document can exhaust the stack.
        pugi::xml_node n = doc.first_child();
        while (n) {
            node(n);
            if (n.type() == pugi::node_element && n.first_child()) {
                n = n.first_child();
                continue;
            }
            if (n.type() == pugi::node_element) builder_.close();
            while (n && !n.next_sibling()) {
                n = n.parent();
                if (!n || n.type() == pugi::node_document) return;
                builder_.close();
            }
            n = n.next_sibling();
        }
    }

private:
    LineCounter lines_;
    const char* buffer_;
    size_t size_;
    Builder& builder_;
};

// A DOCTYPE can stand only among the document's own children: the library refuses one inside
// an element as malformed. Where it stands when there is one.
std::optional<size_t> xmlDoctypeAt(const pugi::xml_document& doc, const char* buffer) {
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_doctype) return n.value() >= buffer ? static_cast<size_t>(n.value() - buffer) : 0;
    return std::nullopt;
}

// Whether a terminated name is the wanted one, compared byte by byte: the names looked up are
// short, and most of those met are the wanted one.
bool sameXmlName(const char* name, std::string_view wanted) {
    size_t i = 0;
    for (; i < wanted.size(); ++i)
        if (name[i] != wanted[i]) return false;
    return name[i] == '\0';
}

// One pass of the library's own traversal over the tree: whether it nests deeper than the
// limit, and (when asked) its elements in document order with their names and texts, for
// lookups.
class XmlShapeWalker : public pugi::xml_tree_walker {
public:
    explicit XmlShapeWalker(std::vector<IndexedElement>* elements) : elements_(elements) {}
    bool for_each(pugi::xml_node& n) override {
        const pugi::xml_node_type type = n.type();
        if (type == pugi::node_element) return element(n);
        if (elements_ && (type == pugi::node_pcdata || type == pugi::node_cdata)) textPiece(n);
        return true;
    }
    bool tooDeep = false;

private:
    // depth() is 0 for the document's children: a node deeper than the limit is refused. Only
    // elements have children, so such a node is the child of an element at the limit, which
    // the walk meets first.
    bool element(pugi::xml_node& n) {
        const int level = depth();
        if (level >= kMaxDepth && n.first_child()) {
            tooDeep = true;
            return false;
        }
        if (elements_) {
            openAt_[static_cast<size_t>(level)] = elements_->size();
            elements_->push_back({n, n.name()});
        }
        return true;
    }
    // A text belongs to the element met last one level above it: the walk goes in document
    // order. Texts never stand at the document's own level.
    void textPiece(pugi::xml_node& n) {
        const int level = depth();
        if (level == 0) return;
        IndexedElement& owner = (*elements_)[openAt_[static_cast<size_t>(level - 1)]];
        if (owner.textPieces++ == 0) owner.text = n.value();
    }

    std::vector<IndexedElement>* elements_;
    // By depth: the index of the element the walk last met there. An element at the limit has
    // no children, so none deeper is ever asked for.
    std::array<size_t, kMaxDepth + 1> openAt_{};
};

// The library's verdict on the bytes parsed into doc, then the refusals of our own: a DOCTYPE
// and nesting deeper than the limit.
// The line of a fault is told from the bytes as they were before the parse (unparsed); 0 when
// they are gone, parsed in place.
Outcome checked(const pugi::xml_parse_result& result, pugi::xml_document& doc, const char* buffer, size_t size,
                const std::string_view* unparsed, std::vector<IndexedElement>* elements) {
    Outcome out;
    LineCounter lines(unparsed ? *unparsed : std::string_view());
    const auto lineAt = [&](size_t offset) { return unparsed ? lines.at(offset) : 0; };
    if (!result) {
        out.status = result.status == pugi::status_no_document_element ? Status::NoDocumentElement : Status::Malformed;
        out.parserCode = static_cast<int>(result.status);
        out.offset = result.offset > 0 ? static_cast<size_t>(result.offset) : 0;
        out.line = lineAt(out.offset);
        out.detail = describe(result.status);
        return out;
    }
    if (const std::optional<size_t> at = xmlDoctypeAt(doc, buffer)) {
        out.status = Status::DoctypeRefused;
        out.offset = *at;
        out.line = lineAt(out.offset);
        out.detail = "dokumentumtípus-deklarációt (DTD) tartalmaz, amelyet a program biztonsági okból nem dolgoz fel";
        return out;
    }
    // Room for the elements of a form file (a field line is some dozens of bytes) at once.
    if (elements) elements->reserve(size / 32);
    XmlShapeWalker shape(elements);
    doc.traverse(shape);
    if (shape.tooDeep) {
        out.status = Status::TooDeep;
        out.detail = "elemei túl mélyen egymásba ágyazottak";
        return out;
    }
    if (!doc.document_element()) {
        out.status = Status::NoDocumentElement;
        out.detail = describe(pugi::status_no_document_element);
    }
    return out;
}

// A private, terminated copy of the bytes: pugixml parses in place, cutting names and texts
// out of it, which lets a walk tell each node's line from where its name lies.
std::unique_ptr<char[]> parseBuffer(std::string_view utf8) {
    std::unique_ptr<char[]> buffer(new char[utf8.size() + 1]);
    std::memcpy(buffer.get(), utf8.data(), utf8.size());
    buffer[utf8.size()] = '\0';
    return buffer;
}

const IndexedElement& entryOf(const void* entry) { return *static_cast<const IndexedElement*>(entry); }

}  // namespace

Outcome parse(std::string_view utf8, Builder& builder) {
    std::unique_ptr<char[]> buffer = parseBuffer(utf8);
    pugi::xml_document doc;
    const Outcome out =
        checked(doc.load_buffer_inplace(buffer.get(), utf8.size(), kParseFlags, pugi::encoding_utf8), doc, buffer.get(),
                utf8.size(), &utf8, nullptr);
    if (out.ok()) Walk(utf8, buffer.get(), builder).run(doc);
    return out;
}

// None (a default Element) has no name, attributes or text.
std::string_view Element::name() const { return entry_ ? entryOf(entry_).name : ""; }

// The lookups below run for every field of a file and every call goes into the library: a
// missing attribute is told by its empty name, not by a call of its own.
std::optional<std::string_view> Element::attribute(std::string_view attributeName) const {
    if (!entry_) return std::nullopt;
    for (pugi::xml_attribute a = entryOf(entry_).node.first_attribute();; a = a.next_attribute()) {
        const char* name = a.name();
        if (*name == '\0') return std::nullopt;
        if (sameXmlName(name, attributeName)) return std::string_view(a.value());
    }
}

std::optional<std::string_view> Element::text(std::string& scratch) const {
    if (!entry_) return std::nullopt;
    const IndexedElement& e = entryOf(entry_);
    if (e.textPieces == 0) return std::nullopt;
    if (e.textPieces == 1) return e.text;
    // Several pieces are joined, as a reader of the element's text expects.
    scratch.clear();
    pugi::xml_node_type type;
    for (pugi::xml_node n = e.node.first_child(); (type = n.type()) != pugi::node_null; n = n.next_sibling())
        if (type == pugi::node_pcdata || type == pugi::node_cdata) scratch += n.value();
    return std::string_view(scratch);
}

struct Document::State {
    std::string text;  // the bytes parsed, cut up by the parser where they lie
    pugi::xml_document doc;
    std::vector<IndexedElement> elements;  // document order
};

Document::Document() : state_(std::make_unique<State>()) {}
Document::~Document() = default;
Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;

Outcome Document::parse(std::string_view utf8) { return parseKept(std::string(utf8), 0, &utf8); }

Outcome Document::parseInPlace(std::string bytes, size_t from) { return parseKept(std::move(bytes), from, nullptr); }

Outcome Document::parseKept(std::string bytes, size_t from, const std::string_view* unparsed) {
    state_ = std::make_unique<State>();
    state_->text = std::move(bytes);
    char* body = state_->text.data() + from;
    const size_t size = state_->text.size() - from;
    const Outcome out = checked(state_->doc.load_buffer_inplace(body, size, kParseFlags, pugi::encoding_utf8), state_->doc,
                                body, size, unparsed, &state_->elements);
    if (!out.ok()) state_ = std::make_unique<State>();
    return out;
}

Element Document::find(std::string_view elementName, Element after) const {
    if (!state_) return {};
    const std::vector<IndexedElement>& elements = state_->elements;
    for (size_t i = after ? after.index_ + 1 : 0; i < elements.size(); ++i)
        if (sameXmlName(elements[i].name, elementName)) return Element(&elements[i], i);
    return {};
}

}  // namespace vemo::xml
