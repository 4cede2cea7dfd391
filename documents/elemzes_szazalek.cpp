// SZAZ, MEGO and their wrappers for stored expressions (SZAZALEK, MEGOSZL, OSZT).
#include "documents/elemzes_szazalek.h"

#include <cmath>

#include "platform/runtime/functions.h"
#include "platform/values/number.h"
#include "platform/values/transform.h"
#include "tables/report_model.h"

namespace vemo {
namespace {

bool nemokFlag = false;

int szazTizedesArg(const Args& a, size_t i, int fallback) { return a.has(i) ? a[i].asInt() : fallback; }
// An omitted mode asks for the change, as any mode other than 0 does.
int szazModArg(const Args& a) { return a.has(2) ? a[2].asInt() : 2; }

// "@R 999,999,999.9" style pictures, trimmed; 0 decimals the trimmed number.
std::string szazKep(double v, int decimals, const char* one, const char* two) {
    if (decimals == 0) return trimmed(fixedText(v, 0));
    return trimmed(transform(Value(v), decimals == 1 ? one : two));
}

// A percentage as a stored function returns it: the number, or its text form.
Value szazEredmeny(std::optional<double> v, int decimals, bool text, bool marker, bool sharePictures) {
    if (!v) {
        nemokFlag = true;
        if (text) return Value(std::string());
        return Value(marker ? kJelzoErtek : 0.0);
    }
    if (text) return Value(sharePictures ? megoSzoveg(v, decimals) : szazSzoveg(v, decimals));
    return Value(*v);
}

Value fnSzaz(Args& a) {
    const int decimals = a.size() < 4 ? 1 : szazTizedesArg(a, 3, 1);
    const std::optional<double> v = SZAZ(a[0].asNumber(), a[1].asNumber(), szazModArg(a), decimals);
    if (a.size() >= 5 && a[4].asLogical()) return v ? Value(szazSzoveg(v, decimals)) : Value();
    return v ? Value(*v) : Value();
}

Value fnMego(Args& a) {
    const int decimals = szazTizedesArg(a, 2, 1);
    const std::optional<double> v = MEGO(a[0].asNumber(), a[1].asNumber(), decimals);
    if (a[3].asLogical()) return v ? Value(megoSzoveg(v, decimals)) : Value();
    return v ? Value(*v) : Value();
}

Value fnSzazalek(Args& a) {
    const int decimals = szazTizedesArg(a, 3, 1);
    return szazEredmeny(SZAZ(a[0].asNumber(), a[1].asNumber(), szazModArg(a), decimals), decimals, a[4].asLogical(),
                    a[5].asLogical(), false);
}

Value fnMegoszl(Args& a) {
    const int decimals = szazTizedesArg(a, 2, 1);
    return szazEredmeny(MEGO(a[0].asNumber(), a[1].asNumber(), decimals), decimals, a[3].asLogical(), a[4].asLogical(), true);
}

Value fnOszt(Args& a) {
    const double b = a[1].asNumber();
    if (b == 0) {
        nemokFlag = true;
        return Value(0.0);
    }
    return Value(a[0].asNumber() / b);
}

}  // namespace

std::optional<double> SZAZ(double a, double b, int mode, int decimals) {
    if (mode == 0) {
        if (b == 0 || a < 0 || b < 0) return std::nullopt;
        if (a == b) return 100.0;
        if (a == 0) return 0.0;
        return roundHalfAway(a / b * 100, decimals);
    }
    double change;
    if (a == b) change = 0;
    else if (b == 0) change = a > 0 ? 100 : -100;
    else if (a == 0) change = b < 0 ? 100 : -100;
    else change = roundHalfAway((a - b) / std::fabs(b) * 100, decimals);
    return mode == 1 ? std::fabs(change) : change;
}

std::optional<double> MEGO(double a, double b, int decimals) {
    if (b == 0) return std::nullopt;
    return roundHalfAway(a / b * 100, decimals);
}

double osztas(double a, double b, int decimals) { return b == 0 ? 0.0 : roundHalfAway(a / b, decimals); }

std::string szazSzoveg(std::optional<double> value, int decimals) {
    return value ? szazKep(*value, decimals, "@R 999,999,999.9", "@R 999,999,999.99") : std::string();
}

std::string megoSzoveg(std::optional<double> value, int decimals) {
    return value ? szazKep(*value, decimals, "@R 999,999.9", "@R 999,999.99") : std::string();
}

bool nemok() { return nemokFlag; }
void nemokBeallit(bool on) { nemokFlag = on; }

VEMO_FUNCTIONS({
    {"SZAZ", fnSzaz, 2, 5, "a, b, mode, decimals, text"},
    {"MEGO", fnMego, 2, 4, "a, b, decimals, text"},
    {"SZAZALEK", fnSzazalek, 2, 6, "a, b, mode, decimals, text, marker"},
    {"MEGOSZL", fnMegoszl, 2, 5, "a, b, decimals, text, marker"},
    {"OSZT", fnOszt, 2, 2, "a, b"},
});

}  // namespace vemo
