// The text form of a node tree, in the layout the filing formats depend on. Styles are bit
// flags: 1 indents each nested line by one blank per level, 2 by one tab, 4 by three blanks
// (1 and 4 together also three); 8 writes texts without escaping (kept for the class's
// callers, never used by the filing code); 16 leaves out every line break; 128 leaves out
// the header (documents only). Level 0 is the top element, which is not indented.
//
// Without 16 every node ends with CR LF and an element with children has one after its start
// tag. An element with neither children nor data is an empty-element tag; with data only it is
// start tag, data and end tag on one line; with children it is start tag, children, its data,
// the indentation and the end tag. Attributes follow the name as  name="value". Texts and
// attribute values escape " & ' < > as entities, and a CR as a character reference so that a
// reader gets back the line ends it was given; bytes XML cannot hold (controls other than tab,
// LF and CR) are left out. A comment is "<!-- text -->", an instruction "<?name text?>", a
// directive "<!name text>", a CDATA node "<![CDATA[text]]>" (inside start and end tags when
// it has a name), a "]]>" in its text split across two sections.
#pragma once

#include <string>
#include <string_view>

namespace vemo {

class TXmlNode;

enum XmlStyle : int {
    kXmlIndentBlank = 1,
    kXmlIndentTab = 2,
    kXmlIndentThree = 4,
    kXmlNoEscape = 8,
    kXmlOneLine = 16,
    kXmlNoHeader = 128,
};

// The children of one element written by their owner instead of kept as nodes (thousands of
// fields cost no tree): where that element's children go, writeLines() appends their lines at the
// level given; without any() the element is written as it stands.
class XmlChildLines {
public:
    virtual ~XmlChildLines() = default;
    virtual const TXmlNode* element() const = 0;
    virtual bool any() const = 0;
    virtual void writeLines(int level, std::string& out) const = 0;
};

// Appends the node and its subtree (a document node: its children) to out.
void writeXmlTree(const TXmlNode& node, int style, std::string& out, const XmlChildLines* lines = nullptr);
// Appends an element without children, with one attribute and its data, at the level: the line
// writeXmlTree writes for such a node.
void appendXmlDataElement(std::string_view name, std::string_view key, std::string_view value, std::string_view data,
                          int style, int level, std::string& out);
// Appends text escaped for data or an attribute value.
void appendEscaped(std::string_view text, std::string& out);
// The line break of a style: CR LF, or nothing with kXmlOneLine.
std::string_view xmlLineBreak(int style);

}  // namespace vemo
