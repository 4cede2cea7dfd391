#!/usr/bin/env python3
"""The e-report package in the whole program, in a 45 x 100 tmux pane, on the demo folder that
`make run` builds: the statements' internal checks run from the form list, then the company
menu's "4", "2" builds the package (no attachment chosen, the missing ones accepted), the service
sheet names the ".obr" file, and the file is there. Every step polls the pane until the
expected text shows.
usage: obr_tmux_test.py VEMO MAKE_DEMO BUILD_DIR"""
import glob
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "scripts"))
from tmux_pane import INFO_OFF, Pane  # noqa: E402

pane = Pane.from_arguments("obrpackage", (INFO_OFF,))
keys, wait_for, wait_gone = pane.keys, pane.wait_for, pane.wait_gone

HELP = "A belső ellenőrzés a kiválasztott nyomtatvány"
CLEAN = "A belső ellenőrzés hibajelzés nélkül lefutott."


def check_current_form():
    """F2 on the form list: the help (shown until it is switched off) and the clean result."""
    keys("F2")
    pane.poll(lambda: HELP in pane.joined() or CLEAN in pane.joined(), "the check's help or result")
    if HELP in pane.joined() and CLEAN not in pane.joined():
        keys("Escape")
    wait_for(CLEAN)
    keys("Enter")
    wait_gone(CLEAN)


def main():
    with pane.demo_company() as (folder, status):
        keys("2", "Enter")
        wait_for("Beszámolók, bevallások")
        check_current_form()  # the balance sheet
        keys("Down")
        check_current_form()  # the P&L account
        keys("Escape")
        wait_for("9 - Céget vált")

        keys("4", "Enter")
        wait_for("2 - OBR felé átadás-OBR file összeállítás")
        keys("2", "Enter")
        wait_for("Csatolmányok hozzárendelése az OBR", "Kérem válasszon!")
        keys("Escape")
        wait_for("Hiányzó csatolmány.")
        keys("I")
        wait_for("Az .OBR file neve:", ".obr")
        made = glob.glob(os.path.join(folder, "obr", "*.obr"))
        assert len(made) == 1, made
        assert os.path.basename(made[0]) in pane.joined().replace("\n", ""), made
        keys("Escape")
        wait_for("Az obr file összeállításra került")
        keys("Escape")
        pane.back_to_company_menu()
        pane.quit_from_company_menu(status)


if __name__ == "__main__":
    main()
