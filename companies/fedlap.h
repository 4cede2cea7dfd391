// The texts of the report's cover derived from the company data (legal basis, reason of
// submission, kind of report, layouts, comparability, the auditor's opinion) and the cover
// texts kept per language (the period and balance-sheet date in words, the reason's text).
// Read the company object CA; texts in CP852.
#pragma once

#include <optional>
#include <string>

namespace vemo {

// Kind "a" the accounting act; any other kind the further legislation that applies (none:
// nullopt).
std::optional<std::string> JOGSZABALY(const std::string& kind);
// The letter of the reason of submission; its name in code table "beny_oka" when named.
std::string BENY_OKA_FEDLAPON(bool letterOnly);
std::string BESZTIP_FEDLAPON();
std::string MERLEGTAGOLAS();
std::string MERLEGVALTOZAT();
std::string EREKIMTAGOLAS();
// fromPublished: the data were taken from the published report unchanged.
std::string ELOZOEV_HASONLIT(bool fromPublished);
// The auditor's opinion by the opinion code of the auditor's address record; none for
// another code.
std::optional<std::string> KJEL_MINOSITES();
// The period "e1" and balance-sheet date "m1" in words; the reason's text "ok" emptied
// for every reason but the normal one.
void CIMLAPSZOVEG();
// The entry test of the reason's text on the cover texts' form: for a reason other than the
// normal one an empty text becomes the reason's name. The field can always be entered.
bool BESZOK_OK();

}  // namespace vemo
