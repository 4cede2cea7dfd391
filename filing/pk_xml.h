// The civil organisations' report on the court's PK forms, for the government's form-filling
// program: the form XML built from the map `apeh` (group = the form id), the repeatable pages
// its map expressions fill (DIN_SZOVEG, DIN_LAP, DIN_TABLA), and, when PDF attachments are
// chosen, the ".xcz" package holding the attachments, the form XML and the attachment list.
// PK_XCZ is started by name with the form id; the id is checked against the known forms.
//
// Also what the iFORM export shares with it: the pre-checks (flags of group "pkxml") and the
// entries of the public-benefit activities (question 3000 of the public-benefit annex).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "filing/szervizlap.h"
#include "filing/tao_mezok.h"
#include "filing/xml_document.h"

namespace vemo {

// The version of a PK form the package may carry; nullopt for an id that is not one of them.
std::optional<std::string> pkFormVersion(const std::string& formId);

// The four attachment slots of the form (auditor's report, text report, notes, authorisation).
std::vector<CsatolmanyHely> pkEmptySlots();
// The description of a slot (1-based) in the attachment list.
std::string pkSlotDescription(const std::string& formId, int slot);

// The pre-checks shared by the PK and the iFORM export: the reasons found ("ALABONTOTT",
// "HIBAS", "KOZHELL") and whether the export may go on; the flags of group "pkxml" are
// written.
struct PkPrecheck {
    std::vector<std::string> reasons;
    bool allowed = false;
};
PkPrecheck pkPrecheck();
// The refusal message of both exports (CP852).
std::string pkRefusalText(const std::string& formId);

// The answers chosen in the public-benefit annex read once for a run of the form's expressions,
// which ask for them question by question; while an object lives pkAnswerText and
// pkActivities read them from memory. Snapshots nest; the outermost reads the annex.
class PkAnswersSnapshot {
public:
    PkAnswersSnapshot();
    ~PkAnswersSnapshot();
    PkAnswersSnapshot(const PkAnswersSnapshot&) = delete;
    PkAnswersSnapshot& operator=(const PkAnswersSnapshot&) = delete;

private:
    bool outermost_ = false;
};

// The text answer of a question of the public-benefit annex, prepared for a form field:
// "Nincs adat megadva" when it is unanswered or skipped (CP852).
std::string pkAnswerText(int kazon);
// One public-benefit activity as the forms list it: the sub-answers of the answer chosen for
// question 3000 (or that question's answer 9614 alone), each with its attached table.
struct PkActivity {
    std::string name, text;  // CP852, the text prepared by XMLSZOV
    std::string table;       // "" none
};
std::vector<PkActivity> pkActivities();

// The form XML of the company's report; failures of map rows in *failures (nothing built).
bool buildPkDocument(const std::string& formId, TXmlDocument& doc, std::vector<MapFailure>* failures);
// The attachment list (".atc") of the filled slots, CR LF line ends (UTF-8).
std::string pkAttachmentList(const std::string& formId, const std::vector<CsatolmanyHely>& slots);

// Writes the form XML (no filled slot) or the package into the folder: the path written, or ""
// with the reason in *why (CP852). XMLAZ, XMLFILENEV and PDF_MELL are set.
std::string pkWrite(const std::string& folder, const std::string& formId, const std::vector<CsatolmanyHely>& slots,
                    std::string* why);

// The currency of the report as the PK forms name it (`pk_dnem`), else its code.
std::string PK_DNEM();
void PK_XCZ(const std::string& formId);

}  // namespace vemo
