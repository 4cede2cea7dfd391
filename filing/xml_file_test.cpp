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

}  // namespace
}  // namespace vemo
