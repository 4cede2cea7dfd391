// Test fixture of the RTF writer over the demo company of `make run`: the company entered into
// the test's program folder by the program's own routines, its period open, its company object
// loaded, and the form list's tables open under the aliases the statement writer reads.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "domain/classification.h"
#include "output/rtf_fixture.h"
#include "output/rtf_writers.h"
#include "platform/sys/process.h"
#include "tables/model_io.h"
#include "tables/report_model.h"
#include "tools/demo_company.h"

namespace vemo {

class RtfDemoTest : public RtfTest {
protected:
    // The demo company's table texts, written once per test program.
    static std::filesystem::path demoTexts() {
        static const std::filesystem::path texts = [] {
            const std::filesystem::path dir = builtOnce().parent_path() / "rtf-demo-texts";  // removed with the program folder
            const std::filesystem::path script = std::filesystem::path(VEMO_TEST_SOURCE_DIR).parent_path() / "scripts" / "demo_company.py";
            const sys::RunResult r = sys::runProgram({"python3", script.string(), VEMO_DATA_DIR, dir.string()}, {{}, {}, true});
            EXPECT_TRUE(r.started && r.exitCode == 0) << r.output;
            return dir;
        }();
        return texts;
    }

    // Enters the demo company and opens its period.
    void enterDemo() {
        const std::string code = enterDemoCompany(path0, demoTexts().string());
        period = path0 + "/P" + code;
        setPublic("PATH1", Value(period));
        HASHTABLATOROL("osszes");
        PARTNER_FELTOLT(code);
        GFTALAL({}, {}, true);
    }

    // The form list as the statement writer finds it: `bevallas` on the form, `tablafej` open.
    void formList(const std::string& form) {
        table::WorkArea& forms = open("bevallas", "bevallas");
        forms.setOrder(forms.findOrder("tabla"));
        ASSERT_TRUE(model::seekIn(forms, "tabla", form)) << form;
        open("tablafej", "tablafej");
    }

    // The form written as a statement file (no dialog) named after it in the DOC folder; its lines.
    std::vector<std::string> statement(const std::string& form) {
        formList(form);
        context("_DOK", Value("B"));
        std::filesystem::create_directories(doc);
        EXPECT_TRUE(rtf::openFile(doc + "/" + form, "RTF"));
        {
            rtf::TemplateTable run;
            rtf::writeStatement(form);
        }
        EXPECT_TRUE(rtf::closeFile());
        return lines(readFile(doc + "/" + form + ".RTF"));
    }
};

}  // namespace vemo
