// The form list's print of a form (F10): the print language, the place and date, the working
// copy or the simplified version of a full report, the copy in another currency, the rows left
// out, the footer flags, then the output format (the page printer or RTF), the print stamp and
// the service sheet. Everything a print changes for its own sake (the report form of the
// company objects, the working-copy marks, the copy in another currency and the form list's
// row on it, the widths of the micro-entity page) is undone when the print ends, whichever way
// it ends.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vemo {

// The undo steps of one print, run last first when it ends (normally, by a cancel, an error
// or a fatal end that unwinds); a failing step does not keep the others from running.
class Visszavonasok {
public:
    Visszavonasok() = default;
    ~Visszavonasok();
    Visszavonasok(const Visszavonasok&) = delete;
    Visszavonasok& operator=(const Visszavonasok&) = delete;
    void add(std::function<void()> step) { steps_.push_back(std::move(step)); }

private:
    std::vector<std::function<void()>> steps_;
};

// NYOMTAT: prints the form (the form list stands on it).
void NYOMTAT(const std::string& form);

// The print-parameter group of a form: statements "besz", the tax calculation "kalk", the tax
// returns "bev".
std::string nyomtatasiCsoport(const std::string& form);

// The place-and-date line of a statement in a print language from the place of signing and a
// date (yyyymmdd): Hungarian and the fourth language the long Hungarian date ("..........":
// none), English dd/mm/yyyy, German dd.mm.yyyy, an English or German line of separators alone
// empty.
std::string beszamoloKelte(char language, const std::string& place, const std::string& yyyymmdd);

// Test seam: called with the name of each step a print reaches after a change it must undo
// ("munkapeldany", "egyszerusites", "masolat", "elhagyas", "mm1", "formatum", "kiiras"); a
// test makes it throw to end the print there.
void setNyomtatLepesFigyelo(std::function<void(std::string_view step)> watcher);

}  // namespace vemo
