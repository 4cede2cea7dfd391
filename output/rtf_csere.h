// The template expander RTF_CSEREL: writes the lines of one template of `rtf_form` with the
// placeholders replaced by company, period, document and table data, each data text escaped
// for RTF. The variant filter a template chooses lasts for the rest of the run. The texts of
// the print context that carry RTF already (_OSZLOP1, _OSZLOP2 prepared by the service-sheet
// writer with rtf::preparedText, the border word _SZEGELY) are written as they are.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace vemo {

// Filter modes: 0 none; 1 the variant by the company's ALAIRM; 2 by _ALAIR; 3 variant 1.
void RTF_CSEREL(int code, int filterMode = 0);

namespace rtf {

// The template table of one output run: opened for the run's life, its variant filter
// dropped when the run ends.
class TemplateTable {
public:
    TemplateTable();
    ~TemplateTable();
    TemplateTable(const TemplateTable&) = delete;
    TemplateTable& operator=(const TemplateTable&) = delete;

    struct Open;  // the table and the templates the run has read

private:
    std::unique_ptr<Open> open_;
};

// A line with its placeholders replaced (the "<FEJADATOK" lines excepted), for tests and for
// writers that compose a line themselves.
std::string expandedLine(std::string_view line);

}  // namespace rtf
}  // namespace vemo
