// Test fixture of the RTF writer: a company-period made from the shipped template, the
// template table filled by the case (or the shipped one), the document tables open under the
// aliases the writer reads, and the written file read back as UTF-8 lines.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "companies/company_fixture.h"
#include "foundation/ticonv.h"
#include "output/rtf_csere.h"
#include "output/rtf_file.h"
#include "platform/sys/file.h"
#include "shell/publikus.h"

namespace vemo {
namespace rtftest {

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The lines of a written file, as UTF-8.
inline std::vector<std::string> lines(const std::string& cp1250) {
    std::vector<std::string> out;
    const std::string text = ANSITOUTF8(cp1250);
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find("\r\n", at);
        out.push_back(text.substr(at, end - at));
        at = end == std::string::npos ? text.size() : end + 2;
    }
    return out;
}

// Runs the writing steps into a file of the folder (an RTF run with its template table, "}"
// closing it) and gives back its lines.
template <class F>
std::vector<std::string> written(const std::string& folder, F steps) {
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(rtf::openFile(folder + "/TESZT", "RTF"));
    {
        rtf::TemplateTable run;
        steps();
        RTFIR("}");
    }
    EXPECT_TRUE(rtf::closeFile());
    return lines(readFile(folder + "/TESZT.RTF"));
}

}  // namespace rtftest

class RtfTest : public CompanyFolderTest {
protected:
    struct TemplateLine {
        int code, order;
        std::string utf8;
        int variant = 0;
    };

    void SetUp() override {
        CompanyFolderTest::SetUp();
        period = addPeriod("0001", "0001", "Kovács {és} Társa \\ Kft.");
        setPublic("PATH1", Value(period));
        setPublic("NYELV", Value("M"));
        PARTNER_FELTOLT("0001");
        setCaMember("cegnev", Value(term::cp852("Kovács {és} Társa Korlátolt Felelősségű Társaság")));
        doc = path0 + "/doc";
    }
    void TearDown() override {
        for (const std::string& name : contextNames_) memvars().release(name);
        contextNames_.clear();
        sys::faults() = {};
        rtf::abandonFile();
        CompanyFolderTest::TearDown();
    }

    // The template table holds only these lines.
    void templates(const std::vector<TemplateLine>& lines) {
        table::WorkArea& t = use(path2 + "/rtf_form", "RTFFORMFIXTURE", true);
        t.zap();
        for (const TemplateLine& l : lines) {
            t.append();
            t.putField(t.fieldPos("KOD"), Value(l.code));
            t.putField(t.fieldPos("SORREND"), Value(l.order));
            t.putField(t.fieldPos("SOR"), Value(term::cp852(l.utf8)));
            t.putField(t.fieldPos("SZURO"), Value(l.variant));
        }
        table::areas().close(t.number());
    }

    // A print-context variable for this test only.
    void context(const char* name, Value v) {
        memvars().declarePublic(name) = std::move(v);
        contextNames_.emplace_back(name);
    }

    // Opens a period table under an alias the writer reads.
    table::WorkArea& open(const std::string& table, const std::string& alias) {
        DBOPEN("RTFFIXTURE", table, period, alias);
        return *table::areas().area(table::areas().aliasArea(alias));
    }

    // Opens a period table under an alias with the given rows only.
    table::WorkArea& rows(const std::string& table, const std::string& alias, const std::vector<Fields>& records) {
        DBOPEN("RTFFIXTURE", table, period, alias, true);
        table::WorkArea& a = *table::areas().area(table::areas().aliasArea(alias));
        a.zap();
        for (const Fields& r : records) addRow(alias, r);
        a.goTop();
        return a;
    }
    // The same, closed again (for the tables the writer opens itself).
    void stored(const std::string& table, const std::vector<Fields>& records) {
        rows(table, "STOREDFIXTURE", records);
        DBCLOSE("RTFFIXTURE", "STOREDFIXTURE");
    }

    // Runs the writing steps into a file of the DOC folder and gives back its lines (UTF-8).
    template <class F>
    std::vector<std::string> written(F steps) {
        return rtftest::written(doc, steps);
    }

    static std::string readFile(const std::string& path) { return rtftest::readFile(path); }
    static std::vector<std::string> lines(const std::string& cp1250) { return rtftest::lines(cp1250); }

    std::string period, doc;

private:
    std::vector<std::string> contextNames_;
};

}  // namespace vemo
