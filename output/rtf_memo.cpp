// Paragraphs of memo texts (RTFMEMO, RTFHIBKIIR) and the auditor's report texts (KJELCIM,
// HELYKELT), which read question 1600 and 1980 of `dokv` and their answers in `valasz`.
#include <optional>

#include "domain/print_texts.h"
#include "output/rtf_file.h"
#include "output/rtf_text.h"
#include "output/rtf_writers.h"
#include "platform/term/utf8.h"
#include "platform/values/codepage.h"
#include "platform/values/trim.h"
#include "shell/dbopen.h"
#include "shell/publikus.h"
#include "tables/model_io.h"

namespace vemo {
namespace {

constexpr int kTitleQuestion = 1600;
constexpr int kPlaceAndDateQuestion = 1980;

bool isBlankMemo(std::string_view text) { return text.find_first_not_of(" \r\n\x8D") == std::string_view::npos; }

// The text of the auditor's report answer to a question; nullopt when unanswered or skipped.
std::optional<std::string> reportAnswer(int question) {
    model::OpenTables open("KJELCIM");
    table::WorkArea* questions = open.open("dokv", periodFolder(), "KJELCIMDOK");
    table::WorkArea* answers = open.open("valasz", periodFolder(), "KJELCIMVAL");
    if (!questions || !answers || !model::seekIn(*questions, "dokk", Value(question))) return std::nullopt;
    const int answer = questions->getField(questions->fieldPos("VAZON")).asInt();
    if (answer == 0 || answer == 9999) return std::nullopt;
    char key[16];
    std::snprintf(key, sizeof key, "%4d%4d", question, answer);
    if (!model::seekIn(*answers, "vsz", std::string(key))) return std::string();
    return std::string(answers->getField(answers->fieldPos("SZOVEG")).asText());
}

}  // namespace

std::string rtf::preparedText(std::string_view text) { return std::string(prepareParagraph(text, runSettings()).text); }

bool RTFMEMO(std::string_view text, std::string_view head) {
    if (isBlankMemo(text)) return false;
    const rtf::Prepared prepared = rtf::prepareParagraph(text, rtf::runSettings());
    rtf::writeParagraph(head, prepared);
    return true;
}

void RTFHIBKIIR(const std::string& text, int size) {
    if (rtf::fileHandle() < 0 || trimBlanks(text).empty()) return;
    const char* points = size == 0 ? "\\fs22" : size == 2 ? "\\fs26" : "\\fs18";
    RTFMEMO(text, std::string("{\\pard \\plain \\qj \\sb60 \\f121") + points);
}

std::string KJELCIM(const std::string& target, int upper) {
    const std::optional<std::string> answer = reportAnswer(kTitleQuestion);
    std::string title = answer && !isBlankMemo(*answer) ? *answer : term::cp852("Független könyvvizsgálói jelentés");
    const bool rtfTarget = target == "rtf";
    if (rtfTarget) title = STRING_PRN(rtf::syntaxEscaped(title), target);
    else if (answer && !isBlankMemo(*answer)) title = STRING_PRN(title, target);
    if (upper != 0) title = cp::upper(title);
    if (!rtfTarget) return title;
    title = rtf::codePageEscaped(std::move(title));
    return upper != 0 ? "\\b\\fs28 " + title : title;
}

std::string HELYKELT() {
    const std::optional<std::string> answer = reportAnswer(kPlaceAndDateQuestion);
    return answer ? std::string(trimBlanks(*answer)) : std::string();
}

}  // namespace vemo
