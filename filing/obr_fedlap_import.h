// The cover persons and firms an e-report package carries (sender, accountant, auditor, their
// organisations and the signatories) taken into the company's address blocks (`cimek`). The
// whole cover is read and checked against `cimek` first; only a cover that fits is written,
// in one pass.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "filing/obr_import.h"

namespace vemo {

// One `cimek` row as it will stand: its kind and its fields (CP852) by field name.
struct CimekRowImage {
    std::string kind;
    std::map<std::string, std::string> fields;
    bool operator==(const CimekRowImage&) const = default;
};

// What the import writes: the rows of the single kinds it changes (in their final form, old
// fields kept) and the signatories it adds; refusal (CP852) when nothing may be written.
struct ObrCoverPlan {
    std::vector<CimekRowImage> blocks;
    std::vector<CimekRowImage> signatories;
    std::vector<std::string> removedKinds;  // kinds whose old row goes (a role copied over it)
    std::string refusal;
};

// Reads the package's cover against the map `obr` and the company's `cimek`; changes nothing.
ObrCoverPlan obrCoverPlan(const ObrFile& file);
// Writes the plan into `cimek` under record locks.
void applyObrCoverPlan(const ObrCoverPlan& plan);
// Plan and write; false (with a message shown) when the cover was refused.
bool OBR_FEDL_IMPORT(const ObrFile& file);

// One field of the `cimek` row of the kind (upper-cased), the row added when missing.
void CIMEK_UPD(const std::string& kind, const std::string& field, const std::string& value);

}  // namespace vemo
