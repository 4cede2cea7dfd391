// Usage counters: which options and documents each company-period uses, one row per period and
// key in the program folder's `stat`, and their summary over every company. Kept locally for
// the installation's own use; nothing is sent anywhere.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "domain/placeholders.h"
#include "platform/values/value.h"

namespace vemo {

// Records one value for the current company-period (the register's current row, else CA's).
void STATFELIR(const std::string& key, const std::string& value);
// The company attributes (form of business, bookkeeping, report form, currency ...).
void CEG_STAT();
// The tax-return keys.
void BEVALLAS_STAT();
// The keys of a narrative document saved (kind K U V R F H); the question table is open under
// the alias "dok". list: the placeholders of the recommended answers (none: the company's).
void DOK_STAT(const std::string& kind, const Helyettesitok* list = nullptr);
// Deletes every counter of the company-period.
void STATISZTIKA_TOROL(const std::string& code);

// Counting pairs {value, count} of the summary.
using Counts = std::vector<std::pair<std::string, int>>;
// The answer ids of a list (four digits each, read four by four), each counted once.
void VALASZOK(Counts& pairs, const std::string& list);
// The trimmed, upper-case value counted once.
void ELOFORDULAS(Counts& pairs, const std::string& value);
// "value(count);" for each pair.
std::string OSSZERAK(const Counts& pairs);

// The summary: a counter (or a joined list) per name; all zero when the program folder holds
// `stat.off`.
Value STATISZTIKA();

}  // namespace vemo
