#include "domain/cegadat_items.h"

#include "domain/cegpar.h"
#include "shell/dbopen.h"
#include "shell/publikus.h"
#include "shell/module_calls.h"

#include <algorithm>
#include <map>
#include <memory>

#include "platform/runtime/stand_in.h"
#include "platform/term/keys.h"
#include "platform/values/object.h"
#include "shell/program_folder_fixture.h"

namespace vemo {
namespace {

using Members = std::vector<std::pair<const char*, const char*>>;

std::map<std::string, std::string>& tableCodes() {
    static std::map<std::string, std::string> codes;
    return codes;
}
Value tipuskeres(Args& a) { return Value(tableCodes()[std::string(a[0].asText())]); }

// The shipped items over company shapes: a company object built from members, its return and
// calculation codes answered by a stand-in.
class CegadatItems : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        setPublic("PATH1", Value(addCompany("0001", "Minta Kft.")));
        tableCodes().clear();
        company({});
    }
    void company(const Members& members) {
        auto ca = std::make_shared<DynamicObject>("PARTNER_ADATOK");
        const Members base = {{"GF", "113"},  {"GFJELL", "15K"}, {"KONYV", "2"},   {"MIKRO", "N"},
                              {"KVIZSG", "2"}, {"BESZOK", "N"},   {"TAMODUL", "N"}, {"CEG_ADAT", "OB"},
                              {"KOZH", "N"},  {"VALLTEV", "N"}};
        for (const Members* list : {&base, &members})
            for (const auto& [name, value] : *list)
                if (!ca->setMember(name, Value(value))) ca->addMember(name, Value(value));
        ca->addMember("OSZLOPSZAM", Value(2));
        setPublic("CA", Value(std::static_pointer_cast<Object>(ca)));
    }
    static std::vector<int> codes(const std::string& kind, bool cover = false) {
        std::vector<int> out;
        for (const CegadatTetel& i : cegadatTetelek(kind, cover))
            if (i.code) out.push_back(i.code);
        return out;
    }
    static bool has(const std::vector<int>& list, int code) {
        return std::find(list.begin(), list.end(), code) != list.end();
    }
    StandIn tipus_{"TIPUSKERES", tipuskeres};
};

TEST_F(CegadatItems, ReportItemsFollowTheTaxModuleAndTheReturn) {
    EXPECT_EQ(codes("B"), (std::vector<int>{19, 20, 21, 27, 191})) << "no tax module: the report's own items";
    company({{"MIKRO", "I"}});
    EXPECT_FALSE(has(codes("B"), 20)) << "a micro report has no P&L method item";

    struct Case {
        const char* taxReturn;
        const char* calculation;
        const char* konyv;
        bool item9, item15;  // applicability 3 and 4
    } cases[] = {
        {"TZ", "", "2", true, true},  {"TZ", "", "1", true, true},   {"TK", "", "2", false, true},
        {"TV", "", "2", false, true}, {"TG", "", "2", true, true},   {"TR", "", "1", true, true},
        {"", "KJ", "2", true, true},  {"", "", "2", false, false},
    };
    for (const Case& c : cases) {
        company({{"TAMODUL", "I"}, {"KONYV", c.konyv}});
        tableCodes() = {{"T", c.taxReturn}, {"K", c.calculation}};
        const std::vector<int> items = codes("B");
        EXPECT_TRUE(has(items, 6) && has(items, 404)) << c.taxReturn;
        EXPECT_EQ(has(items, 9), c.item9) << c.taxReturn << c.calculation << c.konyv;
        EXPECT_EQ(has(items, 15), c.item15) << c.taxReturn << c.calculation << c.konyv;
        EXPECT_FALSE(has(items, 64)) << "a business company is no non-profit taxpayer";
    }
}

TEST_F(CegadatItems, ApplicabilityByCompanyShape) {
    struct Case {
        Members members;
        int item;
        bool shown;
    } cases[] = {
        {{}, 18, true},                                    // K: kept in the company register
        {{}, 51, false},                                   // L
        {{{"GFJELL", "1"}}, 51, true},
        {{{"GFJELL", "4"}}, 51, false},                    // a public-benefit kind of form
        {{{"GFJELL", "4"}, {"GF", "562"}}, 51, true},
        {{}, 52, false},                                   // N
        {{{"GFJELL", "4"}}, 52, true},
        {{{"GFJELL", "4"}, {"GF", "562"}}, 52, false},
        {{}, 22, false},                                   // 2: a period of another length
        {{{"BESZOK", "ELTA"}}, 22, true},
        {{{"BESZOK", "ELT"}}, 22, true},
        {{}, 36, false},                                   // 8: public benefit allowed
        {{{"GFJELL", "157K"}}, 36, true},
    };
    for (const Case& c : cases) {
        company(c.members);
        EXPECT_EQ(has(codes("O"), c.item), c.shown) << c.item;
    }
    company({});
    for (const auto& [member, value, item, shown] : std::vector<std::tuple<const char*, const char*, int, bool>>{
             {"KVIZSG", "2", 200, true}, {"KVIZSG", "1", 200, false}, {"MIKRO", "I", 200, false},
             {"ELKVIZSG", "3", 222, true}, {"ELKVIZSG", "1", 222, false}}) {
        company({{"CEG_ADAT", "O"}, {member, value}});
        EXPECT_EQ(has(codes("V"), item), shown) << member << value;
    }
}

TEST_F(CegadatItems, QueriesCoverPageAndRowShape) {
    EXPECT_EQ(codes("XB"), (std::vector<int>{300, 302, 50, 305, 305})) << "every query's items, in query order";
    EXPECT_EQ(codes("O", true), (std::vector<int>{1, 312})) << "only the cover-page items";
    const Value rows = CEGADATNYIT("b", false);
    ASSERT_TRUE(rows.isArray());
    ASSERT_FALSE(rows.arr().empty());
    const Array& first = rows.arr()[0].arr();
    ASSERT_EQ(first.size(), 6u);
    EXPECT_TRUE(first[0].isText());
    EXPECT_TRUE(first[5].isNil());
    EXPECT_TRUE(DBFEK().empty()) << "the item table is closed again";
}

TEST_F(CegadatItems, MissingRequiredItemsKeepTheModuleClosed) {
    company({{"TAMODUL", "I"}});
    tableCodes() = {{"T", "TZ"}};
    const std::vector<std::string> missing = hianyzoCegadatok("B");
    EXPECT_EQ(missing.size(), 4u) << "tax code, agriculture, minimum, options";

    term->keys({'I'});
    term->snapshotOnWait = true;
    EXPECT_EQ(CEGADATELL("B", true), 1) << "yes: correct them";
    ASSERT_FALSE(term->snapshots.empty());
    EXPECT_NE(term->snapshots.back().find("Hiányzó cégadatok:"), std::string::npos);
    EXPECT_NE(term->snapshots.back().find("Adózói minőség"), std::string::npos);
    term->keys({'N'});
    EXPECT_EQ(CEGADATELL("B", true), 2);
    term->keys({term::K_ENTER});
    EXPECT_EQ(CEGADATELL("B", false), 2) << "without asking only the message";
    EXPECT_EQ(term->pending(), 0u);

    company({{"TAMODUL", "N"}});
    EXPECT_EQ(CEGADATELL("B", true), 0) << "no tax module: nothing required";
}

}  // namespace
}  // namespace vemo
