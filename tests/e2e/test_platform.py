"""The platform layer on a real terminal, through the console probe."""

import os
import re
import signal

import tmux_driver as td

PROBE = os.environ.get("SORVENTI_PROBE", "")


class ConsoleOnATerminalTest(td.E2ETestCase):

    def start_probe(self, wd, **kw):
        return self.start(PROBE, wd, **kw)

    def test_draws_frame_accents_colours_and_clock(self):
        t = self.start_probe(self.make_workdir(),
                             env={"SORVENTI_NOW": "2001-12-31T23:59:58"})
        screen = t.wait_for("PRONTO")
        rows = screen.split("\n")
        self.assertEqual(rows[0].rstrip(), "╔══════════╗")
        self.assertEqual(rows[1].rstrip(), "║ èéìùàò£° ║")
        self.assertEqual(rows[2].rstrip(), "╚══════════╝")
        self.assertIn("DATA 31/12/2001 23:59:58", screen)
        # The coloured words carry colour escapes of their own.
        coloured = t.screen(escapes=True).split("\n")[3]
        self.assertRegex(coloured, r"\x1b\[[0-9;]*m\s*ROSSO SU BLU")
        self.assertRegex(coloured, r"\x1b\[[0-9;]*m\s*GIALLO")
        self.assertNotEqual(re.findall(r"\x1b\[([0-9;]*)m\s*ROSSO", coloured),
                            re.findall(r"\x1b\[([0-9;]*)m\s*GIALLO", coloured))
        self.assertEqual(rows[24], " " * 78 + "YZ")  # the last cell, unscrolled

    def test_keys_arrive_in_the_old_form(self):
        # Inside tmux and as an xterm: the terminals send Home and End
        # differently.
        for term in ("screen-256color", "xterm-256color"):
            with self.subTest(term=term):
                self.check_keys(self.start_probe(self.make_workdir(),
                                                 term=term))

    def check_keys(self, t):
        t.wait_for("PRONTO")
        cases = [
            (lambda: t.send_text("è"), "138"),
            (lambda: t.send_key("Up"), "0 72"),
            (lambda: t.send_key("Down"), "0 80"),
            (lambda: t.send_key("Left"), "0 75"),
            (lambda: t.send_key("Right"), "0 77"),
            (lambda: t.send_key("Home"), "0 71"),
            (lambda: t.send_key("End"), "0 79"),
            (lambda: t.send_key("F1"), "0 59"),
            (lambda: t.send_key("F10"), "0 68"),
            (lambda: t.send_key("Enter"), "13"),
            (lambda: t.send_key("Backspace"), "8"),
            (lambda: t.send_key("Esc"), "27"),
            (lambda: t.send_text("A"), "65"),
            (lambda: t.send_text("€"), "0 255"),  # no code page 437 form
        ]
        for n, (press, codes) in enumerate(cases, start=1):
            press()
            t.wait_for("TASTO %d: %s." % (n, codes))
        t.send_text("q")
        self.assertEqual(t.wait_exit(), 0)

    def test_waiting_for_a_key_uses_no_processor(self):
        t = self.start_probe(self.make_workdir())
        t.wait_for("PRONTO")
        self.assertLess(t.cpu_over(2.0), 0.2)
        t.send_text("q")
        self.assertEqual(t.wait_exit(), 0)

    def test_printer_goes_to_the_working_directory(self):
        wd = self.make_workdir()
        t = self.start_probe(wd)
        t.wait_for("PRONTO")
        t.send_text("p")
        t.wait_for("TASTO 1: 112.")
        t.send_text("q")
        self.assertEqual(t.wait_exit(), 0)
        with open(os.path.join(wd, "LPT1.PRN"), "rb") as f:
            self.assertEqual(f.read(), b"STAMPA citt\x85\r\n")

    def test_child_takes_the_terminal_and_gives_it_back(self):
        t = self.start_probe(self.make_workdir())
        t.wait_for("LIVELLO 1")
        t.send_text("c")
        t.wait_for("LIVELLO 2")
        t.send_text("x")
        t.wait_for("TASTO 1: 120.")
        t.send_text("q")
        screen = t.wait_for("FIGLIO FINITO 0")
        self.assertIn("LIVELLO 1", screen)
        self.assertIn("TASTO 1: 99.", screen)  # the parent's screen is back
        t.send_text("q")
        self.assertEqual(t.wait_exit(), 0)

    def test_replacement_starts_the_named_program(self):
        t = self.start_probe(self.make_workdir())
        t.wait_for("LIVELLO 1")
        t.send_text("r")
        t.wait_for("LIVELLO 2")
        t.send_text("q")
        self.assertEqual(t.wait_exit(), 0)

    def test_failures_end_with_one_line(self):
        for key, line in (("m", "File non trovato in PROBE"),
                          ("f", "Disco pieno in PROBE")):
            with self.subTest(key=key):
                t = self.start_probe(self.make_workdir())
                t.wait_for("PRONTO")
                t.send_text(key)
                self.assertEqual(t.wait_exit(), 3)
                left = t.output()
                self.assertIn(line, left)
                self.assertNotIn("PRONTO", left)  # the terminal is restored

    def test_screen_survives_a_resized_terminal(self):
        t = self.start_probe(self.make_workdir())
        first = t.wait_for("PRONTO")
        # Below 80x25 one line says so, and another that keys typed
        # meanwhile do not count; the program waits without using the
        # processor.
        t.resize(60, 20)
        small = t.wait_for("Terminale troppo piccolo (60x20): almeno 80x25")
        self.assertIn("I tasti premuti ora non contano", small)
        self.assertNotIn("PRONTO", small)
        t.send_text("a")
        self.assertLess(t.cpu_over(1.0), 0.2)
        self.assertNotIn("TASTO", t.screen())
        t.resize(80, 25)
        t.wait_for("PRONTO")
        # The key typed while it was too small was dropped: the next one is
        # the first the program takes.
        t.send_text("b")
        t.wait_for("TASTO 1: 98.")
        screen = t.wait_for("YZ")  # the last row, drawn again
        # Everything is back once the terminal has its size again.
        def rows(text):
            return [r.rstrip() for r in text.split("\n")[:25]]
        after = rows(screen)
        self.assertEqual(after[9], "TASTO 1: 98.")
        after[9] = ""
        self.assertEqual(after, rows(first))
        # A key that ends the program is not taken while the terminal is
        # too small either, nor later.
        t.resize(80, 24)
        t.wait_for("Terminale troppo piccolo (80x24)")
        t.send_text("q")
        self.assertLess(t.cpu_over(1.0), 0.2)
        self.assertIsNone(t.exit_status())
        t.resize(80, 25)
        t.wait_for("TASTO 1: 98.")
        self.assertIsNone(t.exit_status())
        t.send_text("q")
        self.assertEqual(t.wait_exit(), 0)

    def test_refuses_a_small_terminal(self):
        t = self.start_probe(self.make_workdir(), width=70, height=20)
        self.assertEqual(t.wait_exit(), 3)
        self.assertIn("80 colonne e 25 righe", t.output())

    def test_refuses_a_terminal_it_cannot_draw_on(self):
        # A terminal without cursor addressing, or one unknown: BORVENTA
        # ends at once with the reason and writes no file.
        for term, reason in (
                ("dumb", "Il terminale non sa posizionare il cursore"),
                ("sorventi-unknown", "Terminale sconosciuto")):
            with self.subTest(term=term):
                wd = self.make_workdir()
                t = self.start("borventa", wd, term=term)
                self.assertEqual(t.wait_exit(), 3)
                self.assertIn(reason, t.output())
                self.assertEqual(os.listdir(wd), [])

    def test_ending_signals_give_the_terminal_back(self):
        # The probe runs under a shell that records, after it, its exit
        # status and the terminal's modes.
        for name, number in (("HUP", 1), ("QUIT", 3), ("TERM", 15)):
            with self.subTest(signal=name):
                wd = self.make_workdir()
                t = self.start("/bin/sh", wd, argv=[
                    "-c", '"$1"; echo $? > status.txt; stty -a > stty.txt',
                    "sh", PROBE])
                t.wait_for("PRONTO")
                probe = t.child_pid()
                os.kill(probe, getattr(signal, "SIG" + name))
                self.assertEqual(t.wait_exit(), 0)
                with open(os.path.join(wd, "status.txt")) as f:
                    self.assertEqual(int(f.read()), 128 + number)
                with open(os.path.join(wd, "stty.txt")) as f:
                    modes = f.read().split()
                for mode in ("icanon", "echo", "icrnl", "opost"):
                    self.assertIn(mode, modes)
                self.assertNotIn("PRONTO", t.output())  # full screen left


if __name__ == "__main__":
    td.main()
