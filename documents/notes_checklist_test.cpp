// The shipped notes against the Accounting Act: a limited liability company making a full and
// one making a simplified annual report (total-cost P&L) is asked about every item the Act
// requires of it, and none is offered an answer that speaks of shares.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "documents/demo_notes_fixture.h"
#include "domain/doksifelt.h"
#include "domain/vegrehajt_kimarad.h"
#include "platform/values/codepage.h"

namespace vemo {
namespace {

// The items of the Act (by section) and the question that asks about each.
struct LawItem {
    const char* item;
    int question;
};

const LawItem kFullReport[] = {
    {"4(4)", 16},     {"19(3)", 13},    {"41(8)", 41},    {"42(3)", 47},    {"55(4)", 31},    {"59(1)", 67},
    {"88(1)", 15},    {"88(2)", 17},    {"88(3)", 20},    {"88(4)", 26},    {"88(4) change", 23},
    {"88(4a)", 24},   {"88(5)", 25},    {"88(6)", 65},    {"88(7)", 71},    {"88(8)a", 11},   {"88(8)b", 12},
    {"88(9)", 10},    {"89(1)", 5},     {"89(2)", 4},     {"89(3)", 5},     {"89(4)a", 7},    {"89(4)b", 14},
    {"89(4)c", 64},   {"89(4)d", 825},  {"89(5)", 2},     {"89(6)", 54},    {"89/A", 6},      {"90(1)a-b", 32},
    {"90(1)c-d", 34}, {"90(2)", 44},    {"90(3)a", 42},   {"90(3)b-c", 43}, {"90(3)d", 40},   {"90(4)a", 46},
    {"90(4)b", 36},   {"90(4)c", 37},   {"90(5)", 38},    {"90(6)", 560},   {"90(7)", 45},    {"90(8)", 39},
    {"90(9)", 48},    {"91a", 66},      {"91c-d", 55},    {"91e", 49},      {"92(1)-(2)", 30},
    {"92(3)", 33},    {"92(4)", 57},    {"92(5)", 801},   {"93(1)", 50},    {"93(2)", 58},    {"93(3)", 51},
    {"93(4)", 52},    {"93(5a)", 59},   {"93(6)", 56},    {"94", 61},       {"94/A", 62},
};

const LawItem kSimplifiedReport[] = {
    {"88(4)", 26},    {"88(4a)", 24},   {"88(5)", 25},    {"88(8)a", 11},   {"88(8)b", 12},   {"89(4)b", 14},
    {"89(6)", 54},    {"90(2)", 44},    {"90(3)a", 42},   {"90(3)b-c", 43}, {"90(7)", 45},    {"90(9)", 48},
    {"91a", 66},      {"96(3a)", 68},   {"96(4a)", 67},   {"96(4b)", 16},
};

class NotesChecklist : public DemoNotesTest {
protected:
    // The questions the company gets, with the answers offered to it.
    std::map<int, std::vector<std::string>> questionsAsked() {
        std::map<int, std::vector<std::string>> out;
        table::WorkArea& dok = *documentArea();
        {
            table::AreaSelection selected(dok.number());
            DOKSIFELT("K", "S");
            for (dok.goTop(); !dok.eof(); dok.skip(1))
                if (const int kazon = readQuestion(dok).kazon; kazon > 0) out[kazon];
        }
        table::WorkArea& answers = use(folder + "/valasz", "CHECKLIST_VALASZ");
        for (answers.goTop(); !answers.eof(); answers.skip(1)) {
            const int kazon = answers.getField(answers.fieldPos("KAZON")).asInt();
            auto question = out.find(kazon);
            if (question == out.end()) continue;
            RuleFields omit, run;
            omit.condition = fieldText(answers, "KIMARAD");
            run.condition = fieldText(answers, "VEGREHAJT");
            if (conditionDecides("K", "valasz", {}, {}, omit) || !conditionDecides("V", "valasz", {}, {}, run)) continue;
            question->second.push_back(term::toUtf8(std::string(answers.getField(answers.fieldPos("SZOVEG")).asText())));
        }
        table::areas().close(answers.number());
        return out;
    }

    void expectEveryItemAsked(std::span<const LawItem> items) {
        const std::map<int, std::vector<std::string>> asked = questionsAsked();
        for (const LawItem& i : items) EXPECT_TRUE(asked.contains(i.question)) << i.item << " (question " << i.question << ")";
        for (const auto& [kazon, offered] : asked)
            for (const std::string& text : offered)
                EXPECT_EQ(cp::lower(term::cp852(text)).find(cp::lower(term::cp852("részvény"))), std::string::npos)
                    << "question " << kazon << ": " << text;
        EXPECT_FALSE(asked.contains(63)) << "the shares of a company limited by shares";
    }
};

TEST_F(NotesChecklist, AFullReportKftIsAskedEveryItemOfTheActAndNothingAboutShares) {
    ASSERT_EQ(caText("GF"), "113");
    setCaMember("BEVFORM", Value("1"));
    setCaMember("EREDFORM", Value("1"));
    setCaMember("KIEGRESZL", Value("T"));
    setCaMember("KVIZSG", Value("3"));
    expectEveryItemAsked(kFullReport);
    EXPECT_FALSE(questionsAsked().contains(68)) << "merged lines are a question of the simplified report";
    EXPECT_FALSE(questionsAsked().contains(53)) << "the costs by nature belong to the sales-cost P&L";
}

TEST_F(NotesChecklist, ASimplifiedReportKftIsAskedEveryItemOfSection96AndNothingAboutShares) {
    setCaMember("BEVFORM", Value("2"));
    setCaMember("EREDFORM", Value("1"));
    setCaMember("KIEGRESZL", Value("E"));
    setCaMember("KVIZSG", Value("2"));
    expectEveryItemAsked(kSimplifiedReport);
}

TEST_F(NotesChecklist, TheAuditFeesAreAskedOnlyOfAnAuditedCompany) {
    setCaMember("KVIZSG", Value("1"));
    EXPECT_FALSE(questionsAsked().contains(12));
    setCaMember("KVIZSG", Value("4"));
    EXPECT_TRUE(questionsAsked().contains(12));
}

}  // namespace
}  // namespace vemo
