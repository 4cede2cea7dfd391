// Every shipped rule text compiles and calls nothing outside the function registry, so no
// stored formula or check can reach a routine that is not meant for it.
#include <gtest/gtest.h>

#include "domain/szabalyszoveg.h"
#include "platform/expr/expression.h"
#include "platform/expr/lexer.h"
#include "platform/runtime/functions.h"
#include "shell/program_folder_fixture.h"

namespace vemo {
namespace {

class ShippedRules : public ProgramFolderTest {};

// The names the text calls as functions (a method after ":" is not a function).
std::vector<std::string> calledNames(const std::string& text) {
    std::vector<expr::Token> tokens;
    expr::SyntaxError err;
    std::vector<std::string> names;
    if (!expr::tokenize(text, tokens, err)) return names;
    for (size_t i = 0; i + 1 < tokens.size(); ++i)
        if (tokens[i].kind == expr::Tok::Name && tokens[i + 1].kind == expr::Tok::LParen && (i == 0 || tokens[i - 1].kind != expr::Tok::Colon))
            names.push_back(tokens[i].text);
    return names;
}

TEST_F(ShippedRules, CompileAndCallOnlyRegisteredFunctions) {
    struct Source { const char* table; const char* field; };
    for (const Source& s : {Source{"ellenorz", "KIF"}, Source{"ellenorz", "SZKIF"}, Source{"val_ell", "HIBA_KIF"},
                            Source{"valtas", "KIF"}, Source{"billent", "KIF"}, Source{"mutato", "KIF"}, Source{"ertekel", "KIF"}}) {
        table::WorkArea& a = use(path2 + "/" + s.table, std::string("SHIPPED_") + s.table);
        for (a.goTop(); !a.eof(); a.skip(1)) {
            const std::string text = ruleExpression(a.getField(a.fieldPos(s.field)).asText());
            if (text.empty() || text.rfind("PRG", 0) == 0) continue;  // program-coded, named by code
            expr::SyntaxError err;
            EXPECT_TRUE(expr::tryCompile(text, err)) << s.table << "." << s.field << " #" << a.recno() << ": " << text;
            for (const std::string& name : calledNames(text)) {
                if (name == "IIF" || name == "IF") continue;  // the compiler's own forms, no registered functions
                EXPECT_TRUE(functions().find(name)) << s.table << "." << s.field << " #" << a.recno() << " calls " << name;
            }
        }
        table::areas().close(a.number());
    }
}

}  // namespace
}  // namespace vemo
