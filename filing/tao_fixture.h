// Test fixture of the tax XML: the report model's fixture with a small return "TZ" (amount,
// text, date and code rows and their cells), a field map of our own in `apeh` that exercises
// every kind of map row, the company facts the skeleton and the condition tokens read, a fixed
// clock, and the exports' folder in a temporary folder (FILE_HOLVAN and the service sheet
// answered by stand-ins that record their calls).
#pragma once

#include <string>
#include <vector>

#include "filing/export_stand_ins.h"
#include "filing/tao_xml.h"
#include "filing/urlap_xml.h"
#include "platform/sys/test_support.h"
#include "platform/values/date.h"
#include "tables/model_fixture.h"

namespace vemo {

inline std::vector<std::string>& serviceSheetCalls() { return ExportStandIns::calls(); }

class TaoXmlTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        setClockForTesting(&clock);
        kind("T", "TZ");
        prepares("TA_BEV");
        for (const auto& [name, value] : std::vector<std::pair<const char*, Value>>{
                 {"NEV", Value(term::cp852("Árvíztűrő Kft."))}, {"ADOIG", Value("12345678-2-08")},
                 {"BEVIDO1", Value("20250101")}, {"BEVIDO2", Value("20251231")}, {"MIKRO", Value("N")},
                 {"KOZH", Value("I")}, {"BESZOK", Value("")}})
            company->addMember(name, value);
        member("MEGYSEG", Value(1));  // forints: the return is the HUF one
        empty(path2, "apeh");
        empty(folder, "cimek");
        record(folder, "cimek", {{"TIPUS", Value("SZEKHELY")}, {"VAROS", Value(term::cp852("Győr"))}});
        record(folder, "cimek", {{"TIPUS", Value("KELT_TAO")}, {"DATUM", Value("20260305")}});
        exports = std::make_unique<testutil::TestFolder>("vemo_anyk");
        exportFolder() = exports->path().string();
        serviceSheetCalls().clear();
        buildReturn();
        buildMap();
    }
    void TearDown() override {
        setClockForTesting(nullptr);
        ModelTest::TearDown();
    }

    void buildReturn() {
        head("TZ", "CCNNN");
        row("TZ", "0101", 10, "E");
        row("TZ", "0106", 20, "E");
        row("TZ", "0112", 30, "C", {}, {{"TIPUS", Value("CCCNN")}});
        row("TZ", "0113", 40, "C", {}, {{"TIPUS", Value("CCDNN")}});
        row("TZ", "0190", 50, "C", {}, {{"TIPUS", Value("CCKNN")}});
        row("TZ", "0191", 60, "C", {}, {{"TIPUS", Value("CCKNN")}});
        cell("TZ", "0101", "E", Value(1234567.0));
        cell("TZ", "0106", "E", Value(0.0));
        cell("TZ", "0112", "C", Value(term::cp852("Árvíz & <tó>")));
        cell("TZ", "0113", "C", Value("2025.05.31"));
        stamp("TZ");
    }

    void mapRow(const std::string& group, const std::string& eazon, const std::string& column, const std::string& kif,
                Fields more = {}) {
        Fields f{{"TABLA", Value(group)}, {"EAZON", Value(eazon)}, {"OSZLOP", Value(column)}, {"KIF", Value(kif)}};
        for (auto& m : more) f.push_back(m);
        record(path2, "apeh", f);
    }

    void buildMap() {
        mapRow("TZ", "010001A001E", "E", "0101");
        mapRow("TZ", "010001A002E", "E", "0101 megyseg");
        mapRow("TZ", "010001A006E", "E", "0106");
        mapRow("TZ", "010001A007E", "E", "0107");  // no such row: not written
        mapRow("TZ", "010001A008C", "C", "0106");  // the row holds no column C: not written
        mapRow("TZ", "010001B001C", "C", "0112");
        mapRow("TZ", "010001B002C", "C", "0113");
        mapRow("TZ", "02XXXXA001A", "", "DINLAP-1", {{"APEH_HOSSZ", Value("4")}});
        mapRow("TZ", "0A0001C001A", "", "CIMAD('szekhely','varos')");
        mapRow("TZ", "0A0001C002A", "", "0", {{"SPEC0", Value("I")}});
        mapRow("TZ", "0A0001C003A", "", "0");
        mapRow("TZ", "0A0001C004A", "", "");
        mapRow("TZ", "0A0001C005A", "", "CIMAD('bekuldo','varos')");  // missing: NIL, not written
        mapRow("TZ", "0A0001C006A", "", "100/8");
        mapRow("TZ", "0A0001C007A", "", "1", {{"KIMARAD", Value("D")}});
        mapRow("TZ", "0A0001C008A", "", "2", {{"VEGREHAJT", Value("MIKRO")}});
        mapRow("TZ", "0A0001C009A", "", "3", {{"VEGREHAJT", Value("MIKRO,KOZH")}});
        mapRow("TZ", "0A0001C010A", "", "4");
        mapRow("TZ", "0A0001C010A", "", "5");  // the same id again: its value at the first one's place
        mapRow("TZ", "0A0001C011A", "", "STOD('20251231')");
        // Compared on import only (the form-filling program computes it): the program's value
        // against the file's.
        mapRow("TZ", "0A0001C020A", "C", "1000+1", {{"IMPKIF", Value(term::cp852("Ellenőrző összeg"))},
                                                   {"KIMARAD", Value(term::cp852("│K│"))}});
        mapRow("TZIMPORT", "0A0001C009A", "C", "0190");
        mapRow("TZIMPORT", "0A0001C099A", "C", "0191");
    }

    static std::string& exportFolder() { return ExportStandIns::folder(); }

    // The value of a cell as the period's `cellak` holds it (numbers; texts as stored).
    Value stored(const std::string& id, char column) {
        HASHTABLATOROL("osszes");
        FELTOLT("TZ");
        return cellValue("TZ", id, column);
    }

    std::unique_ptr<testutil::TestFolder> exports;
    Timestamp clock{fromYmd(2026, 3, 5), ((14 * 60 + 7) * 60 + 9) * 1000};
    ExportStandIns standIns_;
};

}  // namespace vemo
