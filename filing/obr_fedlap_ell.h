// The checks of the e-report cover data (EBESZELLE) with the comparisons of the cover's
// parties they use: incomplete names of an address block (HIANYOS_CIM), the first signatory
// against the sender (ELSOALAIRO) and two parties' identifiers, names and addresses (XX).
// The findings go to the company data form's lists (companies/findings.h), which the callers
// clear when they want a fresh run. Read the company object, `cimek` and the statements.
#pragma once

#include <algorithm>
#include <string>

#include "companies/findings.h"

namespace vemo {

// One run of cover checks: what it adds to the company data form's finding lists, and
// whether it added any error or warning item.
class CoverRun {
public:
    CoverRun() : f_(cegadatFindings()), errors_(f_.errorItems.size()), warnings_(f_.warningItems.size()) {}
    void error(const char* code, const std::string& text, int item) {
        f_.errors.push_back({code, text});
        f_.errorItems.push_back(item);
    }
    void warning(const char* code, const std::string& text, int item) {
        f_.warnings.push_back({code, text});
        f_.warningItems.push_back(item);
    }
    void notice(const char* code, const std::string& text) { f_.notices.push_back({code, text}); }
    bool warned(int item) const { return std::find(f_.warningItems.begin(), f_.warningItems.end(), item) != f_.warningItems.end(); }
    bool clean() const { return f_.errorItems.size() == errors_ && f_.warningItems.size() == warnings_; }

private:
    Findings& f_;
    size_t errors_, warnings_;
};


// True when the run added no error item and no warning item (notices do not count).
bool EBESZELLE();
// The same for the cover of the PK form (sender and dating) and of the iFORM report
// (dating), both with the organisation's register data (skipped for forms 562 and 563).
bool EBESZELLP();
bool EBESZELLI();
// Some `cimek` row of the kind has an incomplete name: mode "nev1" NEV1 or NEV2 empty,
// "hnev" HNEV empty.
bool HIANYOS_CIM(const std::string& kind, const std::string& mode);
// The first signatory against a party. Kind "BEKULDO": mode "obr" the identifiers agree (two
// empty ones too); "check" the identifiers differ (two persons), or they agree and so do the
// names and addresses (blanks, full stops, commas and case ignored). Kind "KONYVELO": name
// and address equal as stored. Any other kind: false.
bool ELSOALAIRO(const std::string& kind = "BEKULDO", const std::string& mode = "obr");
// The differences of the first signatory and the sender as lines (each after a line break).
std::string elsoAlairoElteresek();
// Pairs "KULDOSZ-BESZT", "KONYVSZ-BESZT", "KONYVSZ-KULDOSZ", "KVIZSGSZ-KULDOSZ"; mode "obr"
// gives "0", "1" or "2", mode "check" "" or "1", "2", "21".
std::string XX(const std::string& pair, const std::string& mode = "obr");

}  // namespace vemo
