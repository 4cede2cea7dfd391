// Every routine the program reaches by name is registered in the whole program, or it belongs
// to a module this build does not have yet and is listed below, where its callers answer
// "not available". A name called but never registered would otherwise fail silently (a
// guarded call skipped) or make a whole command unreachable.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "platform/expr/lexer.h"
#include "platform/runtime/functions.h"
#include "shell/program_folder_fixture.h"

namespace vemo {
namespace {

namespace fs = std::filesystem;

// The routines of modules still to be built. A name leaves this list when its module lands
// (the test below tells when one is registered).
const std::set<std::string> kNotBuiltYet = {
};

// The expression compiler's own forms, which look like calls.
const std::set<std::string> kSyntax = {"IIF", "IF"};

const fs::path& sourceRoot() {
    static const fs::path root = fs::path(VEMO_TEST_SOURCE_DIR).parent_path();
    return root;
}

// name -> the first place that calls it
using Calls = std::map<std::string, std::string>;

// Names given as literals to the registry's call and test routines, and every name of a
// requireRegistered list.
void scanSource(const fs::path& file, Calls& calls) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const std::string source = text.str();
    static const std::regex single(R"((?:[cC]allRegistered|[rR]egistered|callFunction)\(\s*\"([A-Za-z_][A-Za-z0-9_]*)\")");
    static const std::regex list(R"(requireRegistered\(\s*\{([^}]*)\})");
    static const std::regex literal(R"(\"([A-Za-z_][A-Za-z0-9_]*)\")");
    const std::string where = fs::relative(file, sourceRoot()).string();
    for (std::sregex_iterator m(source.begin(), source.end(), single), end; m != end; ++m)
        calls.emplace((*m)[1].str(), where);
    for (std::sregex_iterator m(source.begin(), source.end(), list), end; m != end; ++m) {
        const std::string names = (*m)[1].str();
        for (std::sregex_iterator n(names.begin(), names.end(), literal); n != end; ++n) calls.emplace((*n)[1].str(), where);
    }
}

Calls calledFromCode() {
    Calls calls;
    for (const char* folder : {"app", "companies", "documents", "domain", "filing", "foundation", "output", "platform",
                               "returns", "shell", "tables", "tools", "ui"}) {
        if (!fs::exists(sourceRoot() / folder)) continue;
        for (const auto& e : fs::recursive_directory_iterator(sourceRoot() / folder)) {
            const std::string name = e.path().filename().string();
            const bool code = name.ends_with(".cpp") || name.ends_with(".h");
            // Tests stand in for other modules; they are not the program.
            if (code && !name.ends_with("_test.cpp") && !name.ends_with("_fixture.h")) scanSource(e.path(), calls);
        }
    }
    return calls;
}

// The names a stored text calls as functions (a method after ":" is no function).
void calledNames(const std::string& text, const std::string& where, Calls& calls) {
    std::vector<expr::Token> tokens;
    expr::SyntaxError err;
    if (!expr::tokenize(text, tokens, err)) return;
    for (size_t i = 0; i + 1 < tokens.size(); ++i)
        if (tokens[i].kind == expr::Tok::Name && tokens[i + 1].kind == expr::Tok::LParen &&
            (i == 0 || tokens[i - 1].kind != expr::Tok::Colon))
            calls.emplace(cp::upper(tokens[i].text), where);
}

class RegistryNames : public ProgramFolderTest {
protected:
    // The texts of the shipped tables that the program evaluates: checks, switches, ratios,
    // field maps and conditions.
    Calls calledFromShippedTexts() {
        Calls calls;
        struct Source {
            const char* table;
            const char* field;
        };
        for (const Source& s : {Source{"ellenorz", "KIF"}, {"ellenorz", "SZKIF"}, {"val_ell", "HIBA_KIF"}, {"valtas", "KIF"},
                                {"billent", "KIF"}, {"mutato", "KIF"}, {"ertekel", "KIF"}, {"apeh", "KIF"},
                                {"atadas", "KIF"}, {"dok_info", "KIF"}, {"iform", "KIF"}, {"obr", "KIF"},
                                {"gyors", "FELTETEL"}, {"kistabla", "FELTETEL"}, {"pontos", "FELTETEL"},
                                {"szlap", "FELTKIF"}}) {
            table::WorkArea& a = use(path2 + "/" + s.table, std::string("NAMES_") + s.table);
            const int field = a.fieldPos(s.field);
            if (field >= 0)
                for (a.goTop(); !a.eof(); a.skip(1))
                    calledNames(std::string(a.getField(field).asText()),
                                std::string(s.table) + "." + s.field + " #" + std::to_string(a.recno()), calls);
            table::areas().close(a.number());
        }
        return calls;
    }
};

TEST_F(RegistryNames, EveryNameCalledIsRegisteredOrListedAsNotBuilt) {
    Calls calls = calledFromCode();
    ASSERT_GT(calls.size(), 50u) << "the source tree was found at " << sourceRoot();
    for (const auto& [name, where] : calledFromShippedTexts()) calls.emplace(name, where);
    for (const auto& [name, where] : calls)
        EXPECT_TRUE(functions().find(name) || kNotBuiltYet.count(name) || kSyntax.count(name)) << name << " (called in " << where << ")";
}

TEST_F(RegistryNames, TheNotBuiltListHoldsOnlyWhatIsMissing) {
    for (const std::string& name : kNotBuiltYet)
        EXPECT_FALSE(functions().find(name)) << name << " is registered now: take it off the list";
}

}  // namespace
}  // namespace vemo
