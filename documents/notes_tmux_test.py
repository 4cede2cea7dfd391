#!/usr/bin/env python3
"""The notes of the demo company in the whole program, in a 45 x 100 tmux pane: opened from the
company menu's text documents, the chapter browse shown with its chapter numbers, the notes
compiled with F10 and previewed with the company's data in their answers, a theme
skipped with F6 (its questions follow it), the editor left; the document menu then shows the
time of the change, and the skip is there when the notes are opened again. Every step polls the
pane until the expected text shows; information notices met on the way are dismissed.
usage: notes_tmux_test.py VEMO MAKE_DEMO BUILD_DIR"""
import os
import sys
import time

VEMO, MAKE_DEMO, BUILD = (os.path.abspath(a) for a in sys.argv[1:4])
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "scripts"))
from tmux_pane import Pane  # noqa: E402

# Notices that may stand in the way, and the key that dismisses each.
NOTICES = (("Ez az információ ne jelenjen meg többet", "Escape"), ("Nincs árfolyam megadva", "Escape"))
pane = Pane(VEMO, "notes", NOTICES)
tmux, screen, keys, poll, wait_for, wait_line, start = (pane.tmux, pane.screen, pane.keys, pane.poll, pane.wait_for,
                                                        pane.wait_line, pane.start)


def open_notes_menu():
    pane.open_demo_company()
    wait_for("3 - Szöveges dokumentumok")
    keys("3", "Enter")
    wait_for("1 - Kiegészítő melléklet", "5 - Könyvvizsgálói jelentés")
    keys("1", "Enter")
    wait_for("1 - Szerkesztés", "6 - Kilépés-<Esc>", "Utolsó módosítás :")


def edit():
    keys("1")
    wait_for("Kiegészítő melléklet - ", "[Kihagy(F6)]")
    wait_line("1.01.01 A társaság alapadatai")


def leave(status):
    """From the document menu back to the main menu and out of the program."""
    keys("6")
    wait_for("[Almenü]", "1 - Kiegészítő melléklet")
    # The sub-menu of the company menu's current item stays shown after it closes: the first
    # Esc leaves the sub-menu, the second the company menu.
    keys("Escape")
    time.sleep(1.0)
    keys("Escape")
    pane.quit_from_main_menu(status)


def main():
    with pane.demo_folder(MAKE_DEMO, BUILD) as folder:
        status = start(folder)
        open_notes_menu()
        edit()
        # F10: the notes compiled and previewed with the company's data in their answers.
        keys("F10")
        wait_for("Nem ellenőrzött dokumentum, kéri a nyomtatást?")
        keys("I")
        wait_for("Dokumentum előnézet", "Előlap vége")
        keys("PageDown")
        wait_line("Minta", "Kereskedelmi", "Társaság", "székhelye:", "1051", "Budapest", "Minta", "utca", "12.")
        wait_line("01-09-271828", "2018.", "évben", "alakult.", "2025.", "január", "1.")
        wait_line("december", "31.", "közötti", "üzleti", "évről")
        keys("Escape")
        wait_for("[Kihagy(F6)]")
        keys("Down", "F6")  # the theme 1.01
        wait_for("Az egész fejezetet 'Kihagy'-ra állítja???")
        keys("I")
        wait_line("1.01.", "A társaság bemutatása", "kihagy")
        wait_line("1.01.02 A társaság fő tevékenysége", "kihagy")
        keys("Escape")
        wait_line("Utolsó módosítás :", r"20")
        leave(status)

        status = start(folder)
        open_notes_menu()
        edit()
        wait_line("1.01.01 A társaság alapadatai", "kihagy")
        keys("Escape")
        wait_for("1 - Szerkesztés")
        leave(status)


if __name__ == "__main__":
    main()
