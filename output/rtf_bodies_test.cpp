// The body writers of the narrative documents over small question files: the auditor's
// report by its signature setting, the profit-use resolution, the table of contents and
// headings of the notes, and the analysis rows.
#include <gtest/gtest.h>

#include "domain/cegpar.h"
#include "output/print_context.h"
#include "output/rtf_fixture.h"
#include "output/rtf_writers.h"
#include "platform/runtime/stand_in.h"
#include "platform/term/keys.h"
#include "shell/module_calls.h"

namespace vemo {
namespace {

Value cp(const char* utf8) { return Value(term::cp852(utf8)); }

class RtfBodies : public RtfTest {
protected:
    // Answers: question q answered with id q + 1.
    void answers(const std::vector<std::pair<int, const char*>>& texts) {
        std::vector<Fields> records;
        for (const auto& [question, text] : texts)
            records.push_back({{"KAZON", Value(question)}, {"VAZON", Value(question + 1)}, {"SZOVEG", cp(text)}});
        rows("valasz", "valasz", records);
    }
    static Fields answered(int question, int chapter = 1) {
        return {{"FEJEZET", Value(chapter)}, {"KERDES", Value(question % 100)}, {"KAZON", Value(question)},
                {"VAZON", Value(question + 1)}};
    }
};

TEST_F(RtfBodies, AuditorsReportBySignatureSetting) {
    templates({{123, 5, "ALAIRAS <BALOLDAL>"}});
    context("_BALOLDAL", Value::array({cp("Kiss Anna")}));
    answers({{1600, "Jelentés a tagoknak"}, {1980, "Budapest, 2026."}});
    rows("dokv", "dok",
         {{{"FEJEZET", Value(1)}, {"NYOMT", Value(true)}, {"SZAMOZAS", Value("1.")}, {"PARAMETER", Value("C")},
           {"NEV", cp("(FONTOS) Vélemény {x}")}},
          answered(1600),
          {{"FEJEZET", Value(8)}, {"NYOMT", Value(true)}, {"SZAMOZAS", Value("8.")}, {"NEV", cp("Aláírás")}},
          answered(1980, 8), answered(1990, 8)});
    const std::vector<std::string> head = {"\\pard \\plain \\par", "\\b \\qc \\sb240\\sa120\\f121\\fs22 Vélemény \\{x\\}",
                                           "\\par", "{\\pard \\qc \\f121\\fs28 \\b", "JELENTÉS A TAGOKNAK", "\\par }",
                                           "\\pard \\plain \\ql \\fs20\\b0\\par", "\\pard \\fs10\\ql\\page\\par",
                                           "\\pard \\plain", "\\b \\ql \\sb120 \\sa60\\f121\\fs22\\ Aláírás", "\\par\\plain"};
    setCaMember("alairv", Value("N"));  // signed on paper: place, date and signatures
    std::vector<std::string> expected = head;
    for (const char* l : {"{\\pard \\plain \\ql \\sb240 \\f121\\fs22 \\b0", "Budapest, 2026.", "\\par }",
                          "ALAIRAS Kiss Anna \\par ", "}"})
        expected.push_back(l);
    EXPECT_EQ(written([] { RTF_KJEL(); }), expected);
    setCaMember("alairv", Value("I"));  // signed electronically: neither
    expected = head;
    expected.push_back("}");
    EXPECT_EQ(written([] { RTF_KJEL(); }), expected);
}

TEST_F(RtfBodies, ProfitUseResolution) {
    templates({});
    answers({{7000, "HATÁROZAT"}, {7005, "Az eredmény {felosztása}"}, {7013, "Budapest"}});
    rows("dokf", "dok", {{{"NYOMT", Value(true)}, {"NEV", cp("Taggyűlés")}}, answered(7000), answered(7005), answered(7013)});
    const std::string empty = "\\pard\\plain\\b0\\par";
    EXPECT_EQ(written([] { RTF_ELF(); }),
              (std::vector<std::string>{"\\pard\\plain\\qc \\sb120\\sa120\\b\\f121\\fs24 Taggyűlés",
                                        "\\par\\pard\\plain\\b0\\fs20\\par", empty, empty, "{\\pard \\qc \\f121\\fs26 \\b",
                                        "HATÁROZAT", "\\par }", empty, empty, empty, empty, empty,
                                        "{\\pard \\qc  \\f121\\fs22 \\b", "Az eredmény \\{felosztása\\}", "\\par }", empty,
                                        "{\\pard \\qc \\sb360 \\sa240 \\f121\\fs22 \\b0", "Budapest", "\\par }", "}"}));
}

TEST_F(RtfBodies, NotesContentsAndHeadings) {
    templates({{21, 5, "TARTALOM"}, {22, 5, "T22 <FEJNEV>"}, {23, 5, "T23 <FEJNEV>"}, {25, 5, "T25 <FEJNEV>"},
               {2, 5, "FEJEZET <FEJSZAM> <FEJNEV>"}, {6, 5, "TEMA <FEJSZAM> <FEJNEV>"}});
    answers({});
    rows("dokk", "dok",
         {{{"FEJEZET", Value(1)}, {"SZAMOZ", Value(1)}, {"SZAMOZAS", Value("1.")}, {"NEV", Value("A")}},
          {{"FEJEZET", Value(1)}, {"TEMA", Value(1)}, {"SZAMOZ", Value(3)}, {"SZAMOZAS", Value("1.1.")}, {"NEV", Value("B")}},
          {{"FEJEZET", Value(1)}, {"TEMA", Value(1)}, {"KERDES", Value(1)}, {"KAZON", Value(100)}, {"SZAMOZ", Value(5)},
           {"NEV", Value("C")}}});
    context("MIEZ", Value("K"));
    const std::vector<std::string> body = {"FEJEZET 1. A", "TEMA 1.1. B", "}"};
    EXPECT_EQ(written([] { TELJESDOK(); }), body);  // no contents unless asked for
    NYPMOD("tartjegyzek", "I", "kieg");
    EXPECT_EQ(written([] { TELJESDOK(); }), (std::vector<std::string>{"TARTALOM", "T22 A", "T23 B", "T25 C",
                                                                       "\\pard \\fs10\\ql\\page\\par", "FEJEZET 1. A",
                                                                       "TEMA 1.1. B", "}"}));
    // The evaluation keeps its print parameters in the group of its own name; an answer that
    // its compilation skipped in memory is not written.
    context("MIEZ", Value("R"));
    NYPMOD("tartjegyzek", "I", "ertekeles");
    StandIn printable("TVIZSGAL", [](Args&) { return Value(true); });
    answers({{100, "Értékelhető"}});
    table::WorkArea& dok = *table::areas().area(table::areas().aliasArea("dok"));
    dok.goBottom();
    dok.putField(dok.fieldPos("VAZON"), Value(101));
    const std::vector<std::string> evaluation = written([] { TELJESDOK(); });
    EXPECT_EQ(evaluation[0], "TARTALOM");
    EXPECT_EQ(evaluation[evaluation.size() - 3], "Értékelhető");
    context("_KIHAGYOTT", Value::array({Value(100)}));
    EXPECT_EQ(written([] { TELJESDOK(); }).back(), "}");
    EXPECT_EQ(written([] { TELJESDOK(); }).size(), evaluation.size() - 3);
}

// The answers are read once for the whole walk: each question gets its own, the first record of
// a key when the file holds it twice (as the index finds it), and an answer whose name is
// printed has `valasz` standing on it for the template that names it.
TEST_F(RtfBodies, NotesAnswersReadOnceForTheWalk) {
    templates({{4, 5, "KERDES <FEJNEV>"}, {5, 5, "VALASZ <VALASZMEGN>"}});
    rows("valasz", "valasz",
         {{{"KAZON", Value(200)}, {"VAZON", Value(201)}, {"NEV", Value("Masodik")}, {"SZOVEG", Value("B")}},
          {{"KAZON", Value(100)}, {"VAZON", Value(101)}, {"NEV", Value("Elso")}, {"NYOMT", Value(true)}, {"SZOVEG", Value("A")}},
          {{"KAZON", Value(100)}, {"VAZON", Value(101)}, {"NEV", Value("Kesobbi")}, {"NYOMT", Value(true)}, {"SZOVEG", Value("X")}},
          {{"KAZON", Value(300)}, {"VAZON", Value(302)}, {"SZOVEG", Value("Nem ez")}}});
    rows("dokk", "dok",
         {{{"FEJEZET", Value(1)}, {"KERDES", Value(1)}, {"KAZON", Value(100)}, {"VAZON", Value(101)}, {"NYOMT", Value(true)},
           {"NEV", Value("Q1")}},
          {{"FEJEZET", Value(1)}, {"KERDES", Value(2)}, {"KAZON", Value(200)}, {"VAZON", Value(201)}, {"NEV", Value("Q2")}},
          {{"FEJEZET", Value(1)}, {"KERDES", Value(3)}, {"KAZON", Value(300)}, {"VAZON", Value(301)}, {"NYOMT", Value(true)},
           {"NEV", Value("Q3")}}});
    context("MIEZ", Value("K"));
    StandIn printable("TVIZSGAL", [](Args&) { return Value(true); });
    const std::string body = "{\\pard \\qj \\sb120 \\f121\\fs22 \\b0";
    EXPECT_EQ(written([] { TELJESDOK(); }),
              (std::vector<std::string>{"KERDES Q1", "VALASZ Elso", body, "A", "\\par }", body, "B", "\\par }", "KERDES Q3", "}"}));
}

TEST_F(RtfBodies, SubAnswersOfAProgrammeAnswer) {
    templates({});
    rows("valasz", "valasz",
         {{{"KAZON", Value(3010)}, {"VAZON", Value(9000)}, {"NEV", Value("Programok")}},
          {{"KAZON", Value(3010)}, {"VAZON", Value(9001)}, {"SORREND", Value(1)}, {"FO_VALASZ", Value(9000)},
           {"SZOVEG", cp("Első {program}")}},
          {{"KAZON", Value(3010)}, {"VAZON", Value(9002)}, {"SORREND", Value(2)}, {"FO_VALASZ", Value(9000)},
           {"SZOVEG", cp("Második")}},
          {{"KAZON", Value(3020)}, {"VAZON", Value(9003)}, {"SORREND", Value(1)}, {"FO_VALASZ", Value(9000)},
           {"SZOVEG", Value("Másik kérdésé")}}});
    rows("dokk", "dok", {{{"FEJEZET", Value(1)}, {"KAZON", Value(3010)}, {"VAZON", Value(9000)}}});
    const std::string label = "{\\f121\\fs22 A program bemutatása:", body = "{\\pard \\qj \\sb120 \\f121\\fs22 \\b0";
    EXPECT_EQ(written([] { TELJESDOK(); }),
              (std::vector<std::string>{"\\pard \\ql \\sb60", label, "\\par}", body, "Első \\{program\\}", "\\par }",
                                        "\\pard \\ql \\sb60",  // between the two
                                        "\\pard \\ql \\sb60", label, "\\par}", body, "Második", "\\par }", "}"}));
}

// The table heads are open for the table printer while the walk prints an answer's tables;
// an answer without tables is not handed to it.
TEST_F(RtfBodies, TheTablePrinterFindsTheTableHeadsOpen) {
    templates({});
    answers({{100, "Szöveg"}, {200, "Tábla nélkül"}});
    rows("dokk", "dok", {answered(100), answered(200)});
    stored("tablak", {{{"VAZON", Value(101)}, {"NYOMTSOR", Value(1)}, {"TABLA", Value("A1")}}});
    context("MIEZ", Value("K"));
    StandIn printable("TVIZSGAL", [](Args&) { return Value(true); });
    static std::vector<bool> headsOpen;
    headsOpen.clear();
    StandIn tables("TABLAKNYOMTATASA", [](Args&) {
        headsOpen.push_back(rtf::aliasOpen("tablafej"));
        return Value();
    });
    written([] { TELJESDOK(); });
    EXPECT_EQ(headsOpen, std::vector<bool>{true});
}

TEST_F(RtfBodies, AnalysisRows) {
    templates({});
    NYPMOD("elemz_nev", "I", "kieg");
    stored("elemzes", {{{"KAZON", Value(335)}, {"SORREND", Value(1)}, {"KOD", Value(98)}, {"NEV", cp("Vagyoni helyzet")}},
                       {{"KAZON", Value(335)}, {"SORREND", Value(2)}, {"KOD", Value(10)}, {"KIHAGY", Value(1)},
                        {"NEV", Value("Likvidit\xA0s")}, {"TARTALOM", cp("Gyors {ráta}")}},
                       {{"KAZON", Value(335)}, {"SORREND", Value(3)}, {"KOD", Value(11)}, {"KIHAGY", Value(9)},
                        {"NEV", Value("Kimarad")}, {"TARTALOM", Value("kimarad")}},
                       {{"KAZON", Value(340)}, {"SORREND", Value(1)}, {"KOD", Value(12)}, {"KIHAGY", Value(1)},
                        {"NEV", Value("Üres")}}});
    rows("dokk", "dok", {{{"KAZON", Value(340)}}});
    EXPECT_EQ(written([] { RTF_ELEMZ(true, 0); }),
              (std::vector<std::string>{"{\\pard \\ql \\sb120", "\\b\\f121\\fs22 Vagyoni helyzet", "\\b0 \\par }",
                                        "{\\pard \\ql \\sb120", "\\b\\f121\\fs22 Likviditás", "\\b0 \\par }",
                                        "{\\pard \\plain \\qj \\sb60 \\f121\\fs22", "Gyors \\{ráta\\}", "\\par }", "}"}));
    // Only the current question's rows; its one row has no text.
    EXPECT_EQ(written([] { RTF_ELEMZ(false, 1); }), (std::vector<std::string>{"}"}));
}

}  // namespace
}  // namespace vemo
