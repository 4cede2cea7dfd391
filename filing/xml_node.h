// One node of an XML document tree (TXmlNode) as the filing code builds and reads it: kind,
// name, attributes in the order they were set, source line, text data (absent differs from
// empty) and the links to siblings, parent and first child. A node owns its children; a node
// in no tree is owned by whoever holds its unique_ptr. Texts are UTF-8: the callers convert.
//
// Text output (toString) follows the conventions the filing formats rely on; see xml_writer.h
// for the styles.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vemo {

enum class XmlKind { Element = 0, Comment = 1, Instruction = 2, Directive = 3, Text = 4, CData = 5, Document = 6 };

using XmlAttributes = std::vector<std::pair<std::string, std::string>>;

class TXmlNode {
public:
    explicit TXmlNode(XmlKind kind = XmlKind::Element, std::string name = {}, XmlAttributes attributes = {},
                      std::optional<std::string> data = std::nullopt);
    ~TXmlNode();
    TXmlNode(const TXmlNode&) = delete;
    TXmlNode& operator=(const TXmlNode&) = delete;

    XmlKind kind;
    std::string name;
    XmlAttributes attributes;
    int beginLine = 0;
    std::optional<std::string> data;

    TXmlNode* next() const { return next_; }
    TXmlNode* prev() const { return prev_; }
    TXmlNode* parent() const { return parent_; }
    TXmlNode* child() const { return child_; }
    TXmlNode* lastChild() const { return last_; }

    // A copy of the node without links and children, or with its whole subtree.
    std::unique_ptr<TXmlNode> clone() const;
    std::unique_ptr<TXmlNode> cloneTree() const;
    // Takes the node out of its tree and hands over its ownership (nullptr for a node that
    // is in no tree: its owner keeps it).
    std::unique_ptr<TXmlNode> unlink();
    // Tree building. The sibling forms need a parent (nullptr when there is none, and the
    // node given is dropped); each returns the node now in the tree.
    TXmlNode* insertBefore(std::unique_ptr<TXmlNode> node);
    TXmlNode* insertAfter(std::unique_ptr<TXmlNode> node);
    TXmlNode* insertBelow(std::unique_ptr<TXmlNode> node);  // as first child
    TXmlNode* addBelow(std::unique_ptr<TXmlNode> node);     // as last child
    // The common case of building: a new element as last child.
    TXmlNode* addElement(std::string name, std::optional<std::string> data = std::nullopt, XmlAttributes attributes = {});

    // The next node in document order: first child, next sibling, or the next sibling of the
    // nearest ancestor that has one.
    TXmlNode* nextInTree() const;

    // Attributes by name or by 1-based position; nullptr when missing.
    const std::string* attribute(std::string_view attributeName) const;
    const std::string* attribute(size_t position) const;
    // By name: sets or adds. By position: changes an existing attribute only (false when
    // there is none at that position).
    void setAttribute(std::string_view attributeName, std::string value);
    bool setAttribute(size_t position, std::string value);
    size_t attribCount() const { return attributes.size(); }
    std::vector<std::string> keys() const;
    std::vector<std::string> values() const;
    const std::pair<std::string, std::string>* pair(size_t position) const;

    // 0 for a node without parent.
    int depth() const;
    // "" for a document node; nullopt for a node without name; "/name" for a node without
    // parent; else the parent's path, "/" and the name.
    std::optional<std::string> path() const;

    // The node and its subtree as text in the style's layout (see xml_writer.h).
    std::string toString(int style = 0) const;

private:
    TXmlNode* link(std::unique_ptr<TXmlNode> node, TXmlNode* parent, TXmlNode* before, TXmlNode* after);

    TXmlNode* next_ = nullptr;
    TXmlNode* prev_ = nullptr;
    TXmlNode* parent_ = nullptr;
    TXmlNode* child_ = nullptr;
    TXmlNode* last_ = nullptr;  // last child: adding below stays O(1) on long lists
};

}  // namespace vemo
