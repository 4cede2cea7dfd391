// Check routines of the auditor's report's structure: which opinion, emphasis and other-matter
// paragraphs go together, by the opinion kind (ZARADEK), the reason of report, the report form
// and listing. The report holds the same questions in up to three groups (SEGED "1" to "3").
// A question the report lacks gives no finding.
#include <algorithm>

#include "documents/kell_alap.h"
#include "domain/answer_substitution.h"
#include "domain/dokmod.h"
#include "domain/placeholders.h"

namespace vemo {
namespace {

using namespace kell;

const char* const kGroups[] = {"1", "2", "3"};

std::vector<const Question*> all(int kazon) { return checkedDocument().findAll(kazon); }
bool exists(int kazon) { return checkedDocument().find(kazon) != nullptr; }

// Some record of the question is answered (in any group).
bool anyAnswered(std::initializer_list<int> questions) {
    for (int kazon : questions)
        for (const Question* q : all(kazon))
            if (q->answered()) return true;
    return false;
}
// Some record of the question has one of the answers.
bool anyHas(int kazon, std::initializer_list<int> answers) {
    for (const Question* q : all(kazon))
        if (in(q->vazon, answers)) return true;
    return false;
}
// The question's record in a group (nullptr none).
const Question* inGroup(int kazon, const char* group) {
    for (const Question* q : all(kazon))
        if (q->group == group) return q;
    return nullptr;
}
bool answeredInGroup(int kazon, const char* group) {
    const Question* q = inGroup(kazon, group);
    return q && q->answered();
}
// Some group satisfies the test.
template <class Test>
bool someGroup(Test test) {
    return std::any_of(std::begin(kGroups), std::end(kGroups), test);
}

std::vector<int> stepped(int from, int to) {
    std::vector<int> out;
    for (int q = from; q <= to; q += 10) out.push_back(q);
    return out;
}
bool anyAnsweredOf(const std::vector<int>& questions) {
    return std::any_of(questions.begin(), questions.end(), [](int q) { return anyAnswered({q}); });
}

std::string opinion() { return code("ZARADEK"); }
bool reasonKm() { return code("BESZOK") == "KM"; }
bool micro() { return code("MIKRO") == "I"; }
bool listed() { return code("TOZSDE") == "3"; }

// In some group the listed questions are partly answered.
bool partlyAnswered(const std::vector<int>& questions) {
    return someGroup([&](const char* g) {
        int present = 0, answeredCount = 0;
        for (int kazon : questions)
            if (const Question* q = inGroup(kazon, g)) {
                ++present;
                answeredCount += q->answered();
            }
        return answeredCount > 0 && answeredCount < present;
    });
}

}  // namespace

void konyvvizsgaloiRutinok(KellRutinok& r) {
    r.push_back({725, [] {
                     const std::string p = row().parameter, o = opinion();
                     if (p == "1") return o >= "2" && o <= "5" && o.size() == 1 && anyAnswered({1660, 1670, 1680, 1690});
                     if (p == "2") return o == "5" && anyAnswered({1810, 1820, 1830, 1840, 1850, 1860});
                     if (p == "3") return o == "5" && anyAnswered({1700, 1710});
                     return false;
                 }});
    r.push_back({730, [] { return anyAnswered({1670, 1680, 1690}) && anyAnswered({1700, 1710}); }});
    r.push_back({736, [] { return (reasonKm() || micro()) && anyHas(1690, {7824, 7826}); }});
    r.push_back({738, [] { return reasonKm() && exists(1790) && !anyHas(1790, {7878}); }});
    r.push_back({740, [] {
                     return listed() && exists(1700) &&
                            !someGroup([](const char* g) { return answeredInGroup(1700, g) && answeredInGroup(1710, g); });
                 }});
    r.push_back({741, [] { return anyAnswered({1660}) != anyHas(1710, {7842, 7850}); }});
    r.push_back({743, [] {
                     return partlyAnswered(row().parameter == "1" ? std::vector<int>{1700, 1710} : stepped(1810, 1860));
                 }});
    r.push_back({747, [] {
                     return (reasonKm() || code("BEVFORM") == "2" || micro()) && anyAnswered({1810, 1820, 1830, 1840, 1850, 1860});
                 }});
    r.push_back({750, [] { return listed() && exists(1850) && !anyHas(1850, {7906}); }});
    r.push_back({751, [] { return listed() && exists(1860) && !anyAnswered({1860}); }});
    r.push_back({753, [] {
                     if (row().parameter == "1") return anyAnswered({1700, 1710}) && anyAnsweredOf(stepped(1720, 1800));
                     if (row().parameter == "2") return anyAnsweredOf(stepped(1720, 1800)) && anyAnsweredOf(stepped(1910, 1970));
                     return false;
                 }});
    r.push_back({756, [] { return anyAnswered({1900}) != anyAnswered({1700, 1710}); }});
    r.push_back({757, [] { return reasonKm() && exists(1760) && !anyHas(1760, {7866, 7867, 7868}); }});
    r.push_back({800, [] {
                     const int question = row().parameter == "1" ? 1850 : 1860;
                     return someGroup([&](const char* g) {
                         const Question* first = inGroup(1810, g);
                         return answeredInGroup(question, g) && !(first && first->vazon == 7954);
                     });
                 }});
    r.push_back({801, [] {
                     const std::string p = row().parameter, form = code("BEVFORM");
                     if (!((p == "1" && form == "1") || (p == "2" && form == "2"))) return false;
                     return !MODKEZEL("U", "MOD").empty() && exists(1810) && !anyHas(1810, {7954});
                 }});
    r.push_back({802, [] { return (opinion() == "4" || opinion() == "5") && anyHas(1830, {7958, 7959, 7962}); }});
    r.push_back({803, [] {
                     if (!reasonKm() && !micro()) return false;
                     const int kazon = row().kazon1, a = ans(kazon);
                     const bool gated = (kazon == 1880 && in(a, {7967, 7968})) || (kazon == 1995 && in(a, {7969, 7970}));
                     return gated && ETALONVALASZ(kazon, a, CSERE_SZOVEG());
                 }});
    r.push_back({804, [] { return ansIn(row().kazon1, {7971, 7987}) != answered(row().kazon2); }});
}

}  // namespace vemo
