// TXmlIterator: the walk by nextInTree bounded by the top node's depth, and the criteria test.
#include "filing/xml_iterator.h"

#include "filing/xml_node.h"

namespace vemo {
namespace {

// A criterion as a compiled expression (whole: anchored at both ends); a pattern that does
// not compile matches nothing.
std::shared_ptr<Regex> compiled(const std::optional<std::string>& pattern, bool whole) {
    // Without the criterion no expression is made. For a whole match the pattern is wrapped in a
    // non-capturing group, so "a|b" is anchored as one unit and does not become "\Aa" or "b\z".
    if (!pattern) return nullptr;
    return Regex::compile(whole ? "\\A(?:" + *pattern + ")\\z" : *pattern, true, false);
}

}  // namespace

// The top's depth is computed once here and reused by step() for every node walked; a null top
// counts as depth 0.
TXmlIterator::TXmlIterator(TXmlNode* top, Mode mode)
    : mode_(mode), top_(top), current_(top), topLevel_(top ? top->depth() : 0) {}

void TXmlIterator::setContext() {
    top_ = current_;
    topLevel_ = top_ ? top_->depth() : 0;
}

TXmlNode* TXmlIterator::step(TXmlNode* from) const {
    if (!from) return nullptr;
    // nextInTree() climbs freely past the top, so the depth test stops the walk. With the top at
    // depth 2, its last descendant leads to the top's next sibling, also at depth 2, which ends
    // the walk.
    TXmlNode* n = from->nextInTree();
    // Leaving the top's subtree: a node no deeper than the top is beyond it.
    return n && n->depth() > topLevel_ ? n : nullptr;
}

TXmlNode* TXmlIterator::find(XmlCriteria criteria) {
    // The expressions are compiled once per find() and reused by every later findNext(). rewind()
    // runs before the empty-criteria check, so the current node is the top even when nothing is
    // searched.
    criteria_ = std::move(criteria);
    if (mode_ == Mode::Regex) {
        name_ = compiled(criteria_.name, true);
        attribute_ = compiled(criteria_.attribute, true);
        value_ = compiled(criteria_.value, true);
        data_ = compiled(criteria_.data, false);
    }
    rewind();
    if (!criteria_.any()) return nullptr;
    // A document node is never tested itself: its first child becomes the first candidate.
    if (current_ && current_->kind == XmlKind::Document) current_ = current_->child();
    if (current_ && !matches(*current_)) return findNext();
    return current_;
}

TXmlNode* TXmlIterator::findNext() {
    if (!criteria_.any()) return nullptr;
    // Starts one step past the current node, so a node that was just returned is not tested again.
    for (current_ = step(current_); current_; current_ = step(current_))
        if (matches(*current_)) return current_;
    return nullptr;
}

TXmlNode* TXmlIterator::next() {
    if (mode_ != Mode::Plain) return findNext();
    current_ = step(current_);
    return current_;
}

bool TXmlIterator::matchText(const std::shared_ptr<Regex>& pattern, const std::string& wanted,
                             const std::string& text) const {
    // In Plain and Scan mode a criterion is compared for equality. In Regex mode a pattern that
    // failed to compile is null and matches nothing.
    if (mode_ != Mode::Regex) return wanted == text;
    return pattern && !pattern->matchAll(text, 1).empty();
}

bool TXmlIterator::matches(const TXmlNode& n) const {
    const XmlCriteria& c = criteria_;
    if (c.name && !matchText(name_, *c.name, n.name)) return false;
    const std::string* attributeValue = nullptr;
    if (c.attribute) {
        // Only the first attribute whose key matches is kept, and the value criterion tests only
        // that attribute's value. A later key that also matches the pattern is not tried.
        for (const auto& [key, value] : n.attributes)
            if (matchText(attribute_, *c.attribute, key)) {
                attributeValue = &value;
                break;
            }
        if (!attributeValue) return false;
    }
    if (c.value) {
        if (attributeValue) {
            if (!matchText(value_, *c.value, *attributeValue)) return false;
        } else {
            bool any = false;
            for (const auto& a : n.attributes) any = any || matchText(value_, *c.value, a.second);
            if (!any) return false;
        }
    }
    // A node whose data is absent fails any data criterion, even a pattern that matches the empty
    // text.
    if (c.data && !(n.data && matchText(data_, *c.data, *n.data))) return false;
    return true;
}

}  // namespace vemo
