// The check routines of the auditor's report's structure: the paragraphs that go together by
// the opinion, the reason of report, the report form and listing, in the report's groups.
#include <gtest/gtest.h>

#include "documents/kell_fixture.h"

namespace vemo {
namespace {

using AuditorsReport = RoutineTest;

// A question of the report in a group, answered again.
kc::Step reportAnswer(int kazon, int vazon, const char* group = "1") { return kc::answer(kazon, vazon, group, "dokv"); }
kc::Step reportReanswer(int kazon, int vazon) { return kc::reanswer(kazon, vazon, "dokv"); }

TEST_F(AuditorsReport, ParagraphsThatGoTogether) {
    run({
            {725, {0, 0, 0, "1"}, kc::all(kc::member("ZARADEK", Value("1")), reportAnswer(1660, 1)), kc::member("ZARADEK", Value("2"))},
            {725, {0, 0, 0, "2"}, kc::all(kc::member("ZARADEK", Value("4")), reportAnswer(1830, 1)), kc::member("ZARADEK", Value("5"))},
            {725, {0, 0, 0, "3"}, kc::all(kc::member("ZARADEK", Value("5")), reportAnswer(1700, 0)), reportReanswer(1700, 1)},
            {730, {}, kc::all(reportAnswer(1670, 1), reportAnswer(1700, 0)), reportReanswer(1700, 1)},
            {736, {}, kc::all(reportAnswer(1690, 7824), kc::member("BESZOK", Value("N"))), kc::member("MIKRO", Value("I"))},
            {738, {}, kc::all(reportAnswer(1790, 7877), kc::member("BESZOK", Value("N"))), kc::member("BESZOK", Value("KM"))},
            {740, {}, kc::all(kc::member("TOZSDE", Value("3")), reportAnswer(1700, 1, "2"), reportAnswer(1710, 1, "2")), reportReanswer(1710, 0)},
            {741, {}, kc::all(reportAnswer(1660, 1), reportAnswer(1710, 7842)), reportReanswer(1710, 7843)},
            {741, {}, kc::all(reportAnswer(1660, 0), reportAnswer(1710, 7843)), reportReanswer(1710, 7850)},
            {743, {0, 0, 0, "1"}, kc::all(reportAnswer(1700, 1, "1"), reportAnswer(1710, 1, "1"), reportAnswer(1700, 0, "2"), reportAnswer(1710, 0, "2")), reportReanswer(1700, 1)},
            {743, {}, kc::all(reportAnswer(1810, 1, "3"), reportAnswer(1860, 1, "3")), reportReanswer(1860, 0)},
            {747, {}, reportAnswer(1840, 1), kc::member("BEVFORM", Value("2"))},
            {750, {}, kc::all(kc::member("TOZSDE", Value("3")), reportAnswer(1850, 7906, "1"), reportAnswer(1850, 7907, "2")), reportReanswer(1850, 7907)},
            {751, {}, kc::all(kc::member("TOZSDE", Value("3")), reportAnswer(1860, 1)), reportReanswer(1860, 0)},
            {753, {0, 0, 0, "1"}, kc::all(reportAnswer(1700, 1), reportAnswer(1750, 0)), reportReanswer(1750, 1)},
            {753, {0, 0, 0, "2"}, kc::all(reportAnswer(1720, 1), reportAnswer(1950, 0)), reportReanswer(1950, 1)},
            {756, {}, kc::all(reportAnswer(1900, 1), reportAnswer(1710, 1)), reportReanswer(1710, 0)},
            {757, {}, kc::all(kc::member("BESZOK", Value("KM")), reportAnswer(1760, 7866)), reportReanswer(1760, 7869)},
            {800, {0, 0, 0, "1"}, kc::all(reportAnswer(1850, 1, "2"), reportAnswer(1810, 7954, "2")), reportReanswer(1810, 7955)},
            {800, {}, kc::all(reportAnswer(1860, 1, "1"), reportAnswer(1810, 7954, "1")), reportReanswer(1810, 0)},
            {801, {0, 0, 0, "2"}, kc::all(kc::member("BEVFORM", Value("2")), reportAnswer(1810, 7955)),
             [](RoutineTest&) { MODKEZEL("U", "MOD", "2026.03.01 10:00"); }},
            {802, {}, kc::all(kc::member("ZARADEK", Value("3")), reportAnswer(1830, 7958)), kc::member("ZARADEK", Value("4"))},
            {803, {0, 1880},
             kc::all(kc::member("MIKRO", Value("I")), reportAnswer(1880, 7967),
                 [](RoutineTest& t) {
                     t.answerRecord(1880, 7967, "Saját kiegészítéssel.");
                     t.answerRecord(1880, 7967, "Ajánlott szöveg.", "Válasz", 0, true);
                 }),
             [](RoutineTest& t) { t.answerRecord(1880, 7967, "Ajánlott szöveg."); }},
            {804, {0, 1990, 1995}, kc::all(reportAnswer(1990, 7971), reportAnswer(1995, 1)), reportReanswer(1995, 9999)},
        },
        "V");
}

TEST_F(AuditorsReport, AQuestionTheReportLacksGivesNoFinding) {
    set("TOZSDE", Value("3"));
    set("BESZOK", Value("KM"));
    answer(1600, 1, "1", "dokv");
    for (int routine : {738, 740, 750, 751, 757}) EXPECT_FALSE(finds(routine, {}, "V")) << routine;
}

}  // namespace
}  // namespace vemo
