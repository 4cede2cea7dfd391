// Depth-first search below a node (TXmlIterator and its scanning and regular-expression
// forms). Criteria left out are not tested: a name, an attribute that must be present, a
// value (of that attribute, or of any attribute when no attribute is named) and the data.
// In regular-expression mode names and values must match whole and the data must contain a
// match. The walk never leaves the subtree of the node it started from.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/values/regex.h"

namespace vemo {

class TXmlNode;

struct XmlCriteria {
    std::optional<std::string> name, attribute, value, data;
    bool any() const { return name || attribute || value || data; }
};

class TXmlIterator {
public:
    // Plain: next() steps through every node. Scan: next() is findNext(). Regex: the scan
    // with the criteria as regular expressions.
    enum class Mode { Plain, Scan, Regex };

    explicit TXmlIterator(TXmlNode* top, Mode mode = Mode::Plain);

    void rewind() { current_ = top_; }
    TXmlNode* node() const { return current_; }
    TXmlNode* top() const { return top_; }
    // The current node becomes the top of later searches.
    void setContext();
    void setMode(Mode mode) { mode_ = mode; }

    // Stores the criteria and gives the first node that matches them (the top itself
    // included, except a document node, whose children are searched).
    TXmlNode* find(XmlCriteria criteria);
    // The next match after the current node; nullptr at the end or without criteria.
    TXmlNode* findNext();
    // The next node in document order below the top (findNext in the Scan and Regex modes).
    TXmlNode* next();
    bool matches(const TXmlNode& node) const;

private:
    bool matchText(const std::shared_ptr<Regex>& pattern, const std::string& wanted, const std::string& text) const;
    TXmlNode* step(TXmlNode* from) const;

    Mode mode_;
    TXmlNode* top_;
    TXmlNode* current_;
    int topLevel_;
    XmlCriteria criteria_;
    std::shared_ptr<Regex> name_, value_, data_, attribute_;  // compiled criteria in Regex mode
};

}  // namespace vemo
