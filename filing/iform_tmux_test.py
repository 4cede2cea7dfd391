#!/usr/bin/env python3
"""The civil organisations' e-report in the whole program, in a 45 x 100 tmux pane, on the demo
folder with the demo foundation, whose statements and public-benefit annex are checked: its
company menu's "4" opens the iFORM menu (not the OBR one), and "2" writes the iFORM file the
service sheet names; the file is well-formed for xmllint and carries the annex's goals. Then,
the annex's check found faulty (its state in `dokmod` written "3" by python3-dbf while the
program is out), "2" refuses the export, says why on the service sheet and writes no file.
Every step polls the pane until the expected text shows.
usage: iform_tmux_test.py VEMO MAKE_DEMO BUILD_DIR"""
import glob
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "scripts"))
from tmux_pane import INFO_OFF, Pane  # noqa: E402

pane = Pane.from_arguments("iformmenu", (INFO_OFF,))
keys, wait_for = pane.keys, pane.wait_for


def xml_files(folder):
    return set(glob.glob(os.path.join(folder, "**", "*.xml"), recursive=True))


def annex_checked_faulty(folder):
    """The foundation's annex (document "H") stamped as checked with errors; the state is no key
    of the table's index, so it is written in place."""
    script = ("import dbf, glob, sys\n"
              "for path in glob.glob(sys.argv[1] + '/P*/dokmod.dbf'):\n"
              "    t = dbf.Table(path, codepage='cp852'); t.open(dbf.READ_WRITE)\n"
              "    for r in t:\n"
              "        if r.kod.strip() == 'H' and r.tipus.strip() == 'ELL':\n"
              "            with r: r.tartalom = '3'\n"
              "    t.close()\n")
    subprocess.run(["/usr/bin/python3", "-c", script, folder], check=True)


def open_iform_menu():
    """From the main menu: the foundation chosen and its company menu's "4"."""
    wait_for("[Főmenü]", "2 - Beszámoló összeállítása")
    keys("2", "Enter")
    wait_for("[CÉGVÁLASZTÁS]", "Minta Alapítvány", "Minta Kereskedelmi Kft.")
    keys("Enter")  # the foundation comes first
    wait_for("[Minta Alapítvány]", "9 - Céget vált")
    keys("4", "Enter")
    wait_for("1 - iFORM-hoz további adatok", "2 - iFORM felé átadáshoz file összeállítás")


def leave(status):
    keys("Escape")
    pane.back_to_company_menu()
    keys("Escape")
    pane.quit_from_main_menu(status)


def main():
    with pane.demo_folder("with-foundation") as folder:
        status = pane.start(folder)
        open_iform_menu()
        assert "OBR" not in pane.screen(), pane.screen()
        before = xml_files(folder)
        keys("2", "Enter")
        wait_for("iFORM export", "Nyomtatvány azonosító:   PK-1142", "Az .xml file neve:")
        written = sorted(xml_files(folder) - before)
        assert len(written) == 1, written
        name = os.path.basename(written[0])
        assert name.startswith("MINTA_ALA_PK-1142_"), name
        with open(written[0], "rb") as f:
            text = f.read().decode("utf-8")
        assert "Nincs adat megadva" not in text  # the goals come from the annex's answers
        xmllint = shutil.which("xmllint")
        if xmllint:
            result = subprocess.run([xmllint, "--noout", "--nonet", written[0]], capture_output=True, text=True)
            assert result.returncode == 0, result.stderr
        leave(status)

        annex_checked_faulty(folder)
        status = pane.start(folder)
        open_iform_menu()
        before = xml_files(folder)
        keys("2", "Enter")
        wait_for("exportját nem támogatja", "Okát a szervizlap tartalmazza.")
        keys("Enter")
        wait_for("iFORM export", "NEM ELLENŐRZÖTT közhasznúsági mellékletet szeretne", "exportálni.")
        assert xml_files(folder) == before, sorted(xml_files(folder) - before)
        leave(status)


if __name__ == "__main__":
    main()
