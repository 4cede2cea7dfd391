// The text form of a node tree: one walk in document order without recursion, each element's
// end written when the walk climbs out of it.
#include "filing/xml_writer.h"

#include <array>
#include <cstring>

#include "filing/xml_node.h"
#include "platform/values/value.h"

namespace vemo {
namespace {

// The indentation of a line at the level: how many of which character.
struct Indent {
    size_t width = 0;
    char fill = ' ';
};

Indent indentOf(int style, int level) {
    if (level <= 0 || (style & (kXmlIndentBlank | kXmlIndentTab | kXmlIndentThree)) == 0) return {};
    if (style & kXmlIndentTab) return {static_cast<size_t>(level), '\t'};
    return {static_cast<size_t>(level) * ((style & kXmlIndentThree) ? 3 : 1), ' '};
}

void appendIndent(int style, int level, std::string& out) {
    const Indent indent = indentOf(style, level);
    out.append(indent.width, indent.fill);
}

// The bytes written as they stand: everything but the markup characters and the controls
// other than tab and LF (a CR is written as a reference, the rest left out).
constexpr std::array<bool, 256> kPlainBytes = [] {
    std::array<bool, 256> plain{};
    for (size_t b = 0; b < plain.size(); ++b) plain[b] = b >= 0x20 || b == '\t' || b == '\n';
    for (const char c : {'"', '&', '\'', '<', '>'}) plain[static_cast<unsigned char>(c)] = false;
    return plain;
}();

bool isPlain(char c) { return kPlainBytes[static_cast<unsigned char>(c)]; }

// Where the text's first byte to escape or leave out is; its size when there is none.
size_t plainRun(std::string_view text, size_t from = 0) {
    while (from < text.size() && isPlain(text[from])) ++from;
    return from;
}

// Names, ids and values are mostly short: copied without a library call.
char* put(char* to, std::string_view text) {
    copyShort(to, text.data(), text.size());
    return to + text.size();
}

void appendText(std::string_view text, int style, std::string& out) {
    if (style & kXmlNoEscape) out += text;
    else appendEscaped(text, out);
}

// A CDATA section cannot hold "]]>": the text is split after "]]" into a second section.
void appendCData(std::string_view text, std::string& out) {
    out += "<![CDATA[";
    for (size_t at; (at = text.find("]]>")) != std::string_view::npos; text.remove_prefix(at + 2)) {
        out += text.substr(0, at + 2);
        out += "]]><![CDATA[";
    }
    out += text;
    out += "]]>";
}

void appendStartTag(const TXmlNode& n, int style, std::string& out) {
    out += '<';
    out += n.name;
    for (const auto& [key, value] : n.attributes) {
        out += ' ';
        out += key;
        out += "=\"";
        appendText(value, style, out);
        out += '"';
    }
}

void appendEndTag(const TXmlNode& n, std::string& out) {
    out += "</";
    out += n.name;
    out += '>';
}

// Everything of a node that comes before its children; true when the node is open (an
// element with children whose end comes after them).
bool writeOpening(const TXmlNode& n, int style, int level, std::string& out) {
    const std::string_view nl = xmlLineBreak(style);
    const std::string_view text = n.data ? std::string_view(*n.data) : std::string_view();
    switch (n.kind) {
        case XmlKind::Document: return n.child() != nullptr;
        case XmlKind::Element:
            appendIndent(style, level, out);
            appendStartTag(n, style, out);
            if (n.child()) {
                out += '>';
                out += nl;
                return true;
            }
            if (!n.data) {
                out += "/>";
            } else {
                out += '>';
                appendText(text, style, out);
                appendEndTag(n, out);
            }
            break;
        case XmlKind::Comment:
            appendIndent(style, level, out);
            out += "<!-- ";
            out += text;
            out += " -->";
            break;
        case XmlKind::Instruction:
            appendIndent(style, level, out);
            out += "<?";
            out += n.name;
            out += ' ';
            out += text;
            out += "?>";
            break;
        case XmlKind::Directive:
            appendIndent(style, level, out);
            out += "<!";
            out += n.name;
            out += ' ';
            out += text;
            out += '>';
            break;
        case XmlKind::Text:
            appendIndent(style, level, out);
            appendText(text, style, out);
            break;
        case XmlKind::CData:
            appendIndent(style, level, out);
            if (!n.name.empty()) {
                appendStartTag(n, style, out);
                out += '>';
            }
            appendCData(text, out);
            if (!n.name.empty()) appendEndTag(n, out);
            break;
    }
    out += nl;
    return false;
}

void writeClosing(const TXmlNode& n, int style, int level, std::string& out) {
    if (n.kind == XmlKind::Document) return;
    if (n.data) appendText(*n.data, style, out);
    appendIndent(style, level, out);
    appendEndTag(n, out);
    out += xmlLineBreak(style);
}

}  // namespace

std::string_view xmlLineBreak(int style) { return (style & kXmlOneLine) ? std::string_view() : std::string_view("\r\n"); }

void appendEscaped(std::string_view text, std::string& out) {
    // Runs of plain characters go over whole; only the rest is looked at one by one.
    for (size_t at = 0; at < text.size();) {
        const size_t run = plainRun(text, at);
        out.append(text, at, run - at);
        if (run == text.size()) return;
        const char c = text[run];
        at = run + 1;
        switch (c) {
            case '"': out += "&quot;"; break;
            case '&': out += "&amp;"; break;
            case '\'': out += "&apos;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '\r': out += "&#13;"; break;
            default: break;  // a control XML cannot hold is left out
        }
    }
}

void appendXmlDataElement(std::string_view name, std::string_view key, std::string_view value, std::string_view data,
                          int style, int level, std::string& out) {
    const bool verbatim = (style & kXmlNoEscape) || (plainRun(value) == value.size() && plainRun(data) == data.size());
    if (verbatim) {
        // The usual line, of texts with nothing to escape: its size is known, so it is
        // copied in a few pieces into room made once (a writer of thousands of fields
        // writes these lines and nothing else).
        const Indent indent = indentOf(style, level);
        const std::string_view nl = xmlLineBreak(style);
        const size_t at = out.size();
        out.resize(at + indent.width + 2 * name.size() + key.size() + value.size() + data.size() + 9 + nl.size());
        char* to = out.data() + at;
        std::memset(to, indent.fill, indent.width);
        to += indent.width;
        *to++ = '<';
        to = put(to, name);
        *to++ = ' ';
        to = put(to, key);
        to = put(to, "=\"");
        to = put(to, value);
        to = put(to, "\">");
        to = put(to, data);
        to = put(to, "</");
        to = put(to, name);
        *to++ = '>';
        put(to, nl);
        return;
    }
    appendIndent(style, level, out);
    out += '<';
    out += name;
    out += ' ';
    out += key;
    out += "=\"";
    appendText(value, style, out);
    out += "\">";
    appendText(data, style, out);
    out += "</";
    out += name;
    out += '>';
    out += xmlLineBreak(style);
}

void writeXmlTree(const TXmlNode& top, int style, std::string& out, const XmlChildLines* lines) {
    // A document's children stand at level 0; any other top node is level 0 itself.
    const int base = top.kind == XmlKind::Document ? -1 : 0;
    const TXmlNode* n = &top;
    int level = base;
    for (;;) {
        if (lines && n == lines->element() && lines->any() && !n->child()) {
            // The owner's lines are the children: start tag, their lines, end tag.
            appendIndent(style, level, out);
            appendStartTag(*n, style, out);
            out += '>';
            out += xmlLineBreak(style);
            lines->writeLines(level + 1, out);
            writeClosing(*n, style, level, out);
        } else if (writeOpening(*n, style, level, out)) {
            n = n->child();
            ++level;
            continue;
        }
        // Climb out of every element whose last child this was, closing it.
        while (n != &top && !n->next()) {
            n = n->parent();
            --level;
            writeClosing(*n, style, level, out);
        }
        if (n == &top) return;
        n = n->next();
    }
}

}  // namespace vemo
