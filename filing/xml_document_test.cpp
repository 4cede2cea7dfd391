// The XML document classes: the exact bytes the filing formats rely on, reading back what was
// written (Hungarian text, CDATA holding "]]>", a byte-order mark, other code sets), the
// searches, and the documents refused before anything is built from them.
#include "filing/xml_document.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "filing/hostile_xml_cases.h"
#include "platform/sys/test_support.h"
#include "platform/term/utf8.h"

namespace vemo {
namespace {

constexpr const char* kDeclaration = "<?xml version= \"1.0\" encoding=\"utf-8\"?>";

TEST(XmlDocument, BuildsAndWritesTheLayoutTheFormsNeed) {
    TXmlDocument doc = TXmlDocument::fromText(kDeclaration);
    ASSERT_EQ(doc.status(), TXmlDocument::kGood);
    TXmlNode* top = doc.root().addElement("nyomtatvanyok", std::nullopt, {{"xmlns", "urn:x"}});
    TXmlNode* info = top->addElement("info");
    info->addElement("nev", "Árvíztűrő \"Kft\" & <társa>");
    info->addElement("ures", "");
    info->addElement("hianyzo");
    top->addElement("mezok")->addElement("mezo", "1234", {{"eazon", "0A0001C001A"}});
    EXPECT_EQ(doc.toString(1).value(),
              "<?xml version= \"1.0\" encoding=\"utf-8\"?>\r\n"
              "<nyomtatvanyok xmlns=\"urn:x\">\r\n"
              " <info>\r\n"
              "  <nev>Árvíztűrő &quot;Kft&quot; &amp; &lt;társa&gt;</nev>\r\n"
              "  <ures></ures>\r\n"
              "  <hianyzo/>\r\n"
              " </info>\r\n"
              " <mezok>\r\n"
              "  <mezo eazon=\"0A0001C001A\">1234</mezo>\r\n"
              " </mezok>\r\n"
              "</nyomtatvanyok>\r\n");
    EXPECT_EQ(doc.toString(kXmlOneLine | kXmlNoHeader).value().substr(0, 40), "<nyomtatvanyok xmlns=\"urn:x\"><info><nev>");
    EXPECT_EQ(top->toString(kXmlIndentTab).substr(0, 42), "<nyomtatvanyok xmlns=\"urn:x\">\r\n\t<info>\r\n\t\t");
    EXPECT_NE(top->toString(kXmlIndentBlank | kXmlIndentThree).find("\r\n   <info>\r\n      <nev>"), std::string::npos);
}

TEST(XmlDocument, OtherNodeKindsAndTheirText) {
    TXmlDocument doc;
    TXmlNode* top = doc.root().addElement("a", "utana");
    top->addBelow(std::make_unique<TXmlNode>(XmlKind::Comment, "", XmlAttributes{}, "megjegyzés"));
    top->addBelow(std::make_unique<TXmlNode>(XmlKind::CData, "", XmlAttributes{}, "x]]>y"));
    top->addBelow(std::make_unique<TXmlNode>(XmlKind::CData, "szoveg", XmlAttributes{}, "<b>"));
    top->addBelow(std::make_unique<TXmlNode>(XmlKind::Instruction, "pi", XmlAttributes{}, "adat"));
    EXPECT_EQ(doc.toString(kXmlNoHeader).value(),
              "<a>\r\n<!-- megjegyzés -->\r\n<![CDATA[x]]]]><![CDATA[>y]]>\r\n<szoveg><![CDATA[<b>]]></szoveg>\r\n"
              "<?pi adat?>\r\nutana</a>\r\n");
}

TEST(XmlDocument, ReadsBackWhatItWrote) {
    TXmlDocument doc = TXmlDocument::fromText(kDeclaration);
    TXmlNode* top = doc.root().addElement("g");
    top->addElement("t", "Őrült ŰÁÉ \"'<&>\r\nsor");
    top->addBelow(std::make_unique<TXmlNode>(XmlKind::CData, "c", XmlAttributes{}, "a]]>b"));
    top->addElement("u", "", {{"k", "é&\"v"}});
    const std::string text = doc.toString(1).value();

    TXmlDocument back;
    ASSERT_TRUE(back.read(text)) << back.errorMsg();
    const TXmlNode* t = back.findFirst("t");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->data.value(), "Őrült ŰÁÉ \"'<&>\r\nsor");
    EXPECT_EQ(t->beginLine, 3);
    EXPECT_EQ(back.findFirst("c")->data.value(), "a]]>b");
    const TXmlNode* u = back.findFirst("u");
    EXPECT_FALSE(u->data.has_value());  // an empty element reads as one without data
    EXPECT_EQ(*u->attribute("k"), "é&\"v");
    // The declaration read becomes the tree's first instruction and is not written twice.
    EXPECT_EQ(back.root().child()->kind, XmlKind::Instruction);
    EXPECT_EQ(back.toString(1).value().find("<?xml"), back.toString(1).value().rfind("<?xml"));
}

TEST(XmlDocument, KeepsTheByteOrderMarkAndConvertsOtherCodeSets) {
    TXmlDocument bom;
    ASSERT_TRUE(bom.read("\xEF\xBB\xBF<a>x</a>"));
    EXPECT_EQ(bom.signature(), "\xEF\xBB\xBF");
    testutil::TestFolder dir("vemo_xml");
    ASSERT_TRUE(bom.write((dir / "bom").string()));  // no extension: ".xml" is added
    EXPECT_EQ(testutil::readFile(dir / "bom.xml").substr(0, 3), "\xEF\xBB\xBF");

    TXmlDocument latin2;  // "Ő" is 0xD5 in ISO-8859-2
    ASSERT_TRUE(latin2.read("<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?><a>\xD5z</a>")) << latin2.errorMsg();
    EXPECT_EQ(latin2.findFirst("a")->data.value(), "Őz");
    EXPECT_NE(latin2.toString(0).value().find("encoding=\"UTF-8\""), std::string::npos);
}

TEST(XmlDocument, SearchesWalkTheMatchesInDocumentOrder) {
    TXmlDocument doc;
    ASSERT_TRUE(doc.read("<r><m e=\"1\">a</m><x><m e=\"2\"/><m f=\"3\">b</m></x><m e=\"4\">abc</m></r>"));
    std::string seen;
    for (TXmlNode* n = doc.findFirst("m"); n; n = doc.findNext()) seen += n->attribute(1) ? *n->attribute(1) : "?";
    EXPECT_EQ(seen, "1234");
    EXPECT_EQ(doc.findNext(), nullptr);  // past the last match
    EXPECT_EQ(doc.findFirst(XmlCriteria{}), nullptr);
    EXPECT_EQ(doc.findFirst({std::nullopt, "e", "4", std::nullopt})->data.value(), "abc");
    EXPECT_EQ(*doc.findFirst({std::nullopt, std::nullopt, "3", std::nullopt})->attribute("f"), "3");
    EXPECT_EQ(doc.findFirst({"m", std::nullopt, std::nullopt, "b"})->attribute("f") != nullptr, true);
    EXPECT_EQ(*doc.findFirstRegex({"m|n", "e", "[34]", std::nullopt})->attribute("e"), "4");
    EXPECT_EQ(doc.findFirstRegex({"", std::nullopt, std::nullopt, std::nullopt}), nullptr);  // names match whole
    EXPECT_EQ(doc.findFirstRegex({std::nullopt, std::nullopt, std::nullopt, "b"})->data.value(), "b");
    EXPECT_EQ(doc.findPathValue("/r/x/m", "-"), "-");  // the first /r/x/m has no data
    EXPECT_EQ(doc.findPath("x/m")->attribute("e") != nullptr, true);
    EXPECT_EQ(doc.findPath("/r/m")->path().value(), "/r/m");

    // An iterator below one node stays in its subtree.
    TXmlIterator inner(doc.findFirst("x"));
    std::string names;
    for (TXmlNode* n = inner.next(); n; n = inner.next()) names += n->name;
    EXPECT_EQ(names, "mm");
    doc.findFirst("x");
    TXmlDocument context = doc.getContext();
    EXPECT_EQ(context.root().name, "x");
}

TEST(XmlDocument, TreeOperationsKeepTheLinks) {
    auto top = std::make_unique<TXmlNode>(XmlKind::Element, "t");
    TXmlNode* b = top->addElement("b");
    b->insertBefore(std::make_unique<TXmlNode>(XmlKind::Element, "a"));
    b->insertAfter(std::make_unique<TXmlNode>(XmlKind::Element, "d"))->insertBefore(std::make_unique<TXmlNode>(XmlKind::Element, "c"));
    top->insertBelow(std::make_unique<TXmlNode>(XmlKind::Element, "first"));
    b->addElement("b1")->addElement("b2");
    EXPECT_EQ(top->toString(kXmlOneLine), "<t><first/><a/><b><b1><b2/></b1></b><c/><d/></t>");
    EXPECT_EQ(b->child()->child()->depth(), 3);
    EXPECT_EQ(b->child()->child()->nextInTree()->name, "c");
    const std::unique_ptr<TXmlNode> copy = top->cloneTree();
    std::unique_ptr<TXmlNode> taken = b->unlink();
    EXPECT_EQ(top->toString(kXmlOneLine), "<t><first/><a/><c/><d/></t>");
    EXPECT_EQ(taken->toString(kXmlOneLine), "<b><b1><b2/></b1></b>");
    EXPECT_EQ(copy->toString(kXmlOneLine), "<t><first/><a/><b><b1><b2/></b1></b><c/><d/></t>");
    EXPECT_EQ(top->lastChild()->name, "d");
    EXPECT_EQ(top->insertBefore(std::make_unique<TXmlNode>()), nullptr);  // no parent, no sibling
    top->setAttribute("x", "1");
    top->setAttribute("x", "2");
    EXPECT_FALSE(top->setAttribute(size_t{2}, "3"));
    EXPECT_EQ(top->keys(), std::vector<std::string>{"x"});
    EXPECT_EQ(*top->attribute(size_t{1}), "2");
}

// Documents refused whole: what went wrong is said in Hungarian and nothing is built.
TEST(XmlDocument, RefusesHostileAndBrokenDocuments) {
    std::vector<HostileXml> cases = hostileXmlDocuments();
    cases.push_back({"no element", "<?xml version=\"1.0\"?>", "nincs benne egyetlen elem sem"});
    for (const auto& c : cases) {
        TXmlDocument doc;
        EXPECT_FALSE(doc.read(c.text)) << c.what;
        EXPECT_EQ(doc.status(), TXmlDocument::kFailed) << c.what;
        EXPECT_EQ(doc.root().child(), nullptr) << c.what;
        EXPECT_NE(term::toUtf8(doc.errorMsg()).find(c.says), std::string::npos) << c.what << ": " << term::toUtf8(doc.errorMsg());
        EXPECT_EQ(doc.findFirst("l"), nullptr) << c.what;
    }
}

TEST(XmlDocument, FilesTooLargeOrMissingAreRefusedUnreadAndWriteFailuresReported) {
    testutil::TestFolder dir("vemo_xml");
    testutil::writeFile(dir / "big.xml", "<a>" + std::string(2000, 'x') + "</a>");
    TXmlDocument doc;
    doc.setMaxBytes(1000);
    EXPECT_FALSE(doc.readFile((dir / "big.xml").string()));
    EXPECT_EQ(doc.error(), TXmlDocument::kTooLarge);
    TXmlDocument missing = TXmlDocument::fromText((dir / "nincs.xml").string());
    EXPECT_EQ(missing.status(), TXmlDocument::kFailed);
    EXPECT_EQ(missing.error(), TXmlDocument::kFileError);

    TXmlDocument out;
    out.root().addElement("a");
    EXPECT_FALSE(out.write((dir / "nincs_ilyen_mappa" / "a.xml").string()));
    EXPECT_EQ(out.status(), TXmlDocument::kFailed);
    EXPECT_EQ(term::toUtf8(out.errorMsg()), "Az XML fájl nem írható.");
    EXPECT_FALSE(std::filesystem::exists(dir / "nincs_ilyen_mappa"));
}

TEST(XmlDocument, LongSiblingListsAndDeepBuiltTreesAreFreedWithoutRecursion) {
    auto top = std::make_unique<TXmlNode>(XmlKind::Element, "t");
    TXmlNode* at = top.get();
    for (int i = 0; i < 200000; ++i) at = at->addElement("d");
    for (int i = 0; i < 200000; ++i) top->addElement("s");
    EXPECT_EQ(at->depth(), 200000);
    EXPECT_EQ(top->toString(kXmlOneLine).size(), 199999u * 7 + 4 + 200000u * 4 + 7);
    top.reset();  // must not exhaust the stack
}

}  // namespace
}  // namespace vemo
