"""The lines of the statement forms of other organisations (foundations, associations, public
bodies and the offices of lawyers, patent attorneys, bailiffs and notaries), in the notation of
statement_lines.py.

Where the layouts come from:
- MP and EF, the simplified annual report of an organisation keeping double-entry books: the
  balance sheet and the profit-and-loss account of the government decree on the reports of other
  organisations (the equity closes with the year's result from the basic and from the business
  activity; the account has columns for the two activities when the company keeps them apart),
  without the extraordinary lines the accounting act dropped from 2016;
- E0, the profit-and-loss account of single-entry books: annex 4 of the accounting act, line for
  line. Its first total, the income of the year (A. = III+IV), is placed before the lines it adds,
  as the law places B.;
- ME, ML and EI, the single-entry balance sheets and the single-entry account of other
  organisations: no public text of their layout was at hand, so these are our own layouts in the
  groups of the double-entry forms, carrying every row the program reads by name.

Every form carries the rows the program reads by name where it has the line: K1 to K14 and the
totals K7 and K50 on the balance sheets, K49 the result (K4917 and K4918, the results of the two
activities, on MP), K4 net sales, K15 the result, K18 and K19 the other and the financial income
and K21 the personnel expenses on the accounts, and "A", the income of the year, on EI and EF,
whose business-activity share the tax return reads.
"""
from statement_lines import law

# The assets of the simplified balance sheets: the letter and roman lines.
_ASSETS = [
    ("ESZKOZOK", "", "ESZKÖZÖK (AKTÍVÁK)", "H"),
    ("K1", "A.", "Befektetett eszközök", "K30+K31+K32"),
    ("K30", "I.", "IMMATERIÁLIS JAVAK", None),
    ("K31", "II.", "TÁRGYI ESZKÖZÖK", None),
    ("K32", "III.", "BEFEKTETETT PÉNZÜGYI ESZKÖZÖK", None),
    ("K14", "B.", "Forgóeszközök", "K3+K12+K13+K11"),
    ("K3", "I.", "KÉSZLETEK", None),
    ("K12", "II.", "KÖVETELÉSEK", None),
    ("K13", "III.", "ÉRTÉKPAPÍROK", None),
    ("K11", "IV.", "PÉNZESZKÖZÖK", None),
]

# Double-entry books: accruals on both sides, provisions, and the result of each activity.
BALANCE_OTHER = _ASSETS + [
    ("K33", "C.", "Aktív időbeli elhatárolások", None),
    ("K7", "", "ESZKÖZÖK ÖSSZESEN", "K1+K14+K33"),
    ("FORRASOK", "", "FORRÁSOK (PASSZÍVÁK)", "H"),
    ("K2", "D.", "Saját tőke", "K6+K37+K38+K39+K4917+K4918"),
    ("K6", "I.", "INDULÓ TŐKE/JEGYZETT TŐKE", None),
    ("K37", "II.", "TŐKEVÁLTOZÁS/EREDMÉNY", None),
    ("K38", "III.", "LEKÖTÖTT TARTALÉK", None),
    ("K39", "IV.", "ÉRTÉKELÉSI TARTALÉK", None),
    ("K4917", "V.", "TÁRGYÉVI EREDMÉNY ALAPTEVÉKENYSÉGBŐL", None),
    ("K4918", "VI.", "TÁRGYÉVI EREDMÉNY VÁLLALKOZÁSI TEVÉKENYSÉGBŐL", None),
    ("K41", "E.", "Céltartalékok", None),
    ("K8", "F.", "Kötelezettségek", "K42+K43+K10"),
    ("K42", "I.", "HÁTRASOROLT KÖTELEZETTSÉGEK", None),
    ("K43", "II.", "HOSSZÚ LEJÁRATÚ KÖTELEZETTSÉGEK", None),
    ("K10", "III.", "RÖVID LEJÁRATÚ KÖTELEZETTSÉGEK", None),
    ("K44", "G.", "Passzív időbeli elhatárolások", None),
    ("K50", "", "FORRÁSOK ÖSSZESEN", "K2+K41+K8+K44"),
]


def _single_entry(result):
    """A single-entry balance sheet: no accruals and no provisions; result = the lines of the
    year's result."""
    return _ASSETS + [
        ("K7", "", "ESZKÖZÖK ÖSSZESEN", "K1+K14"),
        ("FORRASOK", "", "FORRÁSOK (PASSZÍVÁK)", "H"),
        ("K2", "C.", "Saját tőke", "K6+K37+K38+K49"),
        ("K6", "I.", "INDULÓ TŐKE/JEGYZETT TŐKE", None),
        ("K37", "II.", "TŐKEVÁLTOZÁS/EREDMÉNY", None),
        ("K38", "III.", "LEKÖTÖTT TARTALÉK", None),
    ] + result + [
        ("K8", "D.", "Kötelezettségek", "K43+K10"),
        ("K43", "I.", "HOSSZÚ LEJÁRATÚ KÖTELEZETTSÉGEK", None),
        ("K10", "II.", "RÖVID LEJÁRATÚ KÖTELEZETTSÉGEK", None),
        ("K50", "", "FORRÁSOK ÖSSZESEN", "K2+K8"),
    ]


# The organisations of the decree: the result of the basic and of the business activity.
BALANCE_SINGLE_OTHER = _single_entry([
    ("K49", "IV.", "TÁRGYÉVI EREDMÉNY", "K4917+K4918"),
    ("K4917", "1.", "Tárgyévi eredmény alaptevékenységből", None),
    ("K4918", "2.", "Tárgyévi eredmény vállalkozási tevékenységből", None),
])

# The offices and the organisations reporting on the enterprises' scheme: one result.
BALANCE_SINGLE = _single_entry([("K49", "IV.", "TÁRGYÉVI EREDMÉNY", None)])

# The account of the double-entry organisations. Its "ebből" lines of the other income are
# 3X (membership fees and the founder's payments) and 3Y (grants).
PL_OTHER = [
    ("K4", "1.", "Értékesítés nettó árbevétele", None),
    ("K5006", "2.", "Aktivált saját teljesítmények értéke", None),
    ("K18", "3.", "Egyéb bevételek", None),
    ("3X", "", "ebből: tagdíj, alapítótól kapott befizetés", "EK18"),
    ("3Y", "", "ebből: támogatások", "EK18"),
    ("K19", "4.", "Pénzügyi műveletek bevételei", None),
    ("A", "A.", law("Összes bevétel (1±2+3+4)"), "K4+K5006+K18+K19"),
    ("AX", "", "ebből: közhasznú tevékenység bevételei", "EA"),
    ("K55", "5.", "Anyagjellegű ráfordítások", None),
    ("K21", "6.", "Személyi jellegű ráfordítások", None),
    ("6X", "", "ebből: vezető tisztségviselők juttatásai", "EK21"),
    ("K2000", "7.", "Értékcsökkenési leírás", None),
    ("K5020", "8.", "Egyéb ráfordítások", None),
    ("K5043", "9.", "Pénzügyi műveletek ráfordításai", None),
    ("B", "B.", "Összes ráfordítás (5+6+7+8+9)", "K55+K21+K2000+K5020+K5043"),
    ("BX", "", "ebből: közhasznú tevékenység ráfordításai", "EB"),
    ("K5045", "C.", law("Adózás előtti eredmény (A–B)"), "A-B"),
    ("K5046", "10.", "Adófizetési kötelezettség", None),
    ("K15", "D.", law("Tárgyévi eredmény (C–10)"), "K5045-K5046"),
]

# The single-entry account of the organisations of the decree: the income and the expenses of
# the year as paid, in the groups of the double-entry account.
PL_SINGLE_OTHER = [
    ("K4", "1.", "Értékesítés nettó árbevétele", None),
    ("K18", "2.", "Egyéb bevételek", None),
    ("3X", "", "ebből: tagdíj, alapítótól kapott befizetés", "EK18"),
    ("3Y", "", "ebből: támogatások", "EK18"),
    ("K19", "3.", "Pénzügyi műveletek bevételei", None),
    ("A", "A.", "Összes bevétel (1+2+3)", "K4+K18+K19"),
    ("AX", "", "ebből: közhasznú tevékenység bevételei", "EA"),
    ("K55", "4.", "Anyagjellegű ráfordítások", None),
    ("K21", "5.", "Személyi jellegű ráfordítások", None),
    ("6X", "", "ebből: vezető tisztségviselők juttatásai", "EK21"),
    ("K2000", "6.", "Értékcsökkenési leírás", None),
    ("K5020", "7.", "Egyéb ráfordítások", None),
    ("K5043", "8.", "Pénzügyi műveletek ráfordításai", None),
    ("B", "B.", "Összes ráfordítás (4+5+6+7+8)", "K55+K21+K2000+K5020+K5043"),
    ("BX", "", "ebből: közhasznú tevékenység ráfordításai", "EB"),
    ("K5045", "C.", law("Adózás előtti eredmény (A–B)"), "A-B"),
    ("K5046", "9.", "Adófizetési kötelezettség", None),
    ("K15", "D.", law("Tárgyévi eredmény (C–9)"), "K5045-K5046"),
]

# Annex 4 of the accounting act: the account of single-entry books, from the taxable cash
# income and the final cash expenses to the result after tax.
PL_SINGLE = [
    ("K7201", "A.", "Összes bevétel (III+IV)", "K7103+K7104"),
    ("K7001", "1.", "Pénzügyileg rendezett nettó árbevétel", None),
    ("K7002", "2.", "Pénzügyileg rendezett adóköteles egyéb bevételek", None),
    ("K7101", "I.", "Adóköteles pénzbevételek (1+2)", "K7001+K7002"),
    ("K7003", "3.", "Nem pénzben kiegyenlített értékesítés nettó árbevétele", None),
    ("K7004", "4.", "Nem pénzben kiegyenlített egyéb bevételek", None),
    ("K7102", "II.", "Pénzbevételt nem jelentő adóköteles bevételek (3+4)", "K7003+K7004"),
    ("K7103", "III.", "Adóköteles bevételek (I+II)", "K7101+K7102"),
    ("K7005", "5.", "Pénzbevételt is jelentő jövedelemadózás alá nem vont bevételek", None),
    ("K7006", "6.", "Pénzbevételt nem jelentő jövedelemadózás alá nem vont bevételek", None),
    ("K7104", "IV.", "Jövedelemadózás alá nem vont bevételek (5+6)", "K7005+K7006"),
    ("K7202", "B.", "Végleges pénzkiadások, elszámolt ráfordítások (VIII+IX)", "K7108+K7109"),
    ("K7007", "7.", "Anyag- és árubeszerzés költségei", None),
    ("K21", "8.", "Személyi jellegű ráfordítások", None),
    ("K7009", "9.", "Egyéb termelési és kezelési költségek, ráfordítások", None),
    ("K7105", "V.", "Ráfordításként érvényesíthető kiadások (7+8+9)", "K7007+K21+K7009"),
    ("K7010", "10.", "Nem pénzben kiegyenlített, nem beruházási célú beszerzések", None),
    ("K7011", "11.", "Természetben adott juttatások munkavállalóknak, tagoknak", None),
    ("K7012", "12.", "Nem pénzben kiegyenlített ráfordítások", None),
    ("K7106", "VI.", "Ráfordítást jelentő eszközváltozások (10+11+12)", "K7010+K7011+K7012"),
    ("K2000", "13.", "Értékcsökkenési leírás", None),
    ("K7014", "14.", "Értékvesztés", None),
    ("K7015", "15.", law("Kifizetett vásárolt készletek állományváltozása ±"), None),
    ("K7107", "VII.", law("Ráfordítást jelentő elszámolások (13+14±15)"), "K2000+K7014+K7015"),
    ("K7108", "VIII.", "Ráfordítások összesen (V+VI+VII)", "K7105+K7106+K7107"),
    ("K7016", "16.", "Beruházási kiadások", None),
    ("K7017", "17.", "Egyéb kiadások", None),
    ("K7109", "IX.", "Jövedelemadózásban ráfordításként nem érvényesíthető kiadások (16+17)", "K7016+K7017"),
    ("K7203", "C.", law("Pénzügyi eredmény adóköteles tárgyévi változása (I–V)"), "K7101-K7105"),
    ("K7204", "D.", law("Pénzügyi eredmény jövedelemadózás alá nem vont tárgyévi változása (5–IX)"), "K7005-K7109"),
    ("K7205", "E.", law("Pénzügyi eredmény tárgyévi változása (±C±D)"), "K7203+K7204"),
    ("K7206", "F.", law("Nem pénzben realizált eredmény (II+6–VI–VII)"), "K7102+K7006-K7106-K7107"),
    ("K5045", "G.", law("Adózás előtti eredmény (C+F–6)=(III–VIII)"), "K7203+K7206-K7006"),
    ("K5046", "18.", "Fizetendő társasági adó", None),
    ("K15", "H.", law("Adózott eredmény (G–18)"), "K5045-K5046"),
]
