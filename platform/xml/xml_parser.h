// The one door to the XML parser (pugixml). A document's bytes are parsed and handed to a
// builder node by node in document order, so the object model above keeps no trace of the
// library. What the parser refuses is an answer (status, byte offset, line), never an
// exception. The parser never reads a DTD and never expands an entity beyond the five
// predefined ones and character references: a document with a DOCTYPE declaration is
// refused outright, which rules out entity bombs and external entities alike.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vemo::xml {

// Node kinds as the object model numbers them.
enum class Kind { Element = 0, Comment = 1, Instruction = 2, Directive = 3, Text = 4, CData = 5 };

using Attributes = std::vector<std::pair<std::string, std::string>>;

// Receives the parsed tree: open() for every node, close() when an element's children end.
// Texts are UTF-8 as the document holds them, entities resolved.
class Builder {
public:
    virtual ~Builder() = default;
    // name: element or instruction name ("xml" for the declaration); data: the text of a
    // text, comment, CDATA or instruction node (the declaration's attributes as one text).
    virtual void open(Kind kind, std::string_view name, Attributes&& attributes, std::string_view data, int line) = 0;
    virtual void close() = 0;
};

enum class Status {
    Ok = 0,
    Malformed,          // not well-formed (the detail names what the parser met)
    DoctypeRefused,     // a DOCTYPE declaration (DTD, entities): never processed
    TooDeep,            // elements nested beyond the limit
    NoDocumentElement,  // no element at all
};

struct Outcome {
    Status status = Status::Ok;
    int parserCode = 0;  // the library's own status number (0 when it parsed)
    size_t offset = 0;   // byte offset of the fault
    int line = 0;        // 1-based line of the fault
    std::string detail;  // Hungarian description of the fault, CP852-free plain ASCII/UTF-8
    bool ok() const { return status == Status::Ok; }
};

// Nesting that deep is no form and only costs memory and time.
constexpr int kMaxDepth = 256;

// Parses UTF-8 bytes (a UTF-8 byte-order mark is skipped by the caller) into the builder.
// Nothing reaches the builder unless the whole document parsed.
Outcome parse(std::string_view utf8, Builder& builder);

// An element of a parsed Document, read where the parser left it: names, attribute values and
// texts are views that live as long as the document. A default Element is none.
class Element {
public:
    Element() = default;
    explicit operator bool() const { return entry_ != nullptr; }
    std::string_view name() const;
    // The attribute's value; nullopt when the element has no such attribute.
    std::optional<std::string_view> attribute(std::string_view attributeName) const;
    // The element's text and CDATA children, entities resolved; nullopt when it has none.
    // Several pieces are joined into scratch, which the view then shows.
    std::optional<std::string_view> text(std::string& scratch) const;

private:
    friend class Document;
    Element(const void* entry, size_t index) : entry_(entry), index_(index) {}
    const void* entry_ = nullptr;  // the document's index entry of the element
    size_t index_ = 0;             // its place among the document's elements
};

// A document parsed once and kept in the parser's own tree, for readers that only look
// things up: no copy of the tree is made. Refuses what parse() refuses.
class Document {
public:
    Document();
    ~Document();
    Document(Document&&) noexcept;
    Document& operator=(Document&&) noexcept;

    // Parses a copy of the bytes, which the document keeps; an empty document when refused.
    Outcome parse(std::string_view utf8);
    // Parses the bytes from `from` on where they lie, keeping them: no copy is made. The parser
    // cuts them up as it goes, so the line of a fault is not told (0): a reader that shows it
    // parses a copy of the bytes instead.
    Outcome parseInPlace(std::string bytes, size_t from);
    // The first element of the name in document order after `after` (from the start without it).
    Element find(std::string_view elementName, Element after = {}) const;

private:
    struct State;
    Outcome parseKept(std::string bytes, size_t from, const std::string_view* unparsed);
    std::unique_ptr<State> state_;
};

}  // namespace vemo::xml
