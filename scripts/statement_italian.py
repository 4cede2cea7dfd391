#!/usr/bin/env python3
"""Writes the shipped Italian translation of the full and simplified balance sheet ("A"
variant, MA and MC) and the total-cost profit and loss accounts (E1, E5) into the standard
folder's "nyelv" subfolder: the fourth-language text of each line (column B) and the titles and
column captions, in the two-column layout (the program maps the captions onto the company's
layout when it reads them in). The texts translate the lines of the Hungarian accounting act.

The program keeps texts in CP852, which lacks the Italian grave-accented vowels: they are
written as the plain vowel followed by an apostrophe ("attivita'"), as Italian does where such
letters are not available; the acute e (é) is in CP852 and stays.

usage: scripts/statement_italian.py [DATA_DIR]   (default: the data/ folder of this checkout)
"""
import os

import statement_forms as sf
from table_records import data_folder, record, rewrite

FORMS = ("MA", "MC", "E1", "E5")

ITALIAN = {
    "ESZKOZOK": "ATTIVO", "K1": "Immobilizzazioni", "K30": "IMMOBILIZZAZIONI IMMATERIALI",
    "K2020": "Costi di impianto e di ristrutturazione capitalizzati", "K2030": "Costi di sviluppo capitalizzati",
    "K2040": "Diritti patrimoniali", "K2050": "Proprietà intellettuale", "K2060": "Avviamento",
    "K2070": "Acconti su immobilizzazioni immateriali", "K2080": "Rivalutazione delle immobilizzazioni immateriali",
    "K31": "IMMOBILIZZAZIONI MATERIALI", "K2090": "Terreni e fabbricati e relativi diritti reali",
    "K2100": "Impianti tecnici, macchinari, veicoli", "K2110": "Altre attrezzature, arredi, veicoli",
    "K2120": "Animali da riproduzione", "K2130": "Immobilizzazioni in corso di costruzione, ristrutturazione",
    "K2140": "Acconti su immobilizzazioni in corso", "K2150": "Rivalutazione delle immobilizzazioni materiali",
    "K32": "IMMOBILIZZAZIONI FINANZIARIE", "K2160": "Partecipazioni durature in imprese collegate",
    "K2170": "Crediti finanziari a lungo termine verso imprese collegate",
    "K2180": "Partecipazioni durature rilevanti",
    "K2190": "Crediti finanziari a lungo termine verso imprese con partecipazione rilevante",
    "K2200": "Altre partecipazioni durature",
    "K2210": "Crediti finanziari a lungo termine verso imprese con altra partecipazione",
    "K2220": "Altri crediti finanziari a lungo termine", "K2230": "Titoli di debito a lungo termine",
    "K2240": "Rivalutazione delle immobilizzazioni finanziarie",
    "K2250": "Differenza di valutazione al fair value delle immobilizzazioni finanziarie",
    "K91": "ATTIVITÀ PER IMPOSTE DIFFERITE",
    "K14": "Attivo circolante", "K3": "RIMANENZE", "K2260": "Materie prime, sussidiarie e di consumo",
    "K2270": "Prodotti in corso di lavorazione e semilavorati", "K2280": "Animali giovani, da ingrasso e altri",
    "K2290": "Prodotti finiti", "K2300": "Merci", "K2310": "Acconti su rimanenze",
    "K12": "CREDITI", "K5": "Crediti verso clienti", "K2320": "Crediti verso imprese collegate",
    "K2330": "Crediti verso imprese con partecipazione rilevante",
    "K2340": "Crediti verso imprese con altra partecipazione", "K2350": "Cambiali attive",
    "K2360": "Altri crediti", "K2370": "Differenza di valutazione dei crediti",
    "K2380": "Differenza di valutazione positiva delle operazioni in derivati", "K13": "TITOLI",
    "K2390": "Partecipazioni in imprese collegate", "K2400": "Partecipazioni rilevanti", "K2410": "Altre partecipazioni",
    "K2420": "Azioni proprie e quote proprie", "K2430": "Titoli di debito detenuti per la negoziazione",
    "K2440": "Differenza di valutazione dei titoli", "K11": "DISPONIBILITÀ LIQUIDE", "K2450": "Cassa, assegni",
    "K2460": "Depositi bancari", "K33": "Ratei e risconti attivi", "K2470": "Ratei attivi",
    "K2480": "Risconti attivi di costi e spese", "K2490": "Costi differiti", "K7": "TOTALE ATTIVO",
    "FORRASOK": "PASSIVO", "K2": "Patrimonio netto", "K6": "CAPITALE SOTTOSCRITTO",
    "K2500": "di cui: azioni proprie riacquistate al valore nominale",
    "K2510": "CAPITALE SOTTOSCRITTO NON VERSATO (-)",
    "K35": "RISERVA DI CAPITALE", "K37": "UTILI PORTATI A NUOVO", "K38": "RISERVA VINCOLATA",
    "K39": "RISERVA DI VALUTAZIONE", "K2520": "Riserva di rivalutazione", "K2530": "Riserva di fair value",
    "K49": "UTILE O PERDITA DOPO LE IMPOSTE",
    "K41": "Fondi per rischi e oneri", "K2540": "Fondi per passività previste", "K2550": "Fondi per costi futuri",
    "K2560": "Altri fondi", "K8": "Debiti", "K42": "DEBITI SUBORDINATI",
    "K2570": "Debiti subordinati verso imprese collegate",
    "K2580": "Debiti subordinati verso imprese con partecipazione rilevante",
    "K2590": "Debiti subordinati verso imprese con altra partecipazione",
    "K2600": "Debiti subordinati verso altri soggetti economici", "K43": "DEBITI A LUNGO TERMINE",
    "K2610": "Prestiti ricevuti a lungo termine", "K2620": "Obbligazioni convertibili e scambiabili",
    "K2630": "Debiti da emissione di obbligazioni", "K2640": "Finanziamenti per investimenti e sviluppo",
    "K2650": "Altri finanziamenti a lungo termine", "K2660": "Debiti a lungo termine verso imprese collegate",
    "K2670": "Debiti a lungo termine verso imprese con partecipazione rilevante",
    "K2680": "Debiti a lungo termine verso imprese con altra partecipazione",
    "K2690": "Altri debiti a lungo termine", "K92": "Passività per imposte differite",
    "K10": "DEBITI A BREVE TERMINE", "K2700": "Prestiti ricevuti a breve termine",
    "K2710": "di cui: obbligazioni convertibili e scambiabili", "K2720": "Finanziamenti a breve termine",
    "K2730": "Acconti ricevuti da clienti", "K2740": "Debiti verso fornitori", "K2750": "Cambiali passive",
    "K2760": "Debiti a breve termine verso imprese collegate",
    "K2770": "Debiti a breve termine verso imprese con partecipazione rilevante",
    "K2780": "Debiti a breve termine verso imprese con altra partecipazione",
    "K2790": "Altri debiti a breve termine", "K2800": "Differenza di valutazione dei debiti",
    "K2810": "Differenza di valutazione negativa delle operazioni in derivati",
    "K44": "Ratei e risconti passivi", "K2820": "Risconti passivi di ricavi", "K2830": "Ratei passivi di costi e spese",
    "K2840": "Ricavi differiti", "K50": "TOTALE PASSIVO",
    "K5001": "Ricavi netti delle vendite nazionali", "K5002": "Ricavi netti delle vendite all'estero",
    "K4": "Ricavi netti delle vendite", "K5004": "Variazione delle rimanenze di prodotti propri (+/-)",
    "K5005": "Valore capitalizzato dei beni prodotti internamente", "K5006": "Valore capitalizzato della produzione propria",
    "K18": "Altri ricavi", "K5008": "di cui: ripristini di valore", "K5009": "Costi per materie",
    "K5010": "Valore dei servizi utilizzati", "K5011": "Valore di altri servizi",
    "K5012": "Costo originario delle merci vendute", "K5013": "Valore dei servizi venduti (intermediati)",
    "K55": "Costi per materiali", "K2534": "Costi salariali", "K5016": "Altri pagamenti al personale",
    "K5017": "Contributi sui salari", "K21": "Costi per il personale", "K2000": "Ammortamenti",
    "K5020": "Altri costi", "K5021": "di cui: svalutazioni", "K53": "RISULTATO OPERATIVO",
    "K5023": "Dividendi e partecipazioni agli utili ricevuti (maturati)",
    "K5024": "di cui: ricevuti da imprese collegate",
    "K5025": "Proventi e utili su cambi da partecipazioni", "K5026": "di cui: ricevuti da imprese collegate",
    "K5027": "Proventi e utili su cambi da immobilizzazioni finanziarie (titoli, prestiti)",
    "K5028": "di cui: ricevuti da imprese collegate",
    "K5029": "Altri interessi e proventi assimilati ricevuti (maturati)",
    "K5030": "di cui: ricevuti da imprese collegate", "K5031": "Altri proventi da operazioni finanziarie",
    "K5032": "di cui: differenza di valutazione", "K19": "Proventi da operazioni finanziarie",
    "K5034": "Oneri e perdite su cambi da partecipazioni", "K5035": "di cui: verso imprese collegate",
    "K5036": "Oneri e perdite su cambi da immobilizzazioni finanziarie (titoli, prestiti)",
    "K5037": "di cui: verso imprese collegate", "K5038": "Interessi e oneri assimilati da pagare (pagati)",
    "K5039": "di cui: verso imprese collegate",
    "K5040": "Svalutazioni di partecipazioni, titoli, prestiti a lungo termine e depositi bancari",
    "K5041": "Altri oneri da operazioni finanziarie", "K5042": "di cui: differenza di valutazione",
    "K5043": "Oneri da operazioni finanziarie", "K54": "RISULTATO DELLE OPERAZIONI FINANZIARIE",
    "K5045": "RISULTATO PRIMA DELLE IMPOSTE", "K5046": "Imposte dovute",
    "K93": "Differenza per imposte differite (+/-)", "K15": "UTILE O PERDITA DOPO LE IMPOSTE",
}

TITLES = {
    "MA": ("Stato patrimoniale (bilancio d'esercizio, versione \"A\")",
           "STATO PATRIMONIALE;bilancio d'esercizio, versione \"A\";esercizio <TARGYEV>;Dati: <MEGYSEG> <DNEM>"),
    "MC": ("Stato patrimoniale (bilancio d'esercizio semplificato)",
           "STATO PATRIMONIALE;bilancio d'esercizio semplificato;esercizio <TARGYEV>;Dati: <MEGYSEG> <DNEM>"),
    "E1": ("Conto economico (annuale, metodo del costo complessivo)",
           "CONTO ECONOMICO;bilancio d'esercizio, metodo del costo complessivo;esercizio <TARGYEV>;Dati: <MEGYSEG> <DNEM>"),
    "E5": ("Conto economico (semplificato, metodo del costo complessivo)",
           "CONTO ECONOMICO;bilancio d'esercizio semplificato, metodo del costo complessivo;esercizio <TARGYEV>;"
           "Dati: <MEGYSEG> <DNEM>"),
}

# The value columns' captions of the two-column layout: previous year, current year.
CAPTIONS = {"2C": "Anno precedente", "2D": "Anno in corso"}

GRAVE = str.maketrans({"à": "a'", "è": "e'", "ì": "i'", "ò": "o'", "ù": "u'",
                       "À": "A'", "È": "E'", "Ì": "I'", "Ò": "O'", "Ù": "U'"})


def cp852_safe(text):
    return text.translate(GRAVE)


def records():
    lines = {code: lines for code, _, _, lines in sf.FORMS}
    out = {"cellak": [], "tabfej": []}
    for code in FORMS:
        for line in lines[code]:
            out["cellak"].append(record([("TABLA", code), ("SORAZ", line[0]), ("CELLA", "B"),
                                         ("SZI", cp852_safe(ITALIAN[line[0]]))]))
        screen, printed = TITLES[code]
        heads = [("XX", screen), ("NY", printed)] + sorted(CAPTIONS.items())
        out["tabfej"] += [record([("TABLA", code), ("FEJCELLA", f), ("NEVI", cp852_safe(t))]) for f, t in heads]
    return out


def main():
    data = data_folder()
    for table, recs in records().items():
        rewrite(os.path.join(data, "standard", "nyelv", table + ".table"), lambda f: f.get("TABLA") in FORMS, recs,
                "Italian statements: written by scripts/statement_italian.py, edit them there.")


if __name__ == "__main__":
    main()
