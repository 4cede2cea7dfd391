"""The help texts of the statement forms: the help of each form, the row help of the lines the
program reads by name (a text of the enterprises' forms, replaced where a form gives the line
another content), and the usual ledger accounts of a line of the enterprises' forms."""

# Row help of the enterprises' forms, beyond the generated line on a total's sum.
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
    "K15": "Az adózott eredmény; a mérleg adózott eredmény sorával kell egyeznie.",
    "K93": "A halasztott adókülönbözet a saját előjelével: halasztott adóráfordítás esetén negatív, halasztott adóbevétel "
           "esetén pozitív összeg. Az adózott eredmény: adózás előtti eredmény - adófizetési kötelezettség + halasztott "
           "adókülönbözet. Ha a vállalkozó nem alkalmazza a halasztott adót, üresen marad.",
}

# The "B" balance sheet: the lines whose content differs from the "A" variant's.
HELP_B = {
    "K7": "A mérlegfőösszeg (A+B+C). A \"B\" változatnak nincs eszközök összesen sora; a program ezt az összeget használja "
          "a méretkategóriákhoz és az elemzéshez. A mérleg egyezőségét a G. = H. + I. + J. összefüggés mutatja.",
    "K10": "Az egy éven belül esedékes kötelezettségek: az \"A\" változat rövid lejáratú kötelezettségei.",
    "K44": "A passzív időbeli elhatárolások; a \"B\" változatban a forgóeszközökből vonódnak le.",
    "K2850": "A forgóeszközök és az aktív időbeli elhatárolások többlete az egy éven belül esedékes kötelezettségek és a "
             "passzív időbeli elhatárolások felett; negatív is lehet.",
    "K2860": "Az eszközök összértéke az egy éven belül esedékes kötelezettségek levonása után. Egyeznie kell a H., I. és J. "
             "sorok összegével, a program ezt ellenőrzi.",
    "K9": "Az egy évnél hosszabb lejáratú kötelezettségek: a hosszú lejáratú és a hátrasorolt kötelezettségek.",
}

# The forms of other organisations (they replace the enterprises' texts whole).
HELP_OTHER = {
    "K1": "A befektetett eszközök azok az eszközök, amelyek tartósan, legalább egy éven túl szolgálják a szervezet tevékenységét.",
    "K14": "A forgóeszközök azok az eszközök, amelyek egy évnél rövidebb ideig szolgálják a szervezet tevékenységét.",
    "K7": "A mérleg főösszege. Egyeznie kell a források összesen sorral, a program ezt ellenőrzi.",
    "K50": "Egyeznie kell az eszközök összesen sorral (mérlegfőösszeg).",
    "K6": "Az induló tőke (alapítói vagyon) vagy jegyzett tőke a létesítő okirat szerint.",
    "K37": "A tőkeváltozás: az előző évek halmozott eredménye és a saját tőke egyéb változásai.",
    "K49": "A tárgyévi eredmény; az eredménykimutatás (eredménylevezetés) tárgyévi eredményével kell egyeznie, a külső "
           "összefüggések ellenőrzése ezt vizsgálja.",
    "K4917": "Az alaptevékenység (közhasznú tevékenység) tárgyévi eredménye.",
    "K4918": "A vállalkozási tevékenység tárgyévi eredménye. A két eredménysor együtt az eredménykimutatás tárgyévi eredménye.",
    "A": "Az összes bevétel. Ha a szervezet az alap- és a vállalkozási tevékenységet külön oszlopban mutatja, a vállalkozási "
         "tevékenység aránya a társasági adó bevallásához szükséges.",
    "3Y": "A kapott támogatások (központi és önkormányzati költségvetési, uniós és egyéb támogatások, a személyi "
          "jövedelemadó felajánlott része).",
    "K5045": "Az adózás előtti eredmény: az összes bevétel és az összes ráfordítás különbözete; negatív is lehet.",
    "K15": "A tárgyévi eredmény; a mérleg tárgyévi eredmény sorával (sorainak összegével) kell egyeznie.",
}

# The single-entry account of annex 4 of the accounting act.
HELP_SINGLE = {
    "K7201": "Az összes bevétel: az adóköteles bevételek és a jövedelemadózás alá nem vont bevételek összege.",
    "K5045": "Az adózás előtti eredmény. Egyeznie kell az adóköteles bevételek és az összes ráfordítás különbözetével "
             "(III-VIII), a program ezt ellenőrzi.",
    "K7015": "A kifizetett vásárolt készletek állományváltozása: növekedés esetén negatív, csökkenés esetén pozitív.",
    "K15": "Az adózott eredmény; a mérleg tárgyévi eredmény sorával kell egyeznie.",
}

# The usual accounts of a line in the standard chart of accounts of enterprises (a company's
# own chart may differ), added to the line's help on the enterprises' forms.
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

# General help of each form (row id blank).
FORM_HELP = {
    "MA": "A mérleg \"A\" változata a számviteli törvény 1. számú melléklete szerint. A betűvel és római számmal jelölt "
          "összesítő sorokat a program számolja. A belső ellenőrzés (F2) vizsgálja, hogy az eszközök és a források "
          "összesen egyeznek-e, és az \"ebből\" sorok nem nagyobbak-e a soruknál; a külső összefüggések ellenőrzése (F4), "
          "hogy az adózott eredmény egyezik-e az eredménykimutatással.",
    "MB": "A mérleg \"B\" változata a számviteli törvény 1. számú melléklete szerint: az eszközök után az egy éven belül "
          "esedékes kötelezettségek és a passzív időbeli elhatárolások, ezek különbözete a forgóeszközökkel (F.), az "
          "eszközök összértéke ezek levonása után (G.), majd az egy évnél hosszabb lejáratú kötelezettségek, a "
          "céltartalékok és a saját tőke. Az összesítő sorokat a program számolja. A belső ellenőrzés (F2) vizsgálja, "
          "hogy G. egyezik-e H., I. és J. összegével; a külső összefüggések ellenőrzése (F4), hogy az adózott eredmény "
          "egyezik-e az eredménykimutatással. Az utolsó sor, a mérlegfőösszeg (A+B+C), a program számára készül.",
    "MC": "Az egyszerűsített éves beszámoló mérlege: csak a betűvel és római számmal jelölt sorok. A főcsoportokat a "
          "program számolja; a mérlegegyezőséget és az adózott eredményt a program ellenőrzi.",
    "MD": "Az egyszerűsített éves beszámoló mérlege a \"B\" változat szerint: csak a betűvel és római számmal jelölt "
          "sorok. Az F., G. és H. sort és a főcsoportokat a program számolja; a G. = H. + I. + J. egyezőséget és az "
          "adózott eredményt a program ellenőrzi.",
    "MM": "A mikrogazdálkodói egyszerűsített éves beszámoló mérlege. Az első sorok a beszámoló elkészítésére vonatkozó "
          "adatok (elkészítés napja, összeállító), amelyeket a mérlegen fel kell tüntetni.",
    "ME": "Az egyszeres könyvvitelt vezető egyéb szervezet (egyesület, alapítvány és más civil szervezet) egyszerűsített "
          "beszámolójának mérlege. A tárgyévi eredményt az alaptevékenység és a vállalkozási tevékenység szerint kell "
          "megadni; a program ellenőrzi a mérlegegyezőséget és az eredmény egyezését az eredménylevezetéssel.",
    "ML": "Az egyszeres könyvvitelt vezető iroda (ügyvédi, szabadalmi ügyvivői, végrehajtói, közjegyzői iroda) és a "
          "vállalkozói beszámolót választó egyéb szervezet egyszerűsített mérlege. A program ellenőrzi a "
          "mérlegegyezőséget és a tárgyévi eredmény egyezését az eredménykimutatással.",
    "MP": "A kettős könyvvitelt vezető egyéb szervezet egyszerűsített beszámolójának mérlege. A tárgyévi eredmény két "
          "sora (alaptevékenységből, vállalkozási tevékenységből) együtt egyezik az eredménykimutatás tárgyévi "
          "eredményével; a program ezt és a mérlegegyezőséget ellenőrzi.",
    "E1": "Eredménykimutatás összköltség-eljárással (számviteli törvény 2. számú melléklete). Az arab számmal jelölt "
          "tételeket kell kitölteni, az összesítő és eredménysorokat a program számolja.",
    "E3": "Eredménykimutatás forgalmi költség eljárással (számviteli törvény 3. számú melléklete). Forgalmi költség "
          "eljárásnál a kiegészítő mellékletben a költségnemeket is be kell mutatni.",
    "E5": "Az egyszerűsített éves beszámoló eredménykimutatása összköltség-eljárással; az eredménysorokat a program számolja.",
    "E7": "Az egyszerűsített éves beszámoló eredménykimutatása forgalmi költség eljárással; az eredménysorokat a program számolja.",
    "E9": "A mikrogazdálkodói egyszerűsített éves beszámoló eredménykimutatása; az eredménysorokat a program számolja.",
    "E0": "Az egyszeres könyvvitelt vezetők eredménykimutatása (számviteli törvény 4. számú melléklete): a pénzügyileg "
          "rendezett és a nem pénzben kiegyenlített bevételekből és ráfordításokból vezeti le az adózás előtti és az "
          "adózott eredményt. Az összesítő sorokat a program számolja.",
    "EI": "Az egyszeres könyvvitelt vezető egyéb szervezet eredménylevezetése. Ha a szervezet vállalkozási tevékenységet "
          "is folytat, az alap- és a vállalkozási tevékenység adatait külön oszlopban kell megadni.",
    "EF": "A kettős könyvvitelt vezető egyéb szervezet egyszerűsített beszámolójának eredménykimutatása. Ha a szervezet "
          "vállalkozási tevékenységet is folytat, az alap- és a vállalkozási tevékenység adatait külön oszlopban kell "
          "megadni; az összesen oszlopot a program számolja.",
}
