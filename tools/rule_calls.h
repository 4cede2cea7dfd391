// Reading rule expressions the way the consistency checks look at them: the text in its
// checked form, the calls of given functions with their quoted arguments, and the balance of
// brackets and quotes. The checks read the arguments as written and never evaluate a rule
// text, so a rule cannot run anything while it is being checked.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vemo::tools {

struct RuleCall {
    std::string name;               // upper case, as listed
    std::vector<std::string> args;  // quotes removed, blanks around trimmed
};

// Upper case, double quotes as apostrophes; with dropWrappers "ABS(", "DTOS(" and "EVES("
// taken out, and with dropMegys also "MEGYS()".
std::string checkedForm(std::string_view text, bool dropWrappers, bool dropMegys);

// Every call of one of the names in the checked text, each cut at the first ")" after its
// name: a name counts only where no letter, digit or "_" stands before it (so "S(" is not
// found in "ABS(" or "TS(").
std::vector<RuleCall> ruleCalls(std::string_view checked, const std::vector<std::string_view>& names);

// The bracket and quote findings of a text: "()" for unequal "(" and ")", "{} probléma?" for
// "{" and "}", "aposztrof probléma?" for an odd number of double quotes or apostrophes; each
// followed by a blank, in that order; empty when balanced. CP852.
std::string balanceFindings(std::string_view text);

}  // namespace vemo::tools
