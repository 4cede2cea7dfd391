// The check routines on the answers themselves: answers against the company data, against
// each other and last period's notes, gaps and empty texts, tables an answer needs, the dates
// of the auditor's report and the indicators of the analysis.
#include <gtest/gtest.h>

#include <filesystem>

#include "documents/kell_fixture.h"
#include "domain/company_values.h"
#include "platform/runtime/error.h"
#include "platform/table/areas.h"
#include "platform/runtime/stand_in.h"

namespace vemo {
namespace {

using Answers = RoutineTest;
using Row = RoutineTest::Row;

// Fixed results for the registered calls. 500 equals the K15 that case 705 first sets, so only
// lowering K15 to 400 triggers the routine. 7871 is the answer that case 908 first gives.
Value auditedResult(Args&) { return Value(500); }
Value checkedAnswer(Args&) { return Value(7871); }

TEST_F(Answers, AnswersAgainstTheCompanyDataEachOtherAndTheirTexts) {
    const StandIn result("AUE_M", auditedResult);
    // Each case gives the routine, the row as {answer, first question, second question,
    // parameter}, a setup that must give no finding, a step after which there must be one, and
    // optionally the expected detail text.
    std::vector<Case> cases = {
        {4, {0, 1}, [](RoutineTest& t) { t.answer(1, 593); }, [](RoutineTest& t) { t.set("KVIZSG", Value("1")); }},
        {4, {0, 1}, [](RoutineTest& t) { t.answer(1, 590); t.set("KVIZSG", Value("1")); },
         [](RoutineTest& t) { t.set("KVIZSG", Value("4")); }},
        {7, {0, 0, 0, "1"}, [](RoutineTest& t) { t.answer(35, 190); t.answer(60, 340); }, [](RoutineTest& t) { t.reanswer(60, 350); }},
        {7, {}, [](RoutineTest& t) { t.answer(35, 192); t.answer(60, 320); }, [](RoutineTest& t) { t.reanswer(60, 340); }},
        {11, {0, 5}, [](RoutineTest& t) { t.answer(5, 740); }, [](RoutineTest& t) { t.set("BEVIDO1", Value("20250201")); }},
        {11, {0, 5},
         [](RoutineTest& t) {
             // The period runs from 20250701 to 20260630, so it does not end on 31 December.
             // Switching BESZOK away from ELT removes the exemption.
             t.answer(5, 755);
             t.set("BESZOK", Value("ELT"));
             t.set("BEVIDO1", Value("20250701"));
             t.set("BEVIDO2", Value("20260630"));
         },
         [](RoutineTest& t) { t.set("BESZOK", Value("N")); }},
        {121, {}, [](RoutineTest& t) { t.amount("M", "K6", "EO", 3000); t.amount("M", "K6", "TO", 3000); },
         [](RoutineTest& t) { t.amount("M", "K6", "TO", 3500); }},
        {126, {0, 10, 11},
         [](RoutineTest& t) {
             // The pair 2940 and 2943 is not among the listed pairs; 2942 is.
             t.amount("M", "K39", "TO", 5);
             t.answer(10, 2940);
             t.answer(11, 2943);
         },
         [](RoutineTest& t) { t.reanswer(11, 2942); }},
        {333, {0, 20}, [](RoutineTest& t) { t.answer(20, 1); }, [](RoutineTest& t) { t.set("EVA_T", Value("3")); }},
        {469, {}, [](RoutineTest& t) { t.answer(30, 674); }, [](RoutineTest& t) { t.answer(31, 675); }},
        {502, {8140}, [](RoutineTest& t) { t.answer(9352, 1); t.answer(9374, 1); }, [](RoutineTest& t) { t.reanswer(9374, 9999); }},
        {502, {8201}, [](RoutineTest& t) { t.answer(9352, 0); t.answer(9374, 1); }, [](RoutineTest& t) { t.reanswer(9374, 0); }},
        {505, {3512}, [](RoutineTest& t) { t.set("BESZNAPEEV", Value(300)); }, [](RoutineTest& t) { t.set("BESZNAPEEV", Value(364)); }},
        {505, {3510}, [](RoutineTest& t) { t.set("BESZNAPEEV", Value(366)); }, [](RoutineTest& t) { t.set("BESZNAPEEV", Value(300)); }},
        {601, {}, [](RoutineTest& t) { t.answer(40, 4001); t.answerRecord(40, 4001, "Kész szöveg."); },
         [](RoutineTest& t) { t.answer(41, 4101); t.answerRecord(41, 4101, "Hiányzik: ........"); }, "1.02. Kérdés 41"},
        {602, {0, 1, 2}, [](RoutineTest& t) { t.answer(2, 590); t.answer(1, 8901); }, [](RoutineTest& t) { t.reanswer(1, 8900); }},
        {602, {0, 1, 2}, [](RoutineTest& t) { t.answer(2, 593); t.answer(1, 8900); }, [](RoutineTest& t) { t.reanswer(1, 8904); }},
        {606, {},
         [](RoutineTest& t) {
             // The two questions differ only in the text. The second text mentions "táblázat",
             // which makes its unfilled D301 required.
             t.answer(50, 5000);
             t.answerRecord(50, 5000, "Szöveges válasz.");
             t.head("D300", "CN");
             t.attach(5000, "D300");
         },
         [](RoutineTest& t) {
             t.answer(51, 5100);
             t.answerRecord(51, 5100, "Az adatokat a következő táblázat mutatja be.");
             t.head("D301", "CN");
             t.attach(5100, "D301");
         },
         "1.02. Kérdés 51"},
        {607, {},
         [](RoutineTest& t) {
             // D302 has a filled cell, so the empty text passes. D303 has only a header, so
             // nothing is filled.
             t.answer(52, 5200);
             t.answerRecord(52, 5200, "");
             t.attach(5200, "D302");
             t.tableCell("D302", "1", "B", Value(5));
         },
         [](RoutineTest& t) {
             t.answer(53, 5300);
             t.answerRecord(53, 5300, "");
             t.head("D303", "CN");
             t.attach(5300, "D303");
         }},
        {650, {0, 61, 62}, [](RoutineTest& t) { t.answer(248, 1464); t.answer(61, 1); t.answer(62, 2); },
         [](RoutineTest& t) { t.reanswer(62, 9999); }},
        {702, {0, 1620}, [](RoutineTest& t) { t.answer(1620, 7732); },
         [](RoutineTest& t) {
             // The own text differs from the recommended record, which is marked by the final
             // true.
             t.reanswer(1620, 7733);
             t.answerRecord(1620, 7733, "A saját szövegünk.");
             t.answerRecord(1620, 7733, "Az ajánlott szöveg.", "Válasz", 0, true);
         }},
        {705, {0, 70}, [](RoutineTest& t) { t.answer(70, 7733); t.amount("E", "K15", "TO", 500); },
         [](RoutineTest& t) { t.amount("E", "K15", "TO", 400); }},
        {713, {7947},
         [](RoutineTest& t) {
             // In the second step row 2 of D221 gets only column C, leaving its B cell empty.
             t.tableCell("D221", "1", "B", Value(5));
             t.tableCell("D222", "1", "C", Value(5));  // D222 is not looked at for this answer
         },
         [](RoutineTest& t) { t.tableCell("D221", "2", "C", Value(3)); }},
        {762, {}, [](RoutineTest& t) { t.answer(80, 800); t.answer(81, 810); }, [](RoutineTest& t) { t.answer(82, 800); },
         "1.01. Kérdés 80 - 1.03. Kérdés 82"},
        {900, {}, [](RoutineTest& t) { t.answer(90, 900); t.answerRecord(90, 900, "Szöveg", "Ajánlott"); },
         [](RoutineTest& t) { t.answer(91, 910); t.answerRecord(91, 910, "Szöveg", "Saját fogalmazás"); }},
        {968, {9680}, [](RoutineTest& t) { t.answerRecord(9990, 9680, "Szöveg"); }, [](RoutineTest& t) { t.answerRecord(9990, 9680, ""); }},
        {969, {0, 95},
         [](RoutineTest& t) {
             // 9001 is a sub-answer under 9000, the final argument. Row 10 makes D9001 count as
             // filled, and row 90's B cell going from 5 to 0 makes it blank.
             t.answer(95, 9000);
             t.answerRecord(95, 9001, "", "A program", 9000);
             t.attach(9001, "D9001");
             t.tableCell("D9001", "10", "B", Value(1));
             t.tableCell("D9001", "90", "B", Value(5));
         },
         [](RoutineTest& t) { t.tableCell("D9001", "90", "B", Value(0)); }, "A program"},
        {971, {0, 95},
         [](RoutineTest& t) {
             // A row 50 equal to row 60 is not below it; a row 80 of 11 is.
             t.answer(95, 9000);
             t.answerRecord(95, 9001, "", "B program", 9000);
             t.attach(9001, "D9001");
             t.tableCell("D9001", "50", "B", Value(10));
             t.tableCell("D9001", "60", "B", Value(10));
         },
         [](RoutineTest& t) { t.tableCell("D9001", "80", "B", Value(11)); }, "B program"},
        {972, {0, 97}, [](RoutineTest& t) { t.answer(2999, 1); t.answer(97, 9700); t.answerRecord(97, 9700, "Szöveg"); },
         [](RoutineTest& t) { t.answerRecord(97, 9700, ""); }},
    };
    run(cases);
    // After reset any answer will do, because routine 758 returns false unconditionally.
    reset();
    answer(1, 1);
    EXPECT_FALSE(finds(758)) << "routine 758 never finds anything";
}

TEST_F(Answers, TheAuditorsReportsDateAndTheAnswerOfItsChecks) {
    const StandIn expected("P1780", checkedAnswer);
    // Each date is a cimek record holding the document kind and an eight-digit date.
    auto date = [](RoutineTest& t, const char* kind, const char* day) {
        t.record(t.folder, "cimek", {{"TIPUS", Value(kind)}, {"DATUM", Value(day)}});
    };
    // The statements are dated before the auditor, which passes. The notes are dated after, so
    // only the notes are named.
    run({{902, {}, [date](RoutineTest& t) { date(t, "KELT_V", "20260320"); date(t, "KELT_BESZ", "20260310"); },
          [date](RoutineTest& t) { date(t, "KELT_K", "20260325"); }, "Kiegészítő melléklet kelte"},
         {902, {}, [date](RoutineTest& t) { date(t, "KELT_V", "20260320"); },
          [date](RoutineTest& t) { date(t, "KELT_BESZ", "20260321"); date(t, "KELT_K", "20260321"); },
          "Mérleg és eredménykimutatás kelte és a kiegészítő melléklet kelte"},
         {908, {}, [](RoutineTest& t) { t.answer(1780, 7871, "1", "dokv"); }, [](RoutineTest& t) { t.reanswer(1780, 7872, "dokv"); }},
         {970, {},
          [](RoutineTest& t) {
              t.set("KOZH", Value("I"));
              t.tableCell("D8004", "A1", "B", Value(1));
              t.tableCell("D8004", "B2", "B", Value(1));
          },
          [](RoutineTest& t) { t.tableCell("D8004", "B2", "B", Value(0)); }}},
        "V");
}

TEST_F(Answers, AContradictionWithLastPeriodsAnswerNamesBothAnswers) {
    const std::string last = addCompany("00002", "Előző");
    // Each .dbf is opened once with "INDEXED" so that the earlier company's folder gets its
    // indexes.
    for (const auto& f : std::filesystem::directory_iterator(last))  // its indexes, as a period folder has them
        if (f.path().extension() == ".dbf") {
            DBOPEN("INDEXED", f.path().stem().string(), last);
            DBCLOSE("INDEXED");
        }
    for (const char* t : {"dokk", "valasz"}) empty(last, t);
    // Last period had the same answer, 4142, and the defined pair lists 5051 as the contradicting
    // answer.
    record(last, "dokk", {{"FEJEZET", Value(1)}, {"TEMA", Value(1)}, {"KAZON", Value(801)}, {"VAZON", Value(4142)}, {"SZURO", Value("T")}});
    record(last, "valasz", {{"KAZON", Value(801)}, {"VAZON", Value(5051)}, {"NEV", Value(term::cp852("Jogcímenként"))}});
    record(path2, "ellval", {{"KAZON", Value(801)}, {"VAZON", Value(4142)}, {"TVAZON", Value(5051)}});
    answer(801, 4142);
    answerRecord(801, 4142, "Nincs.", "Nem alkalmaz");
    EXPECT_FALSE(finds(5)) << "no previous period";
    // Once EPATH is set, the comparison runs, but the answers still agree.
    setPublic("EPATH", Value(last));
    setPublic("EPATH0", Value(path0));
    EXPECT_FALSE(finds(5)) << "the same answer last period";
    table::WorkArea& a = use(last + "/dokk", "LAST");
    a.goTop();
    a.lockRecord(a.recno(), true);
    // Last period's answer becomes 5051, which is exactly the contradiction defined in ellval.
    a.putField(a.fieldPos("VAZON"), Value(5051));
    a.unlockRecord(0);
    table::areas().close(a.number());
    EXPECT_TRUE(finds(5));
    EXPECT_EQ(message(), "Fejezet: 1.01.\nTárgyidőszak válasz : Nem alkalmaz\nElőző időszak válasz: Jogcímenként");
}

TEST_F(Answers, SubscribedCapitalChangedInASimplifiedReportIsOnlyAWarning) {
    amount("M", "K6", "EO", 3000);
    amount("M", "K6", "TO", 3500);
    EXPECT_TRUE(finds(121));
    EXPECT_FALSE(warning());
    set("BEVFORM", Value("2"));
    EXPECT_TRUE(finds(121));
    EXPECT_TRUE(warning());
    EXPECT_EQ(message(), "(egyszerűsített beszámolónál csak figyelmeztetés)");
}

// The indicator values as the evaluation leaves them: ROE becomes 12, or the evaluation fails
// half way.
void writeIndicator(double value) {
    // Opens the period's mutertek in a new area and overwrites ERTN of its first record, as an
    // evaluation would.
    table::UseOptions o;
    o.file = publicText("PATH1") + "/mutertek";
    o.alias = "MUTERTEK_STANDIN";
    o.newArea = true;
    table::areas().use(o);
    table::WorkArea& a = *table::areas().current();
    a.goTop();
    a.lockRecord(a.recno(), true);
    a.putField(a.fieldPos("ERTN"), Value(value));
    a.unlockRecord(0);
    table::areas().close(a.number());
}
Value indicatorsEvaluated(Args&) {
    writeIndicator(12);
    return {};
}
Value indicatorsFailing(Args& a) {
    // The value 99 is already written when the error is returned, so the put-back has to undo it.
    writeIndicator(99);
    return argumentError(a);
}

TEST_F(Answers, IndicatorsThatChangedAreNamedAndEveryValueIsPutBackAlsoAfterAnError) {
    // One indicator, ROE, with the value 10. The recommended text of question 1300 names it as
    // <ROE>.
    record(folder, "mutertek", {{"KOD", Value("ROE")}, {"TIPUS", Value("N")}, {"ERTN", Value(10)}});
    answer(1300, 8400, {}, "dokr");
    answerRecord(1300, 8400, "A saját tőke arányos eredmény <ROE> %.", "Válasz", 0, true);
    auto indicator = [&] {
        table::WorkArea& a = use(folder + "/mutertek", "INDICATOR");
        a.goTop();
        const double v = a.getField(a.fieldPos("ERTN")).asNumber();
        table::areas().close(a.number());
        return v;
    };
    EXPECT_FALSE(finds(600, {}, "R")) << "without the evaluation nothing changes";
    {
        const StandIn evaluation("MUTATOK", indicatorsEvaluated);
        EXPECT_TRUE(finds(600, {}, "R"));
        EXPECT_EQ(message(), "1.01. Kérdés 1300");
        // The evaluation changed ROE to 12, but after the routine the stored value is 10 again.
        EXPECT_EQ(indicator(), 10);
    }
    {
        const StandIn evaluation("MUTATOK", indicatorsFailing);
        EXPECT_ANY_THROW(finds(600, {}, "R"));
        // Even after the failed evaluation, the value written as 99 is back at 10.
        EXPECT_EQ(indicator(), 10);
    }
}

}  // namespace
}  // namespace vemo
