// Test fixture of the form operations: the report model's fixture with the operations' rule
// tables (`valtas`, `billent`, `pontos`, `kerekit`) and the template's rows emptied, and
// builders for their records, the form list and the marks and layouts read back from `tabla`.
#pragma once

#include <string>

#include "returns/tabla_sorok.h"
#include "tables/model_fixture.h"

namespace vemo {

class ReturnTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        for (const char* t : {"valtas", "billent", "pontos", "kerekit"}) empty(path2, t);
        empty(etalon, "tabla");
        setPublic("TABLASOR", Value("MA;E1;TZ"));
        record(folder, "adat", {});  // the period's company data, as a created company has it
        for (const auto& [name, value] : std::vector<std::pair<const char*, Value>>{
                 {"FT", Value(false)}, {"ELOZOKOD", Value("")}, {"ELOZOEV", Value(false)}, {"BILLENT", Value(false)},
                 {"TAOKALK", Value(false)}, {"TAMODUL", Value("I")}})
            company->addMember(name, value);
    }

    // A transfer rule of kind "T" onto the tax sheet of kind letter `to`.
    void transfer(const std::string& source, const std::string& row, const std::string& column, const std::string& kif,
                  const std::string& kiert = {}, const std::string& to = "Z") {
        record(path2, "valtas", {{"AZON", Value("T")}, {"ATADO_T", Value(source)}, {"FOGAD_T", Value(to)},
                                 {"FOGAD_S", Value(row)}, {"FOGAD_O", Value(column)}, {"KIF", Value(kif)},
                                 {"KIERT", Value(kiert)}});
    }
    void switchRule(const std::string& form, const std::string& row, const std::string& column, const std::string& action,
                    const std::string& condition, bool afterEntry = false) {
        record(path2, "billent", {{"TABLA", Value(form)}, {"SORAZ", Value(row)}, {"OSZLOP", Value(column)},
                                  {"MIT", Value(action)}, {"KIF", Value(condition)}, {"ROGZITES", Value(afterEntry)}});
    }
    void precise(const std::string& code, const std::string& row, const std::string& column = {}) {
        record(path2, "pontos", {{"TABLA", Value(code)}, {"SORAZ", Value(row)}, {"OSZLOP", Value(column)}});
    }
    void rounding(const std::string& code, const std::string& total, const std::string& detail, bool adds = true) {
        record(path2, "kerekit", {{"TABLA", Value(code)}, {"SORAZ", Value(total)}, {"SORAZ1", Value(detail)},
                                  {"FELTETEL1", Value(adds)}});
    }
    // A line of the form list, shown.
    void listed(const std::string& code, int order) {
        record(folder, "bevallas", {{"SORREND", Value(order)}, {"TABLA", Value(code)}, {"FILTER", Value(true)}});
    }
    // A row of the template (`etalon`).
    void templateRow(const std::string& code, const std::string& id, int order, const std::string& data,
                     const std::string& computed = {}) {
        record(etalon, "tabla", {{"TABLA", Value(code)}, {"SORAZ", Value(id)}, {"SORREND", Value(order)},
                                 {"OSZLOP", Value(data)}, {"SZAMOLT", Value(computed)}});
    }

    // A row of the period's file as stored.
    FormRow stored(const std::string& form, const std::string& id) {
        FormRows rows("FIXTURESOR", folder);
        return rows.find(form, id) ? rows.current() : FormRow{};
    }
    std::string marks(const std::string& form, const std::string& id) { return stored(form, id).marks; }

    static void clean(const std::string& form) { MODKEZEL(form, "ell", "1"); }
};

}  // namespace vemo
