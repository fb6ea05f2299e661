"""The guide's first tournament, key by key as README.md tells it.

A new arbiter in a working directory holding the sample archive: BORVENTA
takes the tournament's data, the nine NAZIONALI of the sample by card number
(Enter at "SCEGLI" takes the proposed 1), ends the entry with Esc three
times, takes the officials without a question, and builds the NAZIONALI
category tournament (Swiss, 3 rounds, entry order). CALMIRET refuses the
results before the round sheet was shown, takes each result as the called
player's points (2, 1, 0), closes every round, and three Enters from the
group's menu end it. Then no two players met twice and every player's
points are those of his boards.
"""

import glob
import os

import test_tournament as road
import tmux_driver as td
import tournament_records as tr

CODE = ".GU1"
CARDS = ["591", "1376", "2789", "3574", "4987", "6400", "7185", "8598",
         "9383"]   # the sample archive's NAZIONALI
ROUNDS = 3


class GuideTest(td.E2ETestCase):

    def setUp(self):
        super().setUp()
        for name in ("borventa", "calmiret", "grisalve"):
            if not os.path.exists(td.program_path(name)):
                self.skipTest("%s is not built: the guide's road needs it"
                              % name)
        data = os.path.join(road.source_root(), "data")
        self.wd = self.make_workdir(glob.glob(os.path.join(data, "dm*.naz")) +
                                    glob.glob(os.path.join(data, "dm*.db")))
        self.env = {"SORVENTI_NOW": "1996-05-04T09:00:00"}

    def set_up(self, a):
        a.answer("IMMETTERE L'ESTENSIONE DEL TORNEO", CODE[1:])
        a.tournament_data("OPEN DI PRIMAVERA", "VALLEROSSA")
        a.menu("Lavoro : GESTIONE DATI", 2)
        for k, card in enumerate(CARDS, start=1):
            a.see("GIOCAT.DA INSERIRE N°%3d" % k)
            a.answer("SCEGLI [ 0 - 1 - 2 -]")         # 1 proposed: by card
            a.answer("NUMERO DI TESSERA : ", card)
            a.answer("* S * N * A *", "S", enter=False)
        a.see("GIOCAT.DA INSERIRE N°%3d" % (len(CARDS) + 1))
        # Esc at the choice, at the card number, in the typed form.
        a.see("SCEGLI [ 0 - 1 - 2 -]")
        a.key("Esc")
        a.see("NUMERO DI TESSERA : ")
        a.key("Esc")
        a.see("COGNOME DEL GIOCATORE :")
        a.key("Esc")
        a.see("Lavoro : GESTIONE DATI")
        a.answer("Scegli (0 - 9)")                     # Enter alone: back
        # The officials: typed lines, saved without a question.
        a.menu("1 - GESTIONE DATI", 8)
        a.answer("DESIDERI INSERIRE TUTTO", "S", enter=False)
        a.answer("LOCALITA' TORNEO (massimo 15 car.)", "VALLEROSSA")
        a.answer("N°GARA", "7")
        a.answer("DIRETTORE DI GARA", "Bianchi Aldò")
        a.answer("ARBITRO")                            # none: the form ends
        a.see("1 - GESTIONE DATI")
        with open(tr.find(self.wd, "ARBITRI" + CODE), "rb") as f:
            self.assertEqual(f.read(), "VALLEROSSA,7,Bianchi Aldò,,,,\r\n"
                             .encode("cp437"))
        # The NAZIONALI category tournament, every other category passed.
        a.menu("1 - GESTIONE DATI", 2)
        a.menu("ORDINAMENTO  CATEGORIE", 2)
        a.answer("Formazione TORNEI COMPOSTI", "N", enter=False)
        a.answer("Confermi (S/N) [ESC] = USCITA")
        # Each question names its category after the text (the panel of
        # category counters beside it names them all).
        question = "DESIDERI ELABORARE LA CATEGORIA  "
        a.answer(question + "MAESTRI", "N")
        a.answer(question + "CANDIDATI", "N")
        a.answer(question + "NAZIONALI", "S")
        a.answer("VUOI SORTEGGIO AUTOMATICO della CATEGORIA", "N",
                 enter=False)
        a.answer("IMMETTERE QUANTI TURNI", str(ROUNDS))
        a.answer("SCELTA SISTEMA", "S", enter=False)
        a.answer(question + "REGIONALI", "M")          # back to the menu
        a.menu("ORDINAMENTO  CATEGORIE", 0)
        self.assertEqual(tr.data_record(self.wd, CODE, 4)[:10], "TNAZI  91S")

    def play_round(self, a, group, rnd):
        a.menu("1 - STAMPA TURNO", 1)
        a.answer("[V]ideo - [S]tampante", "V", enter=False)
        a.see("TURNO : N°%2d DI" % rnd)
        a.type("x")
        a.menu("1 - STAMPA TURNO", 2)
        for b, (white, black, res) in enumerate(group.round_boards(rnd)):
            if res != "-":
                continue                               # the bye
            points = "201"[(b + rnd) % 3]
            a.answer("DIGITARE CODICE GIOCATORE (0=ESCE):", str(white))
            a.answer("Confermi ? (Ss/nN)", "S", enter=False)
            a.answer("IMMETTERE IL RISULTATO", points)
            a.answer("Confermi ? (Ss/nN)", "S", enter=False)
            a.gone("GIOC.:%3d%3d" % (white, black))
        a.menu("1 - STAMPA TURNO", 5)
        if rnd < ROUNDS:
            a.answer("Confermi ? (Ss/nN)", "S", enter=False)
        else:
            a.answer("VUOI IL CALCOLO ELOTARVEN ?", "N", enter=False)
            a.answer("VUOI LE OPERAZIONI DI CHIUSURA IN AUTOMATICO", "N",
                     enter=False)
        a.see("TUR.N° %d " % min(rnd + 1, ROUNDS))

    def test_first_tournament_as_the_guide_tells_it(self):
        a = road.Arbiter(self.start("borventa", self.wd, env=self.env))
        self.set_up(a)
        a.menu("1 - GESTIONE DATI", 4)
        a.menu("Scelte :", 3)
        group = tr.Group(self.wd, "TNAZI", CODE, len(CARDS))
        # Results only once the round sheet was shown.
        a.menu("1 - STAMPA TURNO", 2)
        a.see("* NON e'stata eseguita la STAMPA TURNO!! *")
        a.type("x")
        a.gone("STAMPA TURNO!!")
        for rnd in range(1, ROUNDS + 1):
            self.play_round(a, group, rnd)
        # Enter alone: back to the groups, the program menu, the end.
        a.answer("Scegli ( 0 - 11)")
        a.see("Scelte :")
        a.answer("Scegli ( 0 - 11)")
        a.see("* SCELTA PROGRAMMA *")
        a.answer("Scegli ( 0 - 4)")
        self.assertEqual(a.t.wait_exit(), 0)

        met = set()
        for rnd in range(1, ROUNDS + 1):
            for white, black, res in group.round_boards(rnd):
                pair = frozenset((white, black))
                self.assertNotIn(pair, met, "round %d" % rnd)
                met.add(pair)
                self.assertIn(res, "1X2", "round %d" % rnd)
        for p in range(1, group.n + 1):
            total = sum(tr.number(group.slot(p, rnd)[2])
                        for rnd in range(1, ROUNDS + 1))
            self.assertEqual(group.summary(p)[2:5], "%d%02d" % (ROUNDS, total),
                             "player %d" % p)


if __name__ == "__main__":
    td.main()
