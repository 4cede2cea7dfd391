// The simplified report for the time of an export: a company whose report form is "3" keeps
// the full form and files the simplified one. The switch is made on this workstation's
// company objects only and undone however the export ends.
#pragma once

#include <string>

#include "domain/company_values.h"
#include "domain/report_kinds.h"
#include "returns/egyszerusiti.h"
#include "tables/report_model.h"

namespace vemo {

class SimplifiedForExport {
public:
    SimplifiedForExport() {
        if (caCode("BEVFORM") != "3") return;
        active_ = true;
        const std::string balance = trimmed(TIPUSKERES("M")), pl = trimmed(TIPUSKERES("E"));
        if (!balance.empty()) EGYSZERUSITI(balance);
        if (!pl.empty()) EGYSZERUSITI(pl);
    }
    ~SimplifiedForExport() {
        if (active_) beszFormBeallit("3");
    }
    SimplifiedForExport(const SimplifiedForExport&) = delete;
    SimplifiedForExport& operator=(const SimplifiedForExport&) = delete;

private:
    bool active_ = false;
};

}  // namespace vemo
