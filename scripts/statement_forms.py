#!/usr/bin/env python3
"""Writes the shipped statement forms of business year 2025 into the table texts under data/:
the balance sheets and profit-and-loss accounts of Act C of 2000 on accounting (full, simplified
and micro-entity forms) with their rows, cells (Hungarian and English), header texts, rounding
aids, virtual pages, form-list lines, formulas, checks, expected values, sign rules, rounding
rules and row help. The forms are described here once; the records they give replace this
script's section of each table text and leave every other record alone.

Row ids: the totals the program reads by name keep their fixed ids (K1 fixed assets, K7
balance-sheet total, K4 net sales, K15 after-tax result, ...); the other balance-sheet lines are
numbered K2020, K2030, ... in form order, the profit-and-loss lines K5 + their line number on the
full total-cost form (K5001 ... K5046) and the lines of the sales-cost method K6 + number. A line
has the same id on every form that carries it, so values follow a change of form.

usage: scripts/statement_forms.py [DATA_DIR]   (default: the data/ folder of this checkout)
"""
import os
import re

from statement_english import CAPTIONS, ENGLISH, TITLES
from table_records import data_folder, record, rewrite

# --------------------------------------------------------------------------------------------
# The lines. A line is (id, mark, text, rule): rule None = entered, "H" = heading without
# values, "E<parent>" = an "ebből" line of its parent, anything else = the formula of a total
# as + and - over row ids.

BALANCE_FULL = [
    ("ESZKOZOK", "", "ESZKÖZÖK (AKTÍVÁK)", "H"),
    ("K1", "A.", "Befektetett eszközök", "K30+K31+K32+K91"),
    ("K30", "I.", "IMMATERIÁLIS JAVAK", "K2020+K2030+K2040+K2050+K2060+K2070+K2080"),
    ("K2020", "1.", "Alapítás-átszervezés aktivált értéke", None),
    ("K2030", "2.", "Kísérleti fejlesztés aktivált értéke", None),
    ("K2040", "3.", "Vagyoni értékű jogok", None),
    ("K2050", "4.", "Szellemi termékek", None),
    ("K2060", "5.", "Üzleti vagy cégérték", None),
    ("K2070", "6.", "Immateriális javakra adott előlegek", None),
    ("K2080", "7.", "Immateriális javak értékhelyesbítése", None),
    ("K31", "II.", "TÁRGYI ESZKÖZÖK", "K2090+K2100+K2110+K2120+K2130+K2140+K2150"),
    ("K2090", "1.", "Ingatlanok és a kapcsolódó vagyoni értékű jogok", None),
    ("K2100", "2.", "Műszaki berendezések, gépek, járművek", None),
    ("K2110", "3.", "Egyéb berendezések, felszerelések, járművek", None),
    ("K2120", "4.", "Tenyészállatok", None),
    ("K2130", "5.", "Beruházások, felújítások", None),
    ("K2140", "6.", "Beruházásokra adott előlegek", None),
    ("K2150", "7.", "Tárgyi eszközök értékhelyesbítése", None),
    ("K32", "III.", "BEFEKTETETT PÉNZÜGYI ESZKÖZÖK",
     "K2160+K2170+K2180+K2190+K2200+K2210+K2220+K2230+K2240+K2250"),
    ("K2160", "1.", "Tartós részesedés kapcsolt vállalkozásban", None),
    ("K2170", "2.", "Tartósan adott kölcsön kapcsolt vállalkozásban", None),
    ("K2180", "3.", "Tartós jelentős tulajdoni részesedés", None),
    ("K2190", "4.", "Tartósan adott kölcsön jelentős tulajdoni részesedési viszonyban álló vállalkozásban", None),
    ("K2200", "5.", "Egyéb tartós részesedés", None),
    ("K2210", "6.", "Tartósan adott kölcsön egyéb részesedési viszonyban álló vállalkozásban", None),
    ("K2220", "7.", "Egyéb tartósan adott kölcsön", None),
    ("K2230", "8.", "Tartós hitelviszonyt megtestesítő értékpapír", None),
    ("K2240", "9.", "Befektetett pénzügyi eszközök értékhelyesbítése", None),
    ("K2250", "10.", "Befektetett pénzügyi eszközök értékelési különbözete", None),
    ("K91", "IV.", "HALASZTOTT ADÓKÖVETELÉS", None),
    ("K14", "B.", "Forgóeszközök", "K3+K12+K13+K11"),
    ("K3", "I.", "KÉSZLETEK", "K2260+K2270+K2280+K2290+K2300+K2310"),
    ("K2260", "1.", "Anyagok", None),
    ("K2270", "2.", "Befejezetlen termelés és félkész termékek", None),
    ("K2280", "3.", "Növendék-, hízó- és egyéb állatok", None),
    ("K2290", "4.", "Késztermékek", None),
    ("K2300", "5.", "Áruk", None),
    ("K2310", "6.", "Készletekre adott előlegek", None),
    ("K12", "II.", "KÖVETELÉSEK", "K5+K2320+K2330+K2340+K2350+K2360+K2370+K2380"),
    ("K5", "1.", "Követelések áruszállításból és szolgáltatásból (vevők)", None),
    ("K2320", "2.", "Követelések kapcsolt vállalkozással szemben", None),
    ("K2330", "3.", "Követelések jelentős tulajdoni részesedési viszonyban lévő vállalkozással szemben", None),
    ("K2340", "4.", "Követelések egyéb részesedési viszonyban lévő vállalkozással szemben", None),
    ("K2350", "5.", "Váltókövetelések", None),
    ("K2360", "6.", "Egyéb követelések", None),
    ("K2370", "7.", "Követelések értékelési különbözete", None),
    ("K2380", "8.", "Származékos ügyletek pozitív értékelési különbözete", None),
    ("K13", "III.", "ÉRTÉKPAPÍROK", "K2390+K2400+K2410+K2420+K2430+K2440"),
    ("K2390", "1.", "Részesedés kapcsolt vállalkozásban", None),
    ("K2400", "2.", "Jelentős tulajdoni részesedés", None),
    ("K2410", "3.", "Egyéb részesedés", None),
    ("K2420", "4.", "Saját részvények, saját üzletrészek", None),
    ("K2430", "5.", "Forgatási célú hitelviszonyt megtestesítő értékpapírok", None),
    ("K2440", "6.", "Értékpapírok értékelési különbözete", None),
    ("K11", "IV.", "PÉNZESZKÖZÖK", "K2450+K2460"),
    ("K2450", "1.", "Pénztár, csekkek", None),
    ("K2460", "2.", "Bankbetétek", None),
    ("K33", "C.", "Aktív időbeli elhatárolások", "K2470+K2480+K2490"),
    ("K2470", "1.", "Bevételek aktív időbeli elhatárolása", None),
    ("K2480", "2.", "Költségek, ráfordítások aktív időbeli elhatárolása", None),
    ("K2490", "3.", "Halasztott ráfordítások", None),
    ("K7", "", "ESZKÖZÖK (AKTÍVÁK) ÖSSZESEN", "K1+K14+K33"),
    ("FORRASOK", "", "FORRÁSOK (PASSZÍVÁK)", "H"),
    ("K2", "D.", "Saját tőke", "K6+K2510+K35+K37+K38+K39+K49"),
    ("K6", "I.", "JEGYZETT TŐKE", None),
    ("K2500", "", "ebből: visszavásárolt tulajdoni részesedés névértéken", "EK6"),
    ("K2510", "II.", "JEGYZETT, DE MÉG BE NEM FIZETETT TŐKE (-)", None),
    ("K35", "III.", "TŐKETARTALÉK", None),
    ("K37", "IV.", "EREDMÉNYTARTALÉK", None),
    ("K38", "V.", "LEKÖTÖTT TARTALÉK", None),
    ("K39", "VI.", "ÉRTÉKELÉSI TARTALÉK", "K2520+K2530"),
    ("K2520", "1.", "Értékhelyesbítés értékelési tartaléka", None),
    ("K2530", "2.", "Valós értékelés értékelési tartaléka", None),
    ("K49", "VII.", "ADÓZOTT EREDMÉNY", None),
    ("K41", "E.", "Céltartalékok", "K2540+K2550+K2560"),
    ("K2540", "1.", "Céltartalék a várható kötelezettségekre", None),
    ("K2550", "2.", "Céltartalék a jövőbeni költségekre", None),
    ("K2560", "3.", "Egyéb céltartalék", None),
    ("K8", "F.", "Kötelezettségek", "K42+K43+K10"),
    ("K42", "I.", "HÁTRASOROLT KÖTELEZETTSÉGEK", "K2570+K2580+K2590+K2600"),
    ("K2570", "1.", "Hátrasorolt kötelezettségek kapcsolt vállalkozással szemben", None),
    ("K2580", "2.", "Hátrasorolt kötelezettségek jelentős tulajdoni részesedési viszonyban lévő vállalkozással szemben", None),
    ("K2590", "3.", "Hátrasorolt kötelezettségek egyéb részesedési viszonyban lévő vállalkozással szemben", None),
    ("K2600", "4.", "Hátrasorolt kötelezettségek egyéb gazdálkodóval szemben", None),
    ("K43", "II.", "HOSSZÚ LEJÁRATÚ KÖTELEZETTSÉGEK",
     "K2610+K2620+K2630+K2640+K2650+K2660+K2670+K2680+K2690+K92"),
    ("K2610", "1.", "Hosszú lejáratra kapott kölcsönök", None),
    ("K2620", "2.", "Átváltoztatható és átváltozó kötvények", None),
    ("K2630", "3.", "Tartozások kötvénykibocsátásból", None),
    ("K2640", "4.", "Beruházási és fejlesztési hitelek", None),
    ("K2650", "5.", "Egyéb hosszú lejáratú hitelek", None),
    ("K2660", "6.", "Tartós kötelezettségek kapcsolt vállalkozással szemben", None),
    ("K2670", "7.", "Tartós kötelezettségek jelentős tulajdoni részesedési viszonyban lévő vállalkozással szemben", None),
    ("K2680", "8.", "Tartós kötelezettségek egyéb részesedési viszonyban lévő vállalkozással szemben", None),
    ("K2690", "9.", "Egyéb hosszú lejáratú kötelezettségek", None),
    ("K92", "10.", "Halasztott adókötelezettség", None),
    ("K10", "III.", "RÖVID LEJÁRATÚ KÖTELEZETTSÉGEK",
     "K2700+K2720+K2730+K2740+K2750+K2760+K2770+K2780+K2790+K2800+K2810"),
    ("K2700", "1.", "Rövid lejáratú kölcsönök", None),
    ("K2710", "", "ebből: az átváltoztatható és átváltozó kötvények", "EK2700"),
    ("K2720", "2.", "Rövid lejáratú hitelek", None),
    ("K2730", "3.", "Vevőktől kapott előlegek", None),
    ("K2740", "4.", "Kötelezettségek áruszállításból és szolgáltatásból (szállítók)", None),
    ("K2750", "5.", "Váltótartozások", None),
    ("K2760", "6.", "Rövid lejáratú kötelezettségek kapcsolt vállalkozással szemben", None),
    ("K2770", "7.", "Rövid lejáratú kötelezettségek jelentős tulajdoni részesedési viszonyban lévő vállalkozással szemben", None),
    ("K2780", "8.", "Rövid lejáratú kötelezettségek egyéb részesedési viszonyban lévő vállalkozással szemben", None),
    ("K2790", "9.", "Egyéb rövid lejáratú kötelezettségek", None),
    ("K2800", "10.", "Kötelezettségek értékelési különbözete", None),
    ("K2810", "11.", "Származékos ügyletek negatív értékelési különbözete", None),
    ("K44", "G.", "Passzív időbeli elhatárolások", "K2820+K2830+K2840"),
    ("K2820", "1.", "Bevételek passzív időbeli elhatárolása", None),
    ("K2830", "2.", "Költségek, ráfordítások passzív időbeli elhatárolása", None),
    ("K2840", "3.", "Halasztott bevételek", None),
    ("K50", "", "FORRÁSOK (PASSZÍVÁK) ÖSSZESEN", "K2+K41+K8+K44"),
]

# The simplified and micro-entity balance sheets carry the letter and roman lines only.
BALANCE_SHORT_IDS = ["ESZKOZOK", "K1", "K30", "K31", "K32", "K91", "K14", "K3", "K12", "K13", "K11",
                     "K33", "K7", "FORRASOK", "K2", "K6", "K2510", "K35", "K37", "K38", "K39", "K49",
                     "K41", "K8", "K42", "K43", "K10", "K44", "K50"]

PL_TOTAL_COST = [
    ("K5001", "01.", "Belföldi értékesítés nettó árbevétele", None),
    ("K5002", "02.", "Exportértékesítés nettó árbevétele", None),
    ("K4", "I.", "Értékesítés nettó árbevétele (01+02)", "K5001+K5002"),
    ("K5004", "03.", "Saját termelésű készletek állományváltozása (+/-)", None),
    ("K5005", "04.", "Saját előállítású eszközök aktivált értéke", None),
    ("K5006", "II.", "Aktivált saját teljesítmények értéke (03+04)", "K5004+K5005"),
    ("K18", "III.", "Egyéb bevételek", None),
    ("K5008", "", "ebből: visszaírt értékvesztés", "EK18"),
    ("K5009", "05.", "Anyagköltség", None),
    ("K5010", "06.", "Igénybe vett szolgáltatások értéke", None),
    ("K5011", "07.", "Egyéb szolgáltatások értéke", None),
    ("K5012", "08.", "Eladott áruk beszerzési értéke", None),
    ("K5013", "09.", "Eladott (közvetített) szolgáltatások értéke", None),
    ("K55", "IV.", "Anyagjellegű ráfordítások (05+06+07+08+09)", "K5009+K5010+K5011+K5012+K5013"),
    ("K2534", "10.", "Bérköltség", None),
    ("K5016", "11.", "Személyi jellegű egyéb kifizetések", None),
    ("K5017", "12.", "Bérjárulékok", None),
    ("K21", "V.", "Személyi jellegű ráfordítások (10+11+12)", "K2534+K5016+K5017"),
    ("K2000", "VI.", "Értékcsökkenési leírás", None),
    ("K5020", "VII.", "Egyéb ráfordítások", None),
    ("K5021", "", "ebből: értékvesztés", "EK5020"),
    ("K53", "A.", "ÜZEMI (ÜZLETI) TEVÉKENYSÉG EREDMÉNYE (I+II+III-IV-V-VI-VII)",
     "K4+K5006+K18-K55-K21-K2000-K5020"),
    ("K5023", "13.", "Kapott (járó) osztalék és részesedés", None),
    ("K5024", "", "ebből: kapcsolt vállalkozástól kapott", "EK5023"),
    ("K5025", "14.", "Részesedésekből származó bevételek, árfolyamnyereségek", None),
    ("K5026", "", "ebből: kapcsolt vállalkozástól kapott", "EK5025"),
    ("K5027", "15.", "Befektetett pénzügyi eszközökből (értékpapírokból, kölcsönökből) származó bevételek, árfolyamnyereségek", None),
    ("K5028", "", "ebből: kapcsolt vállalkozástól kapott", "EK5027"),
    ("K5029", "16.", "Egyéb kapott (járó) kamatok és kamatjellegű bevételek", None),
    ("K5030", "", "ebből: kapcsolt vállalkozástól kapott", "EK5029"),
    ("K5031", "17.", "Pénzügyi műveletek egyéb bevételei", None),
    ("K5032", "", "ebből: értékelési különbözet", "EK5031"),
    ("K19", "VIII.", "Pénzügyi műveletek bevételei (13+14+15+16+17)", "K5023+K5025+K5027+K5029+K5031"),
    ("K5034", "18.", "Részesedésekből származó ráfordítások, árfolyamveszteségek", None),
    ("K5035", "", "ebből: kapcsolt vállalkozásnak adott", "EK5034"),
    ("K5036", "19.", "Befektetett pénzügyi eszközökből (értékpapírokból, kölcsönökből) származó ráfordítások, árfolyamveszteségek", None),
    ("K5037", "", "ebből: kapcsolt vállalkozásnak adott", "EK5036"),
    ("K5038", "20.", "Fizetendő (fizetett) kamatok és kamatjellegű ráfordítások", None),
    ("K5039", "", "ebből: kapcsolt vállalkozásnak adott", "EK5038"),
    ("K5040", "21.", "Részesedések, értékpapírok, tartósan adott kölcsönök, bankbetétek értékvesztése", None),
    ("K5041", "22.", "Pénzügyi műveletek egyéb ráfordításai", None),
    ("K5042", "", "ebből: értékelési különbözet", "EK5041"),
    ("K5043", "IX.", "Pénzügyi műveletek ráfordításai (18+19+20+21+22)", "K5034+K5036+K5038+K5040+K5041"),
    ("K54", "B.", "PÉNZÜGYI MŰVELETEK EREDMÉNYE (VIII-IX)", "K19-K5043"),
    ("K5045", "C.", "ADÓZÁS ELŐTTI EREDMÉNY (A+B)", "K53+K54"),
    ("K5046", "X.", "Adófizetési kötelezettség", None),
    ("K93", "", "Halasztott adó (ráfordítás +, bevétel -)", None),
    ("K15", "D.", "ADÓZOTT EREDMÉNY (C-X-halasztott adó)", "K5045-K5046-K93"),
]

PL_SALES_COST = [
    ("K5001", "01.", "Belföldi értékesítés nettó árbevétele", None),
    ("K5002", "02.", "Exportértékesítés nettó árbevétele", None),
    ("K4", "I.", "Értékesítés nettó árbevétele (01+02)", "K5001+K5002"),
    ("K6003", "03.", "Értékesítés elszámolt közvetlen önköltsége", None),
    ("K5012", "04.", "Eladott áruk beszerzési értéke", None),
    ("K5013", "05.", "Eladott (közvetített) szolgáltatások értéke", None),
    ("K6005", "II.", "Értékesítés elszámolt közvetlen költségei (03+04+05)", "K6003+K5012+K5013"),
    ("K6006", "III.", "Értékesítés bruttó eredménye (I-II)", "K4-K6005"),
    ("K6007", "06.", "Értékesítési, forgalmazási költségek", None),
    ("K6008", "07.", "Igazgatási költségek", None),
    ("K6009", "08.", "Egyéb általános költségek", None),
    ("K6010", "IV.", "Értékesítés közvetett költségei (06+07+08)", "K6007+K6008+K6009"),
    ("K18", "V.", "Egyéb bevételek", None),
    ("K5008", "", "ebből: visszaírt értékvesztés", "EK18"),
    ("K5020", "VI.", "Egyéb ráfordítások", None),
    ("K5021", "", "ebből: értékvesztés", "EK5020"),
    ("K53", "A.", "ÜZEMI (ÜZLETI) TEVÉKENYSÉG EREDMÉNYE (III-IV+V-VI)", "K6006-K6010+K18-K5020"),
    ("K5023", "09.", "Kapott (járó) osztalék és részesedés", None),
    ("K5024", "", "ebből: kapcsolt vállalkozástól kapott", "EK5023"),
    ("K5025", "10.", "Részesedésekből származó bevételek, árfolyamnyereségek", None),
    ("K5026", "", "ebből: kapcsolt vállalkozástól kapott", "EK5025"),
    ("K5027", "11.", "Befektetett pénzügyi eszközökből (értékpapírokból, kölcsönökből) származó bevételek, árfolyamnyereségek", None),
    ("K5028", "", "ebből: kapcsolt vállalkozástól kapott", "EK5027"),
    ("K5029", "12.", "Egyéb kapott (járó) kamatok és kamatjellegű bevételek", None),
    ("K5030", "", "ebből: kapcsolt vállalkozástól kapott", "EK5029"),
    ("K5031", "13.", "Pénzügyi műveletek egyéb bevételei", None),
    ("K5032", "", "ebből: értékelési különbözet", "EK5031"),
    ("K19", "VII.", "Pénzügyi műveletek bevételei (09+10+11+12+13)", "K5023+K5025+K5027+K5029+K5031"),
    ("K5034", "14.", "Részesedésekből származó ráfordítások, árfolyamveszteségek", None),
    ("K5035", "", "ebből: kapcsolt vállalkozásnak adott", "EK5034"),
    ("K5036", "15.", "Befektetett pénzügyi eszközökből (értékpapírokból, kölcsönökből) származó ráfordítások, árfolyamveszteségek", None),
    ("K5037", "", "ebből: kapcsolt vállalkozásnak adott", "EK5036"),
    ("K5038", "16.", "Fizetendő (fizetett) kamatok és kamatjellegű ráfordítások", None),
    ("K5039", "", "ebből: kapcsolt vállalkozásnak adott", "EK5038"),
    ("K5040", "17.", "Részesedések, értékpapírok, tartósan adott kölcsönök, bankbetétek értékvesztése", None),
    ("K5041", "18.", "Pénzügyi műveletek egyéb ráfordításai", None),
    ("K5042", "", "ebből: értékelési különbözet", "EK5041"),
    ("K5043", "VIII.", "Pénzügyi műveletek ráfordításai (14+15+16+17+18)", "K5034+K5036+K5038+K5040+K5041"),
    ("K54", "B.", "PÉNZÜGYI MŰVELETEK EREDMÉNYE (VII-VIII)", "K19-K5043"),
    ("K5045", "C.", "ADÓZÁS ELŐTTI EREDMÉNY (A+B)", "K53+K54"),
    ("K5046", "IX.", "Adófizetési kötelezettség", None),
    ("K93", "", "Halasztott adó (ráfordítás +, bevétel -)", None),
    ("K15", "D.", "ADÓZOTT EREDMÉNY (C-IX-halasztott adó)", "K5045-K5046-K93"),
]

# Simplified total-cost P&L: roman lines entered, results computed.
PL_SHORT_TOTAL_COST = [
    ("K4", "I.", "Értékesítés nettó árbevétele", None),
    ("K5006", "II.", "Aktivált saját teljesítmények értéke", None),
    ("K18", "III.", "Egyéb bevételek", None),
    ("K55", "IV.", "Anyagjellegű ráfordítások", None),
    ("K21", "V.", "Személyi jellegű ráfordítások", None),
    ("K2000", "VI.", "Értékcsökkenési leírás", None),
    ("K5020", "VII.", "Egyéb ráfordítások", None),
    ("K53", "A.", "ÜZEMI (ÜZLETI) TEVÉKENYSÉG EREDMÉNYE", "K4+K5006+K18-K55-K21-K2000-K5020"),
    ("K19", "VIII.", "Pénzügyi műveletek bevételei", None),
    ("K5043", "IX.", "Pénzügyi műveletek ráfordításai", None),
    ("K54", "B.", "PÉNZÜGYI MŰVELETEK EREDMÉNYE", "K19-K5043"),
    ("K5045", "C.", "ADÓZÁS ELŐTTI EREDMÉNY", "K53+K54"),
    ("K5046", "X.", "Adófizetési kötelezettség", None),
    ("K93", "", "Halasztott adó (ráfordítás +, bevétel -)", None),
    ("K15", "D.", "ADÓZOTT EREDMÉNY", "K5045-K5046-K93"),
]

PL_SHORT_SALES_COST = [
    ("K4", "I.", "Értékesítés nettó árbevétele", None),
    ("K6005", "II.", "Értékesítés elszámolt közvetlen költségei", None),
    ("K6006", "III.", "Értékesítés bruttó eredménye", "K4-K6005"),
    ("K6010", "IV.", "Értékesítés közvetett költségei", None),
    ("K18", "V.", "Egyéb bevételek", None),
    ("K5020", "VI.", "Egyéb ráfordítások", None),
    ("K53", "A.", "ÜZEMI (ÜZLETI) TEVÉKENYSÉG EREDMÉNYE", "K6006-K6010+K18-K5020"),
    ("K19", "VII.", "Pénzügyi műveletek bevételei", None),
    ("K5043", "VIII.", "Pénzügyi műveletek ráfordításai", None),
    ("K54", "B.", "PÉNZÜGYI MŰVELETEK EREDMÉNYE", "K19-K5043"),
    ("K5045", "C.", "ADÓZÁS ELŐTTI EREDMÉNY", "K53+K54"),
    ("K5046", "IX.", "Adófizetési kötelezettség", None),
    ("K93", "", "Halasztott adó (ráfordítás +, bevétel -)", None),
    ("K15", "D.", "ADÓZOTT EREDMÉNY", "K5045-K5046-K93"),
]


def short_balance():
    """The letter and roman lines of the full balance sheet, each entered unless it is a sum
    of other short lines."""
    full = {r[0]: r for r in BALANCE_FULL}
    keep = set(BALANCE_SHORT_IDS)
    rows = []
    for rid in BALANCE_SHORT_IDS:
        _, mark, text, rule = full[rid]
        if rule and rule != "H" and not all(t in keep for t in terms(rule)):
            rule = None
        rows.append((rid, mark, text, rule))
    return rows


# Cover lines of the micro-entity balance sheet (filled for the e-report), with their cell type.
MICRO_COVER = [
    ("01", "", "A beszámoló időszaka", "C"),
    ("02", "", "A beszámoló elkészítésének napja", "D"),
    ("03", "", "A beszámolót könyvviteli szolgáltató állította össze", "K"),
    ("04", "", "Az összeállító neve", "C"),
    ("05", "", "Az összeállító nyilvántartási száma", "C"),
]

# code, screen title, printed title, lines, kind letter of the form list
FORMS = [
    ("MA", "Mérleg (éves beszámoló, \"A\" változat)",
     "MÉRLEG;éves beszámoló \"A\" változat;<TARGYEV>. üzleti év;Adatok: <MEGYSEG> <DNEM>",
     BALANCE_FULL),
    ("MC", "Mérleg (egyszerűsített éves beszámoló)",
     "MÉRLEG;egyszerűsített éves beszámoló;<TARGYEV>. üzleti év;Adatok: <MEGYSEG> <DNEM>",
     None),
    ("MM", "Mérleg (mikrogazdálkodói beszámoló)",
     "MÉRLEG;mikrogazdálkodói egyszerűsített éves beszámoló;<TARGYEV>. üzleti év;Adatok: <MEGYSEG> <DNEM>",
     None),
    ("E1", "Eredménykimutatás (éves, összköltség-eljárás)",
     "EREDMÉNYKIMUTATÁS;éves beszámoló, összköltség-eljárással \"A\" változat;<TARGYEV>. üzleti év;Adatok: <MEGYSEG> <DNEM>",
     PL_TOTAL_COST),
    ("E3", "Eredménykimutatás (éves, forgalmi költség eljárás)",
     "EREDMÉNYKIMUTATÁS;éves beszámoló, forgalmi költség eljárással \"A\" változat;<TARGYEV>. üzleti év;Adatok: <MEGYSEG> <DNEM>",
     PL_SALES_COST),
    ("E5", "Eredménykimutatás (egyszerűsített, összköltség-eljárás)",
     "EREDMÉNYKIMUTATÁS;egyszerűsített éves beszámoló, összköltség-eljárással;<TARGYEV>. üzleti év;Adatok: <MEGYSEG> <DNEM>",
     PL_SHORT_TOTAL_COST),
    ("E7", "Eredménykimutatás (egyszerűsített, forgalmi költség eljárás)",
     "EREDMÉNYKIMUTATÁS;egyszerűsített éves beszámoló, forgalmi költség eljárással;<TARGYEV>. üzleti év;Adatok: <MEGYSEG> <DNEM>",
     PL_SHORT_SALES_COST),
    ("E9", "Eredménykimutatás (mikrogazdálkodói beszámoló)",
     "EREDMÉNYKIMUTATÁS;mikrogazdálkodói egyszerűsített éves beszámoló;<TARGYEV>. üzleti év;Adatok: <MEGYSEG> <DNEM>",
     PL_SHORT_TOTAL_COST),
]

# Rows that may hold negative values: results, changes, the unpaid capital.
SIGNS = {
    "K2510": "CSAK-",
    "K2": "LEHET-", "K37": "LEHET-", "K39": "LEHET-", "K2530": "LEHET-", "K49": "LEHET-",
    "K2250": "LEHET-", "K2370": "LEHET-", "K2440": "LEHET-", "K2800": "LEHET-",
    "K5004": "LEHET-", "K5006": "LEHET-", "K6006": "LEHET-", "K53": "LEHET-", "K54": "LEHET-",
    "K5045": "LEHET-", "K93": "LEHET-", "K15": "LEHET-", "K5032": "LEHET-", "K5042": "LEHET-",
}

# Row help of the totals the program reads by name, beyond the generated line on their sum.
HELP = {
    "K1": "A befektetett eszközök azok az eszközök, amelyek tartósan, legalább egy éven túl szolgálják a vállalkozó tevékenységét.",
    "K14": "A forgóeszközök azok az eszközök, amelyek rendeltetésük szerint egy évnél rövidebb ideig szolgálják a vállalkozó tevékenységét.",
    "K7": "A mérleg főösszege. Egyeznie kell a források összesen sorral, a program ezt ellenőrzi.",
    "K50": "Egyeznie kell az eszközök összesen sorral (mérlegfőösszeg).",
    "K2": "A saját tőke elemei: jegyzett tőke, be nem fizetett jegyzett tőke (negatív), tőketartalék, eredménytartalék, lekötött tartalék, értékelési tartalék és az adózott eredmény.",
    "K49": "Az eredménykimutatás D. sorával (adózott eredmény) kell egyeznie; a külső összefüggések ellenőrzése ezt vizsgálja.",
    "K2510": "A jegyzett, de még be nem fizetett tőkét negatív előjellel kell szerepeltetni.",
    "K8": "A kötelezettségek a hátrasorolt, a hosszú és a rövid lejáratú kötelezettségek összege.",
    "K4": "Az értékesítés nettó árbevétele: a belföldi és az export értékesítés árbevétele általános forgalmi adó nélkül.",
    "K53": "Az üzemi (üzleti) tevékenység eredménye; negatív is lehet.",
    "K5045": "Az adózás előtti eredmény: az üzemi tevékenység és a pénzügyi műveletek eredményének összege.",
    "K15": "Az adózott eredmény; a mérleg D.VII. sorával kell egyeznie.",
    "K93": "A halasztott adó évi változása: ráfordítás esetén pozitív, bevétel esetén negatív előjellel. Ha a vállalkozó nem alkalmazza a halasztott adót, üresen marad.",
}


# The usual accounts of a line in the standard chart of accounts (a company's own chart may
# differ), added to the line's help.
ACCOUNTS = {
    "K30": "11", "K31": "12-16", "K32": "17-19", "K3": "2. számlaosztály", "K2260": "21-22", "K2270": "23",
    "K2280": "24", "K2290": "25", "K2300": "26", "K5": "31", "K2360": "36", "K13": "37",
    "K11": "38", "K2450": "381-383", "K2460": "384-386", "K33": "39", "K6": "411", "K35": "412", "K37": "413",
    "K38": "414", "K39": "417", "K49": "419", "K41": "42", "K42": "43", "K43": "44", "K10": "45-47",
    "K2730": "453", "K2740": "454", "K44": "48",
    "K5001": "91-92", "K5002": "93-94", "K5006": "58", "K5004": "58", "K5005": "58", "K18": "96",
    "K5009": "811", "K5010": "812", "K5011": "813", "K5012": "814", "K5013": "815", "K55": "81",
    "K2534": "821", "K5016": "822", "K5017": "823", "K21": "82", "K2000": "57", "K5020": "86",
    "K19": "97", "K5043": "87", "K5046": "89",
}


def account_hint(rid):
    return f" Jellemző főkönyvi számlák: {ACCOUNTS[rid]}." if rid in ACCOUNTS else ""


def terms(rule):
    return re.findall(r"K\w+", rule)


def signed_terms(rule):
    return re.findall(r"([+-]?)(K\w+)", rule)


def form_rows(code, lines):
    if code == "MC":
        return short_balance()
    if code == "MM":
        # Two pages: the cover lines and the balance sheet, each closed by a separator row.
        return ([(r, m, t, ("T" + ty)) for r, m, t, ty in MICRO_COVER] + [(MICRO_PAGE_ENDS[0], "", "", "H")]
                + short_balance() + [(MICRO_PAGE_ENDS[1], "", "", "H")])
    return lines


MICRO_PAGE_ENDS = ("800001", "800002")


def micro_pages():
    """The virtual pages of the micro-entity balance sheet with their headers: MM1 the cover
    lines (its own widths, kept by the column setting), MM2 the balance sheet."""
    rows = form_rows("MM", None)
    order = {r[0]: (n + 1) * 10 for n, r in enumerate(rows)}
    first_balance = rows[len(MICRO_COVER) + 1][0]
    pages = [("MM1", "Fedőlap adatai", 10, order[MICRO_PAGE_ENDS[0]]),
             ("MM2", "Mérleg", order[first_balance], order[MICRO_PAGE_ENDS[1]])]
    a = width_a(rows)
    b = 94 - a - 2 - 11
    out = {"lapok": [], "tablafej": [], "tabfej": []}
    for n, (page, name, first, last) in enumerate(pages, start=1):
        out["lapok"].append(record([("TABLA", "MM"), ("SORREND", n), ("LAP", page), ("LAPNEV", name), ("ELSO", first),
                                    ("UTOLSO", last), ("KEZDO", first), ("VEGE", last)]))
        cover = page == "MM1"
        out["tablafej"].append(record([
            ("TABLA", page), ("TABLANEV", "Mérleg (mikrogazdálkodói beszámoló) - " + name),
            ("TIPUS", "CCC" if cover else "CCN"), ("HOSSZ", "003045060" if cover else f"{a:03d}120009"),
            ("TIZEDES", "000"), ("MERET", "003045045" if cover else f"{a:03d}{b:03d}011"), ("ROGZIT", True),
            ("MEGYSEG", 1), ("DNEM", "HUF")]))
        out["tabfej"].append(record([("TABLA", page), ("FEJCELLA", "XX"), ("NEVM", "Mikrogazdálkodói mérleg - " + name)]))
    return out


def indent(mark, rule):
    if rule and rule.startswith("E"):
        return 6
    if re.fullmatch(r"[A-G]\.", mark) or mark == "":
        return 0
    if re.fullmatch(r"[IVX]+\.", mark):
        return 2
    return 4


# --------------------------------------------------------------------------------------------
# Passes: a total is right once every line it adds is; lines are computed in form order, so a
# total above one of its parts needs a further pass.

def passes(rows):
    order = {r[0]: i for i, r in enumerate(rows)}
    rules = {r[0]: r[3] for r in rows if is_total(r[3])}
    done = {}

    def need(rid):
        if rid not in rules:
            return 0
        if rid in done:
            return done[rid]
        p = 1
        for t in terms(rules[rid]):
            p = max(p, need(t) + (1 if order[t] > order[rid] else 0))
        done[rid] = p
        return p

    return max([need(r) for r in rules] + [1])


def is_total(rule):
    return bool(rule) and rule not in ("H",) and not rule.startswith("E") and not rule.startswith("T")


# --------------------------------------------------------------------------------------------
# Records in the text form of the tables.

def s(rid, col="*"):
    return f"S('','{rid}','{col}')"


def formula_text(rule):
    out = []
    for sign, rid in signed_terms(rule):
        out.append((sign or ("+" if out else "")) + s(rid))
    return "".join(out)


def width_a(rows):
    return max([len(r[1]) for r in rows] + [6])


def header_fields(code, name, rows, columns):
    """The header as the column setting of the program makes it for the given number of
    value columns: type letters, data widths and display widths per column."""
    a = width_a(rows)
    b = 94 - a - (columns + 1) - columns * 11
    return [("TABLA", code), ("TABLANEV", name), ("TIPUS", "CC" + "N" * columns),
            ("HOSSZ", f"{a:03d}120" + "009" * columns), ("TIZEDES", "00" + "0" * columns),
            ("MERET", f"{a:03d}{b:03d}" + "011" * columns), ("ROGZIT", True), ("MEGYSEG", 1), ("DNEM", "HUF"),
            ("IGAZITAS", "L"), ("KERET", True), ("NEVNYOMT", True)]


def build(code, name, title, lines, columns=1):
    """The records of one form with the given number of value columns (the template holds one;
    a period folder holds its company's layout)."""
    rows = form_rows(code, lines)
    a = width_a(rows)
    letters = "CDE"[:columns]
    out = {k: [] for k in ("tablafej", "tabfej", "tabla", "cellak", "ellenorz", "elojel", "tblhelp", "kodtab",
                           "pontos", "kerekit")}
    out["tablafej"].append(record(header_fields(code, name, rows, columns)))
    out["tabfej"].append(record([("TABLA", code), ("FEJCELLA", "XX"), ("NEVM", name), ("NEVA", TITLES[code][0])]))
    out["tabfej"].append(record([("TABLA", code), ("FEJCELLA", "NY"), ("NEVM", title), ("NEVA", TITLES[code][1])]))
    out["tabfej"].extend(caption(code, f, t) for f, t in SEMA[f"SEMA{columns}"])
    cycles = passes(rows)
    texts = {r[0]: (r[1] + " " + r[2]).strip() for r in rows}
    for n, (rid, mark, text, rule) in enumerate(rows, start=1):
        heading = rule == "H"
        cover = rule is not None and rule.startswith("T")
        total = is_total(rule)
        tipus = "CC" + (rule[1] if cover else "N" * columns)
        hossz = f"{a:03d}120" + ("009" * columns if not cover else
                                 ("008" if rule[1] == "D" else "060" if rule[1] == "C" else "010"))
        big = total and (re.fullmatch(r"[A-G]\.", mark) or mark == "")
        out["tabla"].append(record([
            ("TABLA", code), ("SORAZ", rid), ("SORREND", n * 10), ("TIPUS", tipus), ("HOSSZ", hossz),
            ("TIZEDES", "00" + "0" * (1 if cover else columns)), ("OSZLOP", "" if heading else "C" if cover else letters),
            ("SZAMOLT", letters if total else ""),
            ("KEZDOPOZ", indent(mark, rule)), ("CELLAINFO", "4" * (2 + columns) if big else ""),
            ("DOKTART", 3 if rid in KEY_ROWS else 0)]))
        if mark:
            out["cellak"].append(record([("TABLA", code), ("SORAZ", rid), ("CELLA", "A"), ("SZM", mark),
                                         ("SZA", english_mark(mark))]))
        if text:
            out["cellak"].append(record([("TABLA", code), ("SORAZ", rid), ("CELLA", "B"), ("SZM", text),
                                         ("SZA", ENGLISH[rid])]))
        if total:
            out["ellenorz"].append(record([
                ("TABLA", code), ("SORAZ", rid), ("ELL", "B"), ("SZKIF", formula_text(rule)), ("SZO", "*"),
                ("CIKLUS", cycles)]))
            parts = " ".join((sg or "+") + " " + texts[t] for sg, t in signed_terms(rule))[2:]
            help_text = "A program számolja: " + parts + "." + account_hint(rid)
            if rid in HELP:
                help_text = HELP[rid] + " " + help_text
            out["tblhelp"].append(record([("TABLA", code), ("SORAZ", rid), ("NEV", texts[rid][:100]),
                                          ("SZOVEG", help_text)]))
        elif (rid in HELP or rid in ACCOUNTS) and not heading and not cover:
            out["tblhelp"].append(record([("TABLA", code), ("SORAZ", rid), ("NEV", texts[rid][:100]),
                                          ("SZOVEG", (HELP.get(rid, "") + account_hint(rid)).strip())]))
        if rule and rule.startswith("E"):
            parent = rule[1:]
            out["ellenorz"].append(record([
                ("TABLA", code), ("SORAZ", rid), ("ELL", "B"), ("KIF", f"{s(rid)}<={s(parent)}"),
                ("SZKIF", f"{s(rid)}-{s(parent)}"),
                ("SZOVEG", "Az \"ebből\" sor (<OSZLNEV>) nem lehet nagyobb, mint a sor, amelynek része: "
                           "<SORAZ2>."),
                ("HIBAJEL", "ebből > fősor"), ("SORAZ1", rid), ("SORAZ2", parent), ("FIGY", False),
                ("SEGIT", "Az \"ebből\" sor a fölötte álló sor része, ezért nem lehet nagyobb annál.")]))
        if rid in SIGNS and not heading:
            out["elojel"].append(record([("TABLA", code), ("SORAZ", rid), ("FELTETEL", SIGNS[rid])]))
        if cover and rule[1] == "K":
            out["kodtab"].append(record([("TABLA", code), ("SORAZ", rid), ("CELLA", "C"), ("NEV", "IGENNEM")]))
    # Rounding after a conversion: the main totals must keep their converted values, and a
    # difference goes to one of the entered lines that make up the total.
    rules = {rid: rule for rid, _, _, rule in rows if is_total(rule)}
    for rid in [r[0] for r in rows if r[0] in PRECISE and r[0] in rules]:
        out["pontos"].append(record([("TABLA", code), ("SORAZ", rid)]))
        for leaf, sign in entered_lines(rid, 1, rules):
            out["kerekit"].append(record([("TABLA", code), ("SORAZ", rid), ("SORAZ1", leaf), ("FELTETEL1", sign > 0)]))
    if code.startswith("M"):
        out["ellenorz"].append(record([
            ("TABLA", code), ("SORAZ", "K7"), ("ELL", "B"), ("KIF", f"{s('K7')}={s('K50')}"),
            ("SZKIF", f"{s('K7')}-{s('K50')}"),
            ("SZOVEG", "Az eszközök összesen és a források összesen nem egyezik (<OSZLNEV>)."),
            ("HIBAJEL", "Eszközök <> források"), ("SORAZ1", "K7"), ("SORAZ2", "K50"),
            ("SEGIT", "A számított érték az eltérés. Keresse meg, melyik részletező sor hiányzik vagy hibás: gyakori ok "
                      "az adózott eredmény, az eredménytartalék vagy a pénzeszközök eltérése a főkönyvtől.")]))
        out["ellenorz"].append(record([
            ("TABLA", code), ("SORAZ", "K2510"), ("ELL", "B"), ("KIF", f"-{s('K2510')}<={s('K6')}"),
            ("SZOVEG", "A jegyzett, de még be nem fizetett tőke (<OSZLNEV>) nem lehet több a jegyzett tőkénél."),
            ("HIBAJEL", "Be nem fizetett tőke"), ("SORAZ1", "K2510"), ("SORAZ2", "K6")]))
        # The column compared is named by its caption: a company without a previous-year
        # column has no "előző évi" figures, whatever its layout says.
        for col in ("TO", "EO"):
            out["ellenorz"].append(record([
                ("TABLA", code), ("SORAZ", "K49"), ("ELL", "K"),
                ("KIF", f"S('','K49','{col}')=S('E','K15','{col}')"),
                ("SZKIF", f"S('','K49','{col}')-S('E','K15','{col}')"),
                ("SZOVEG", "A mérleg adózott eredménye (D.VII.) és az eredménykimutatás adózott eredménye "
                           "(D.) nem egyezik (<OSZLNEV>)."),
                ("HIBAJEL", "Adózott eredmény"), ("SORAZ1", "K49"), ("TABLA2", "E"), ("SORAZ2", "K15"),
                ("SEGIT", "A mérleg D.VII. sorának meg kell egyeznie az eredménykimutatás D. sorával. Ellenőrizze az "
                          "adófizetési kötelezettséget és a halasztott adót is.")]))
        # Expected values: the after-tax result from the P&L, the retained earnings rolled
        # forward from last year (last year's retained earnings and after-tax result).
        out["ellenorz"].append(record([
            ("TABLA", code), ("SORAZ", "K49"), ("ELL", "H"), ("SZKIF", "S('E','K15','TO')"), ("SZO", "TO"),
            ("SZOVEG", "Az eredménykimutatás adózott eredménye:")]))
        out["ellenorz"].append(record([
            ("TABLA", code), ("SORAZ", "K37"), ("ELL", "H"), ("SZKIF", "S('','K37','EO')+S('','K49','EO')"),
            ("SZO", "TO"), ("SZOVEG", "Előző évi eredménytartalék + előző évi adózott eredmény (osztalék nélkül):")]))
    return out


# Totals that must keep their converted value after a rounding (letter totals and grand totals).
PRECISE = {"K1", "K14", "K33", "K7", "K2", "K41", "K8", "K44", "K50", "K4", "K53", "K54", "K5045", "K15", "K6006"}


def entered_lines(rid, sign, rules):
    """The entered lines a total is made of, each with the sign it is added with."""
    if rid not in rules:
        return [(rid, sign)]
    out = []
    for term_sign, term in signed_terms(rules[rid]):
        out += entered_lines(term, -sign if term_sign == "-" else sign, rules)
    return out


KEY_ROWS = {"K1", "K2", "K3", "K5", "K6", "K7", "K8", "K10", "K11", "K12", "K13", "K14", "K30", "K31",
            "K32", "K33", "K35", "K37", "K38", "K39", "K41", "K42", "K43", "K44", "K49", "K50",
            "K4", "K15", "K18", "K19", "K21", "K53", "K54", "K55", "K5045", "K2000"}

# Column-header templates copied onto the statements when the column layout is set.
SEMA = {
    "SEMA1": [("2A", "Jel"), ("2B", "A tétel megnevezése"), ("2C", "Tárgyév")],
    "SEMA2": [("2A", "Jel"), ("2B", "A tétel megnevezése"), ("2C", "Előző év"), ("2D", "Tárgyév")],
    "SEMA3": [("2A", "Jel"), ("2B", "A tétel megnevezése"), ("2C", "Előző év"),
              ("2D", "Előző év(ek) módosításai"), ("2E", "Tárgyév")],
    "SEMAS1": [("2A", "Jel"), ("2B", "A tétel megnevezése"), ("1C", "Tárgyév"),
               ("2C", "Alaptevékenység"), ("2D", "Vállalkozási tevékenység"), ("2E", "Összesen")],
    "SEMAS2": [("2A", "Jel"), ("2B", "A tétel megnevezése"), ("1C", "Alaptevékenység"),
               ("1E", "Vállalkozási tevékenység"), ("1G", "Összesen"),
               ("2C", "Előző év"), ("2D", "Tárgyév"), ("2E", "Előző év"), ("2F", "Tárgyév"),
               ("2G", "Előző év"), ("2H", "Tárgyév")],
    "SEMAS3": [("2A", "Jel"), ("2B", "A tétel megnevezése"), ("1C", "Alaptevékenység"),
               ("1F", "Vállalkozási tevékenység"), ("1I", "Összesen"),
               ("2C", "Előző év"), ("2D", "Módosítás"), ("2E", "Tárgyév"),
               ("2F", "Előző év"), ("2G", "Módosítás"), ("2H", "Tárgyév"),
               ("2I", "Előző év"), ("2J", "Módosítás"), ("2K", "Tárgyév")],
}

# The form list of a new period: headings and the statements in display order.
FORM_LIST = [("XBESZ", ""), ("MA", ""), ("MC", ""), ("MM", ""), ("E1", ""), ("E3", ""), ("E5", ""),
             ("E7", ""), ("E9", ""), ("MAH", ""), ("MCH", ""), ("MMH", ""), ("E1H", ""), ("E3H", ""), ("E5H", ""),
             ("E7H", ""), ("E9H", ""), ("XURES", ""), ("XVONAL", ""), ("XCEG", ""), ("XPARAM", "")]


def caption(table, cell, text):
    return record([("TABLA", table), ("FEJCELLA", cell), ("NEVM", text), ("NEVA", CAPTIONS[text])])


def english_mark(mark):
    return "" if mark.startswith("ebből") else mark


def aid(code, name, title, lines):
    """The rounding aid of a form (code + "H"): the same value lines in one column C kept in
    ones of the report currency; the form's rules serve it (they go by the first two letters)."""
    rows = [r for r in form_rows(code, lines) if not (r[3] or "").startswith("T") and r[0] not in MICRO_PAGE_ENDS]
    a = width_a(rows)
    aid_code = code + "H"
    b = 94 - a - 2 - 15
    out = {"tablafej": [record([
        ("TABLA", aid_code), ("TABLANEV", name + " - segédtábla"), ("TIPUS", "CCN"), ("HOSSZ", f"{a:03d}120012"),
        ("TIZEDES", "000"), ("MERET", f"{a:03d}{b:03d}015"), ("ROGZIT", True), ("MEGYSEG", 0), ("DNEM", "HUF"),
        ("IGAZITAS", "L"), ("KERET", True), ("NEVNYOMT", True)])],
        "tabfej": [record([("TABLA", aid_code), ("FEJCELLA", "XX"), ("NEVM", name + " - segédtábla")]),
                   record([("TABLA", aid_code), ("FEJCELLA", "NY"), ("NEVM", title.replace("Adatok: <MEGYSEG> <DNEM>", "Segédtábla; Adatok: <DNEM>"))])]
        + [caption(aid_code, f, t) for f, t in SEMA["SEMA1"]],
        "tabla": [], "cellak": []}
    for n, (rid, mark, text, rule) in enumerate(rows, start=1):
        out["tabla"].append(record([
            ("TABLA", aid_code), ("SORAZ", rid), ("SORREND", n * 10), ("TIPUS", "CCN"), ("HOSSZ", f"{a:03d}120012"),
            ("TIZEDES", "000"), ("OSZLOP", "" if rule == "H" else "C"), ("SZAMOLT", "C" if is_total(rule) else ""),
            ("KEZDOPOZ", indent(mark, rule))]))
        if mark:
            out["cellak"].append(record([("TABLA", aid_code), ("SORAZ", rid), ("CELLA", "A"), ("SZM", mark)]))
        out["cellak"].append(record([("TABLA", aid_code), ("SORAZ", rid), ("CELLA", "B"), ("SZM", text),
                                     ("SZA", ENGLISH[rid])]))
    return out


# General help of each form (row id blank).
FORM_HELP = {
    "MA": "A mérleg \"A\" változata a számviteli törvény 1. számú melléklete szerint. A betűvel és római számmal jelölt "
          "összesítő sorokat a program számolja. A belső ellenőrzés (F2) vizsgálja, hogy az eszközök és a források "
          "összesen egyeznek-e, és az \"ebből\" sorok nem nagyobbak-e a soruknál; a külső összefüggések ellenőrzése (F4), "
          "hogy az adózott eredmény egyezik-e az eredménykimutatással.",
    "MC": "Az egyszerűsített éves beszámoló mérlege: csak a betűvel és római számmal jelölt sorok. A főcsoportokat a "
          "program számolja; a mérlegegyezőséget és az adózott eredményt a program ellenőrzi.",
    "MM": "A mikrogazdálkodói egyszerűsített éves beszámoló mérlege. Az első sorok a beszámoló elkészítésére vonatkozó "
          "adatok (elkészítés napja, összeállító), amelyeket a mérlegen fel kell tüntetni.",
    "E1": "Eredménykimutatás összköltség-eljárással (számviteli törvény 2. számú melléklete). Az arab számmal jelölt "
          "tételeket kell kitölteni, az összesítő és eredménysorokat a program számolja.",
    "E3": "Eredménykimutatás forgalmi költség eljárással (számviteli törvény 3. számú melléklete). Forgalmi költség "
          "eljárásnál a kiegészítő mellékletben a költségnemeket is be kell mutatni.",
    "E5": "Az egyszerűsített éves beszámoló eredménykimutatása összköltség-eljárással; az eredménysorokat a program számolja.",
    "E7": "Az egyszerűsített éves beszámoló eredménykimutatása forgalmi költség eljárással; az eredménysorokat a program számolja.",
    "E9": "A mikrogazdálkodói egyszerűsített éves beszámoló eredménykimutatása; az eredménysorokat a program számolja.",
}


def generated():
    out = {}
    for code, name, title, lines in FORMS:
        for part in (build(code, name, title, lines), aid(code, name, title, lines)):
            for table, recs in part.items():
                out.setdefault(table, []).extend(recs)
        out["tblhelp"].append(record([("TABLA", code), ("NEV", name), ("SZOVEG", FORM_HELP[code])]))
    for table, recs in micro_pages().items():
        out.setdefault(table, []).extend(recs)
    for code, texts in SEMA.items():
        out["tabfej"].extend(caption(code, f, t) for f, t in texts)
    out["bevallas"] = [record([("SORREND", i * 10), ("TABLA", code), ("FILTER", True)])
                       for i, (code, _) in enumerate(FORM_LIST, start=1)]
    return out


FILES = {"tablafej": "etalon", "tabfej": "etalon", "tabla": "etalon", "cellak": "etalon", "lapok": "etalon",
         "kodtab": "etalon", "bevallas": "etalon", "ellenorz": "standard", "elojel": "standard",
         "tblhelp": "standard", "pontos": "standard", "kerekit": "standard"}
OWNED_TABLES = {f[0] for f in FORMS} | {f[0] + "H" for f in FORMS} | set(SEMA) | {"MM1", "MM2"}


def owned(table, fields):
    return table == "bevallas" or fields.get("TABLA") in OWNED_TABLES


def main():
    data = data_folder()
    for table, records in generated().items():
        rewrite(os.path.join(data, FILES[table], table + ".table"), lambda f, t=table: owned(t, f), records,
                "Statement forms: written by scripts/statement_forms.py, edit them there.")


if __name__ == "__main__":
    main()
