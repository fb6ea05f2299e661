"""Every program's first screen comes at once, and a program waiting for a
key takes no processor time.

Every program is started on the demo working directory (the sample
archive, no tournament open) and watched at its first wait for a key. The
pairing programs, with nothing to pair, say so and wait for a key; they
are watched at the confirmation of a new round in the tournament run
(test_tournament.py) as well, where CALMIRET starts them. MURENTAL never
waits for a key: with nothing to prepare it ends at once.
"""

import glob
import os
import shutil
import time

import idle
import tmux_driver as td


def demo_workdir(into):
    root = os.environ.get("SORVENTI_SOURCE_DIR") or os.path.abspath(
        os.path.join(os.path.dirname(__file__), "..", ".."))
    for f in glob.glob(os.path.join(root, "data", "*.naz")):
        shutil.copy(f, into)


class FirstScreenAndIdleTest(td.E2ETestCase):

    def run_program(self, name, first_text, then=None):
        """Starts `name`, times its first screen, measures its idle wait;
        `then` (keys, text to wait for) leads to a second wait measured as
        well."""
        if not os.path.exists(td.program_path(name)):
            self.skipTest("%s is not built" % name)
        wd = self.make_workdir()
        demo_workdir(wd)
        started = time.monotonic()
        t = self.start(name, wd)
        self.workdir = wd
        idle.assert_first_screen(self, t, first_text, started, name)
        idle.assert_idle(self, t, name + " at its first screen")
        if then:
            keys, text = then
            t.send_key(*keys)
            t.wait_for(text)
            idle.assert_idle(self, t, name + " at " + text)
        return t

    def test_borventa(self):
        # The prompt for the tournament's code: a field waiting for a key.
        t = self.run_program("borventa", "IMMETTERE L'ESTENSIONE DEL TORNEO")
        t.send_key("Esc")
        self.assertEqual(t.wait_exit(), 0)

    def test_calmiret(self):
        # No tournament open: the message waits for a key, then the
        # program menu waits for a choice.
        t = self.run_program(
            "calmiret", "TORNEO NON APERTO o CATEGORIE MANCANTI",
            then=(["Enter"], "* SCELTA PROGRAMMA *"))
        t.send_text("0")
        t.send_key("Enter")
        self.assertEqual(t.wait_exit(), 0)

    def test_fendolis(self):
        # With nothing open the corrections program ends at once; it is
        # watched only when it waits.
        if not os.path.exists(td.program_path("fendolis")):
            self.skipTest("fendolis is not built")
        wd = self.make_workdir()
        demo_workdir(wd)
        started = time.monotonic()
        t = self.start("fendolis", wd)
        status = t.wait_exit(timeout=idle.FIRST_SCREEN_SECONDS + 5)
        self.assertLess(time.monotonic() - started,
                        idle.FIRST_SCREEN_SECONDS + 1,
                        "fendolis took long to end with no tournament open")
        self.assertEqual(status, 0, t.output())

    def check_nothing_paired(self, name):
        t = self.run_program(name, "TORNEO NON APERTO o CATEGORIE MANCANTI")
        t.send_key("Enter")
        t.wait_exit()
        self.assertEqual(self.new_files(self.workdir), [],
                         "%s wrote with nothing to pair" % name)

    def new_files(self, wd):
        """Files the program left beyond the archive (an empty hand-off
        file opened and created empty does not count)."""
        return sorted(f for f in os.listdir(wd) if not f.endswith(".naz")
                      and not (f == "APPOGGIO" and
                               os.path.getsize(os.path.join(wd, f)) == 0))

    def test_grisalve(self):
        self.check_nothing_paired("grisalve")

    def test_pelvitra(self):
        self.check_nothing_paired("pelvitra")

    def test_murental(self):
        if not os.path.exists(td.program_path("murental")):
            self.skipTest("murental is not built")
        wd = self.make_workdir()
        demo_workdir(wd)
        started = time.monotonic()
        t = self.start("murental", wd)
        self.assertEqual(t.wait_exit(), 0, t.output())
        self.assertLess(time.monotonic() - started,
                        idle.FIRST_SCREEN_SECONDS + 1)
        self.assertEqual(self.new_files(wd), [])

    def test_dudozodi(self):
        # The start question, then the main menu.
        t = self.run_program("dudozodi", "MODIFICHE ED INSERIMENTO GIOCATORI",
                             then=(["N"], "Scegli (0 - 8)"))
        t.send_key("Esc")
        self.assertEqual(t.wait_exit(), 0)


if __name__ == "__main__":
    td.main()
