"""The set-up program on a real terminal: a new tournament created from the
keyboard, its data entered, and its files as the other programs read them."""

import os

import tmux_driver as td


def record(path, length, k):
    with open(path, "rb") as f:
        data = f.read()
    return data[(k - 1) * length:k * length]


class NewTournamentTest(td.E2ETestCase):

    def test_new_tournament_from_the_keyboard(self):
        wd = self.make_workdir()
        t = self.start("borventa", wd)
        t.wait_for("IMMETTERE L'ESTENSIONE DEL TORNEO")
        t.send_text("AB1")
        t.send_key("Enter")
        t.wait_for("MENU' di INIZIO")
        t.wait_for("Scegli (0 - 9)")

        # The data menu, then the tournament's data with today's date.
        t.send_text("1")
        t.send_key("Enter")
        t.wait_for("GESTIONE DATI")
        t.send_text("1")
        t.send_key("Enter")
        t.wait_for("IMMETTI NOME del TORNEO")
        t.send_text("COPPA ITALIA")
        t.send_key("Enter")
        t.wait_for("IMMETTI la CITTA'")
        t.send_text("MILANO")
        t.send_key("Enter")
        t.wait_for("IMMETTI la DATA TORNEO")
        t.send_key("Enter")
        t.wait_for("Confermi (S/N)")
        t.send_key("Enter")
        t.wait_gone("Confermi (S/N)")
        t.wait_for("GESTIONE DATI")

        # Out of both menus: the end screen, and the program ends.
        t.send_text("0")
        t.send_key("Enter")
        t.wait_for("MENU' di INIZIO")
        t.send_text("0")
        t.send_key("Enter")
        self.assertEqual(t.wait_exit(), 0)

        names = {n.upper(): n for n in os.listdir(wd)}
        self.assertIn("NOMI.AB1", names)
        self.assertIn("DATI.AB1", names)
        nomi = os.path.join(wd, names["NOMI.AB1"])
        dati = os.path.join(wd, names["DATI.AB1"])
        self.assertEqual(os.path.getsize(nomi), 200 * 80)
        self.assertEqual(record(nomi, 80, 1)[68:80], b"0  " + b" " * 7 + b"\r\n")
        self.assertEqual(record(nomi, 80, 200), b"*" + b" " * 77 + b"\r\n")
        self.assertEqual(os.path.getsize(dati), 12 * 65)
        self.assertEqual(record(dati, 65, 1),
                         b"COPPA ITALIA".ljust(26) + b"MILANO".ljust(26)
                         + b"01011996" + b"00W\r\n")
        self.assertEqual(record(dati, 65, 2),
                         b"-MAES".ljust(26) + b"MAESTRI".ljust(26) + b" " * 8
                         + b"00 \r\n")
        appoggio = os.path.join(wd, names["APPOGGIO"])
        self.assertEqual(record(appoggio, 92, 25)[:90], b".AB1" + b" " * 86)


if __name__ == "__main__":
    td.main()
