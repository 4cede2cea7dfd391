// The backup and restore screens of a company-period: MENT with its two items, the backup of
// the register's current period (from the periods screen), the restore from an archive into
// a new company, a new period or an existing period of a company (from the companies screen),
// the receiving period's chooser, and the take-over of the restored files. The register is
// open under the alias `partner` in the caller.
#pragma once

#include <string_view>

#include "platform/values/value.h"

namespace vemo {

// What MENT returns.
enum MentEredmeny { kSemmi = 0, kUjCegbe = 1, kMeglevoCegbe = 2 };

// "ment" or "vissza"; returns MentEredmeny.
int MENT(std::string_view mode);
// The backup or the restore itself, once the marker is free.
int KILEP(std::string_view mode);
// "MEGNEZ" shows the current company's periods; "VALASZT" lets the user choose one: its code,
// "" for a new period, NIL for Esc.
Value IDOSZ(std::string_view mode);

}  // namespace vemo
