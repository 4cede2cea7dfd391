// Test support of the program-coded checks and formulas: a period folder whose form list has
// one current form, report-table rows written into its `tabla`, and the cell readers S and
// CELLA answered from a map of cells (a missing cell sets _KIMARAD for S, NIL for CELLA).
#pragma once

#include <map>
#include <string>
#include <tuple>

#include "domain/rule_test_support.h"
#include "shell/program_folder_fixture.h"

namespace vemo::testing {

inline std::map<std::tuple<std::string, std::string, std::string>, Value>& cells() {
    static std::map<std::tuple<std::string, std::string, std::string>, Value> table;
    return table;
}
inline std::string& currentForm() {
    static std::string form;
    return form;
}

inline const Value* cellOf(const Value& table, const Value& row, const Value& column) {
    std::string t = table.isText() ? cp::upper(table.text()) : std::string();
    if (t.empty()) t = currentForm();
    auto it = cells().find({t, row.isText() ? row.text() : "", column.isText() ? cp::upper(column.text()) : ""});
    return it == cells().end() ? nullptr : &it->second;
}

inline Value fakeS(Args& a) {
    if (const Value* v = cellOf(a[0], a[1], a[2])) return *v;
    if (Value* k = memvars().find("_KIMARAD")) *k = Value(true);
    return Value(0.0);
}

inline Value fakeCella(Args& a) {
    const Value* v = cellOf(a[0], a[1], a[2]);
    return v ? *v : Value();
}

class ProgramRuleTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        period = addCompany("0001", "Teszt Kft.");
        {
            // The cases lay out their own rows: the shipped forms' rows are taken out.
            table::WorkArea& t = use(period + "/tabla", "EMPTYTABLA", true);
            t.zap();
            table::areas().close(t.number());
        }
        setPublic("PATH1", Value(period));
        setPublic("__TARGYEV", Value("2025"));
        memvars().declarePublic("_KIMARAD") = Value(false);
        cells().clear();
        s_ = std::make_unique<StandIn>("S", fakeS);
        cella_ = std::make_unique<StandIn>("CELLA", fakeCella);
    }
    void TearDown() override {
        s_.reset();
        cella_.reset();
        ProgramFolderTest::TearDown();
    }
    // The form list shows the form as its current row.
    void currentFormIs(const std::string& form) {
        currentForm() = form;
        DBOPEN("TESZT", "bevallas", period);
        addRow("bevallas", {{"TABLA", Value(form)}});
    }
    // Rows of a table in the period's `tabla`, in the order given.
    void rows(const std::string& form, std::initializer_list<std::string> ids, const std::string& types = "SSN") {
        table::WorkArea& t = use(period + "/tabla", "TABLAFIXTURE");
        int order = 0;
        for (const std::string& id : ids) {
            t.append();
            t.putField(t.fieldPos("TABLA"), Value(form));
            t.putField(t.fieldPos("SORAZ"), Value(id));
            t.putField(t.fieldPos("SORREND"), Value(order += 10));
            t.putField(t.fieldPos("TIPUS"), Value(types));
        }
        table::areas().close(t.number());
    }
    static void cell(const std::string& table, const std::string& row, const std::string& column, Value v) {
        cells()[{table, row, column}] = std::move(v);
    }

    std::string period;

private:
    std::unique_ptr<StandIn> s_, cella_;
};

}  // namespace vemo::testing
