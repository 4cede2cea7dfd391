// The state of one print run on the page printer, read by its header and footer routines for
// the whole run: the company's header rows, the form's title lines, the statement's print rows,
// the tax return's cover rows, and the charts flag and colour of a document. While a run lives
// the numbers are printed with the company's separators for the printer (a blank thousands
// separator as a non-breaking space); the separators in force before come back after it.
#pragma once

#include <string>
#include <vector>

#include "domain/doc_headers.h"
#include "platform/values/value.h"

namespace vemo {

struct NyomtatasiAllapot {
    std::string urlap;                // the form printed (a statement or return), padded
    std::vector<HeaderRow> fejadat;   // FEJADAT
    std::vector<std::string> nyNeve;  // the title lines, every ";" a line of its own
    std::vector<HeaderRow> nySorok;   // NY_SOROK of a statement
    std::vector<HeaderRow> taelolap;  // TAELOLAP of a tax return
    std::string grafika = "N";        // charts printed with the document's tables
    std::string szinkod = "1";
};

class NyomtatasiFutas {
public:
    NyomtatasiFutas();
    ~NyomtatasiFutas();
    NyomtatasiFutas(const NyomtatasiFutas&) = delete;
    NyomtatasiFutas& operator=(const NyomtatasiFutas&) = delete;

    NyomtatasiAllapot& allapot() { return allapot_; }

private:
    NyomtatasiAllapot allapot_;
    NyomtatasiFutas* outer_;
    Value separators_;
};

// The state of the innermost run (an empty one outside any run).
NyomtatasiAllapot& nyomtatasiAllapot();

// The title lines of the current form (NY_NEVE), every ";" left in them a line of its own.
std::vector<std::string> cimSorok();

}  // namespace vemo
