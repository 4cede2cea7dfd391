#include "foundation/safemacro.h"

#include <gtest/gtest.h>

#include "platform/expr/expression.h"
#include "platform/runtime/error.h"
#include "platform/runtime/functions.h"
#include "platform/runtime/memvars.h"

namespace vemo {
namespace {

TEST(SafeMacro, ValueOrNilWhateverTheTextDoes) {
    int handled = 0;
    ErrorHandler saved = setErrorHandler([&](Error&) {  // the program's: division by zero gives 0
        ++handled;
        return ErrorReply::substitute(Value(0));
    });
    memvars().declarePublic("sm_x") = Value(41);
    EXPECT_EQ(SAFEMACRO(Value("sm_x + 1")).num(), 42);
    EXPECT_EQ(SAFEMACRO(Value("upper('ab')")).text(), "AB");
    for (const char* bad : {"1 +", "nincs_ilyen_valtozo", "nincs_ilyen_fv()", "1 + 'a'", "1 / 0", "&('1 +')"})
        EXPECT_TRUE(SAFEMACRO(Value(bad)).isNil()) << bad;
    EXPECT_TRUE(SAFEMACRO(Value(5)).isNil());
    EXPECT_TRUE(SAFEMACRO(Value()).isNil());
    EXPECT_EQ(handled, 0);  // nothing reached the program's handler
    // Callable from stored expressions, and the handler is back in charge afterwards.
    EXPECT_TRUE(expr::evaluate("SAFEMACRO('1 +') == NIL").logical());
    EXPECT_EQ(expr::evaluate("1 / 0").num(), 0);
    EXPECT_EQ(handled, 1);
    setErrorHandler(saved);
}

// Rule texts live in shared folders that anyone can edit: whatever a text calls must be
// registered, and nothing registered may start a program or create, write, rename or
// delete files.
TEST(SafeMacro, StoredTextsReachNoFileWritingOrProgramStarting) {
    for (const char* name : {"FCREATE", "FWRITE", "FERASE", "FRENAME", "MEMOWRIT", "RUN", "__RUN", "HB_RUN",
                             "HB_PROCESSRUN", "HB_PROCESSOPEN", "DIRREMOVE", "MAKEDIR", "HB_FCOPY", "FILECOPY",
                             "HB_MEMOWRIT", "WAPI_SHELLEXECUTE"})
        EXPECT_EQ(functions().find(name), nullptr) << name;
    EXPECT_TRUE(SAFEMACRO(Value("fcreate('vemo_safemacro_probe')")).isNil());
}

}  // namespace
}  // namespace vemo
