#!/usr/bin/env python3
"""The internal check in the whole program, in a 45 x 100 tmux pane, on the demo folder that
`make run` builds: the demo company's balance sheet checked from its form list with F2 passes;
amounts typed into two asset rows and stored leave the assets above the liabilities; F2 again
counts the findings, lists "Eszközök <> források" with its message and the total assets row in
view, and Enter on it opens the table editor in correction mode on that row, under the
screen's title. The pane helpers
and the way into the balance sheet are the table editor's tmux test's.
usage: check_tmux_test.py VEMO MAKE_DEMO BUILD_DIR"""
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "tables"))
import editor_tmux_test as pane  # noqa: E402  (reads the same arguments)


def wait_highlighted(text):
    """The line that starts with text (after its indent) drawn in a colour of its own."""
    pattern = re.compile("\x1b\\[[0-9;]*m *" + re.escape(text))
    pane.poll(lambda: pattern.search(pane.tmux("capture-pane", "-p", "-e", "-t", pane.SESSION)), f"the cursor on {text!r}")


# A help text's box: its one button inside the frame, above the bottom line.
HELP_BOX = re.compile(r"║ +\[Kilépés\(Esc\)\] +║")


def wait_for(*texts):
    """The texts in sight; a help text shown on the way (as F2 of the form list shows one) closed
    with Esc. The information notices are switched off by the helpers' polling."""
    while True:
        pane.poll(lambda: HELP_BOX.search(pane.screen()) or all(t in pane.screen() for t in texts), repr(texts))
        shown = pane.screen()
        if all(t in shown for t in texts):
            return
        pane.keys("Escape")
        pane.poll(lambda: pane.screen() != shown, "the help text to close")


def main():
    with pane.pane.demo_folder() as folder:
        status = pane.start(folder)
        pane.open_balance_sheet()
        pane.keys("Escape")

        # The demo company balances.
        wait_for("Beszámolók, bevallások", "Beszámoló:")
        pane.keys("F2")
        wait_for("A belső ellenőrzés hibajelzés nélkül lefutott.")
        pane.keys("Enter")

        # Two asset rows raised: the assets total follows, the liabilities do not.
        wait_for("Beszámolók, bevallások", "Beszámoló:")
        pane.keys("Enter")
        wait_for("A tétel megnevezése", "Alapítás-átszervezés aktivált értéke")
        for amount in ("5", "7", "11", "13"):
            pane.keys(*amount, "Enter")
        pane.wait_row("IMMATERIÁLIS JAVAK", "1,836", "1,480")
        pane.keys("Escape")
        wait_for("Nyugtázza az adatfelvételt?")
        pane.keys("I")

        wait_for("Beszámolók, bevallások", "Beszámoló:")
        pane.keys("F2")
        wait_for("Hiba: 002   Figyelmeztetés: 000")
        pane.keys("Enter")
        # The reference row in view above the list, marked.
        wait_for("Eszközök <> for", "Az eszközök összesen és a források összesen nem egyezik",
                      "Eszközök összesen")
        wait_highlighted("Eszközök összesen")

        # Enter: the editor on the total assets row (named in its box's last line), the finding's
        # message below it, the screen's title kept on its frame.
        pane.keys("Enter")
        wait_for("A tétel megnevezése", "║Eszközök összesen",
                      "Az eszközök összesen és a források összesen nem egyezik", "[Minta Kereskedelmi Kft.-Ellenőrzés]")

        # Out of the editor the check runs again and still finds the imbalance; Esc leaves it.
        pane.keys("Escape")
        wait_for("Hiba: 002")
        pane.keys("Enter")
        wait_for("Eszközök <> for")
        pane.keys("Escape")
        wait_for("Kilép az ellenőrzésből?")
        pane.keys("I")
        pane.leave(status)


if __name__ == "__main__":
    main()
