// The data-only reading of form files: elements found in document order wherever they stand,
// their attributes and texts as the node tree would give them, and the documents refused with
// the node tree's words.
#include "filing/xml_file.h"

#include <gtest/gtest.h>

#include "filing/hostile_xml_cases.h"
#include "platform/sys/test_support.h"
#include "platform/term/utf8.h"

namespace vemo {
namespace {

TEST(XmlFile, FindsTheFieldsAndTheirTextsInDocumentOrder) {
    XmlFile file;
    ASSERT_TRUE(file.read("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                          "<n xmlns=\"urn:x\"><nev>  Árvíz &amp; &lt;tó&gt; </nev><!-- mezo -->\r\n"
                          "<mezok><mezo eazon=\"1\">12,5</mezo><mezo eazon=\"2\"/><csoport>"
                          "<mezo eazon=\"3\">a<![CDATA[]]>b<![CDATA[<c>]]>d<x/>e</mezo></csoport>"
                          "<mezo>nincs azonosítója</mezo><mezo eazon=\"5\"> </mezo>"
                          "<mezo eazon=\"6\"><b>belső</b>utána</mezo></mezok></n>"))
        << file.errorMsg();
    std::string seen, scratch;
    for (xml::Element m = file.find("mezo"); m; m = file.find("mezo", m)) {
        seen += std::string(m.attribute("eazon").value_or("-")) + "=";
        const std::optional<std::string_view> text = m.text(scratch);
        seen += text ? "[" + std::string(*text) + "]" : "absent";
        seen += ";";
    }
    // Text pieces around CDATA and child elements join; blanks alone are no text, as for the tree;
    // a child element's text is its own.
    EXPECT_EQ(seen, "1=[12,5];2=absent;3=[ab<c>de];-=[nincs azonosítója];5=absent;6=[utána];");
    EXPECT_EQ(file.text("nev"), "  Árvíz & <tó> ");
    EXPECT_EQ(file.text("nincs"), "");
    EXPECT_EQ(file.find("n").name(), "n");

    XmlFile latin2;  // "Ő" is 0xD5 in ISO-8859-2
    ASSERT_TRUE(latin2.read("<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?><a>\xD5z</a>")) << latin2.errorMsg();
    EXPECT_EQ(latin2.text("a"), "Őz");
}

TEST(XmlFile, RefusesWhatTheTreeRefusesInItsWords) {
    for (const HostileXml& c : hostileXmlDocuments()) {
        XmlFile file;
        EXPECT_FALSE(file.read(c.text)) << c.what;
        EXPECT_GE(file.error(), TXmlDocument::kTooLarge) << c.what;
        EXPECT_NE(term::toUtf8(file.errorMsg()).find(c.says), std::string::npos) << c.what << ": " << term::toUtf8(file.errorMsg());
        EXPECT_FALSE(file.find("l")) << c.what;
    }

    // Nesting up to the limit is read, one level more is refused.
    for (const int levels : {256, 257}) {
        const std::string nested = [&] {
            std::string text;
            for (int i = 0; i < levels; ++i) text += "<l>";
            text += "x";
            for (int i = 0; i < levels; ++i) text += "</l>";
            return text;
        }();
        XmlFile file;
        EXPECT_EQ(file.read(nested), levels == 256) << levels << ": " << term::toUtf8(file.errorMsg());
    }

    testutil::TestFolder dir("vemo_xmlfile");
    testutil::writeFile(dir / "big.xml", "<l>" + std::string(2000, 'x') + "</l>");
    XmlFile big;
    big.setMaxBytes(1000);
    EXPECT_FALSE(big.readFile((dir / "big.xml").string()));
    EXPECT_EQ(big.error(), TXmlDocument::kTooLarge);
    XmlFile missing;
    EXPECT_FALSE(missing.readFile((dir / "nincs.xml").string()));
    EXPECT_EQ(term::toUtf8(missing.errorMsg()), "Az XML fájl nem nyitható meg.");
}

// A file is parsed where its bytes were read, a refused one again from a copy: it reads, and is
// refused with the same words and line, as its bytes given directly.
TEST(XmlFile, AFileReadsAsItsBytes) {
    testutil::TestFolder dir("vemo_xmlfile");
    std::vector<std::pair<std::string, std::string>> cases = {
        {"byte-order mark", "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<l a=\"1\">\xC5\x91</l>"},
        {"ISO-8859-2", "<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?>\n<l>\xD5z</l>"},
        {"a fault on the third line", "<?xml version=\"1.0\"?>\n<l\n>x</m>"},
        {"converted, a fault on the second line", "<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?>\n<l>\xD5</m>"},
    };
    for (const HostileXml& c : hostileXmlDocuments()) cases.emplace_back(c.what, c.text);
    for (const auto& [what, text] : cases) {
        testutil::writeFile(dir / "f.xml", text);
        XmlFile bytes, file;
        const bool read = bytes.read(text);
        EXPECT_EQ(file.readFile((dir / "f.xml").string()), read) << what;
        EXPECT_EQ(file.errorMsg(), bytes.errorMsg()) << what;
        EXPECT_EQ(file.text("l"), bytes.text("l")) << what;
        EXPECT_EQ(file.find("l").attribute("a"), bytes.find("l").attribute("a")) << what;
    }
}

}  // namespace
}  // namespace vemo
