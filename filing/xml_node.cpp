// TXmlNode: the links of the tree, kept by link() and unlink() alone, and a destructor that
// frees a subtree of any depth without recursion.
#include "filing/xml_node.h"

#include "filing/xml_writer.h"

namespace vemo {

TXmlNode::TXmlNode(XmlKind k, std::string n, XmlAttributes a, std::optional<std::string> d)
    : kind(k), name(std::move(n)), attributes(std::move(a)), data(std::move(d)) {}

// Example: the child A has children B and C and a next sibling D. The list becomes A, B, C, D, and
// A is deleted with no children left, so each delete frees one node. The stack therefore stays
// flat for a tree of any depth.
TXmlNode::~TXmlNode() {
    // The children's subtrees are spliced into the list being freed, so that no node frees
    // its own children recursively.
    TXmlNode* n = child_;
    child_ = last_ = nullptr;
    while (n) {
        if (n->child_) {
            // The last child is linked to the spliced node's next sibling, which keeps the rest of
            // the list after the grandchildren.
            n->last_->next_ = n->next_;
            n->next_ = n->child_;
            n->child_ = n->last_ = nullptr;
        }
        TXmlNode* following = n->next_;
        n->next_ = nullptr;
        delete n;
        n = following;
    }
}

std::unique_ptr<TXmlNode> TXmlNode::clone() const {
    // Only kind, name, attributes, data and beginLine are copied; the copy's links are all null,
    // so it is in no tree.
    auto copy = std::make_unique<TXmlNode>(kind, name, attributes, data);
    copy->beginLine = beginLine;
    return copy;
}

std::unique_ptr<TXmlNode> TXmlNode::cloneTree() const {
    std::unique_ptr<TXmlNode> top = clone();
    // Walks the source in document order, mirroring each step in the copy.
    const TXmlNode* from = child_;
    TXmlNode* into = top.get();
    // into always stands at the copy of from's parent. Each addBelow therefore appends in source
    // order, and both pointers climb together.
    while (from) {
        TXmlNode* made = into->addBelow(from->clone());
        if (from->child_) {
            from = from->child_;
            into = made;
            continue;
        }
        while (from && !from->next_) {
            from = from->parent_;
            into = into->parent_;
            // Reaching this node again means its whole subtree has been copied.
            if (from == this) return top;
        }
        if (from == this || !from) break;
        from = from->next_;
    }
    return top;
}

std::unique_ptr<TXmlNode> TXmlNode::unlink() {
    // The siblings, or the parent's first and last child pointers at the ends, are relinked. The
    // returned pointer now owns the node, and the parent no longer frees it.
    if (!parent_) return nullptr;
    if (prev_) prev_->next_ = next_;
    else parent_->child_ = next_;
    if (next_) next_->prev_ = prev_;
    else parent_->last_ = prev_;
    parent_ = prev_ = next_ = nullptr;
    return std::unique_ptr<TXmlNode>(this);
}

TXmlNode* TXmlNode::link(std::unique_ptr<TXmlNode> node, TXmlNode* parent, TXmlNode* before, TXmlNode* after) {
    if (!node || !parent) return nullptr;
    // The unique_ptr that unlink() returns holds the same object that node holds. Releasing it
    // leaves node as the single owner, so the node is not freed twice.
    if (node->parent_) node->unlink().release();  // the caller's pointer already owned it
    // before and after must be adjacent children of parent, or null at the ends; no check is made.
    TXmlNode* n = node.release();
    n->parent_ = parent;
    n->prev_ = before;
    n->next_ = after;
    if (before) before->next_ = n;
    else parent->child_ = n;
    if (after) after->prev_ = n;
    else parent->last_ = n;
    return n;
}

TXmlNode* TXmlNode::insertBefore(std::unique_ptr<TXmlNode> node) { return link(std::move(node), parent_, prev_, this); }
TXmlNode* TXmlNode::insertAfter(std::unique_ptr<TXmlNode> node) { return link(std::move(node), parent_, this, next_); }
// With a null prev and the old first child as next, the node goes to the front; on a node without
// children it also becomes lastChild().
TXmlNode* TXmlNode::insertBelow(std::unique_ptr<TXmlNode> node) { return link(std::move(node), this, nullptr, child_); }
TXmlNode* TXmlNode::addBelow(std::unique_ptr<TXmlNode> node) { return link(std::move(node), this, last_, nullptr); }

TXmlNode* TXmlNode::addElement(std::string elementName, std::optional<std::string> text, XmlAttributes attrs) {
    return addBelow(std::make_unique<TXmlNode>(XmlKind::Element, std::move(elementName), std::move(attrs), std::move(text)));
}

TXmlNode* TXmlNode::nextInTree() const {
    if (child_) return child_;
    // The climb is not bounded by any top. Example: the last leaf of the last element of a
    // document yields nullptr only after reaching the document node.
    for (const TXmlNode* n = this; n; n = n->parent_)
        if (n->next_) return n->next_;
    return nullptr;
}

const std::string* TXmlNode::attribute(std::string_view attributeName) const {
    for (const auto& [key, value] : attributes)
        if (key == attributeName) return &value;
    return nullptr;
}

const std::string* TXmlNode::attribute(size_t position) const {
    // Positions count from 1: with two attributes only 1 and 2 give a value, and 0 gives nullptr.
    return position >= 1 && position <= attributes.size() ? &attributes[position - 1].second : nullptr;
}

void TXmlNode::setAttribute(std::string_view attributeName, std::string value) {
    // Only the first attribute with the name is changed; a new attribute is added after the
    // existing ones, which keeps their order.
    for (auto& [key, old] : attributes)
        if (key == attributeName) {
            old = std::move(value);
            return;
        }
    attributes.emplace_back(std::string(attributeName), std::move(value));
}

bool TXmlNode::setAttribute(size_t position, std::string value) {
    if (position < 1 || position > attributes.size()) return false;
    attributes[position - 1].second = std::move(value);
    return true;
}

std::vector<std::string> TXmlNode::keys() const {
    std::vector<std::string> out;
    for (const auto& a : attributes) out.push_back(a.first);
    return out;
}

std::vector<std::string> TXmlNode::values() const {
    std::vector<std::string> out;
    for (const auto& a : attributes) out.push_back(a.second);
    return out;
}

const std::pair<std::string, std::string>* TXmlNode::pair(size_t position) const {
    return position >= 1 && position <= attributes.size() ? &attributes[position - 1] : nullptr;
}

int TXmlNode::depth() const {
    int d = 0;
    // Counts ancestors by walking up, so each call costs the node's depth; a document's children
    // are at depth 1.
    for (const TXmlNode* n = parent_; n; n = n->parent_) ++d;
    return d;
}

std::optional<std::string> TXmlNode::path() const {
    if (kind == XmlKind::Document) return std::string();
    // A node without a name, such as a text or comment node built with the default name, has no
    // path.
    if (name.empty()) return std::nullopt;
    std::string p = "/" + name;
    for (const TXmlNode* n = parent_; n; n = n->parent_) {
        // Example: for document > a > b, b gives "/a/b". Any unnamed ancestor below the document
        // makes the whole path absent.
        if (n->kind == XmlKind::Document) break;  // the document adds nothing to its children's paths
        if (n->name.empty()) return std::nullopt;
        p.insert(0, "/" + n->name);
    }
    return p;
}

std::string TXmlNode::toString(int style) const {
    std::string out;
    // The node and its whole subtree are written into a fresh string in one walk.
    writeXmlTree(*this, style, out);
    return out;
}

}  // namespace vemo
