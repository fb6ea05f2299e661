"""A whole tournament in a real terminal, as the arbiter runs it.

The README's first command (tools/demo.sh, run on a copy of the tree with
the test's build) prepares the demo working directory with the sample
archive and starts BORVENTA there. BORVENTA creates a tournament, takes its
data and officials, takes sixteen players from the archive by card and by
surname and one typed by hand, builds a Swiss category tournament (MAESTRI,
7 players), an all-play-all one (CANDIDATI, 4 players) and a mixed rating
group (1^SERIE, 5 players), and hands over to CALMIRET. CALMIRET prints or
shows every round sheet, takes every result board by board (one mended
after a slip, one round closed too early and refused), closes every round
(GRISALVE, PELVITRA, MURENTAL and the all-play-all schedule making the next
ones), is left and started again in the middle of the Swiss group, and at
the end of each group runs the ratings and the closing prints; the
crosstable is shown from the prints menu. Back in BORVENTA the new ratings
go into the archive; FENDOLIS, when built, is started from the data menu
and left; the tournament is closed.

Then the files are checked as an arbiter would: every result entered is on
its board and in both players' slots, no two players of the Swiss group met
twice, the all-play-all group met every pair once, every mixed player
rested once, the standings and the other prints are in LPT1.PRN and the new
ratings in "dmgioc.naz".

SORVENTI_E2E_TRANSCRIPT=file writes every screen waited for into the file;
SORVENTI_E2E_KEEP=dir keeps the working directory as the run left it.
"""

import glob
import os
import re
import shutil
import time

import idle
import tmux_driver as td
import tournament_records as tr

CODE = ".E2E"

# The players, in the order they are entered: (how, what, surname, name).
# "card": the card number typed; "surname": the letters typed and how many
# records are passed over before the one taken; "hand": the form's fields
# typed in full (surname, name, club, card, rating, category code).
SWISS = [
    ("card", "120", "ALBERANI", "GIULIO"),
    ("card", "1533", "MARCHETTONI", "FILIPPO"),
    ("surname", ("ROSSAND", 0), "ROSSANDRI", "LUIGI"),
    ("card", "5144", "VALDORINI", "ERNESTO"),
    ("card", "3731", "BRUSCHETTI", "ANSELMO"),
    ("hand", ("FORNASARI", "LEO", "DAMA CLUB PROVA", "", "2200", "1"),
     "FORNASARI", "LEO"),
    ("card", "8755", "CORSELLINI", "PAOLO"),
]
ALL_PLAY_ALL = [
    ("card", "5772", "ZANFORLI", "OTTAVIO"),
    ("surname", ("PELLEG", 0), "PELLEGRAVI", "SILVIO"),
    ("card", "2161", "TOSCANELLI", "RENATO"),
    ("surname", ("MARCOL", 0), "MARCOLINI", "DARIO"),
]
# Players without a category: the five lowest ratings, the 1^SERIE group.
MIXED = [
    ("card", "5929", "TESTAROLI", "GIORGIO"),
    ("surname", ("ROSSAND", 2), "ROSSANDRINI", "GIANNI"),
    ("card", "8127", "MAZZOLARI", "ERMES"),
    ("surname", ("COLOMB", 0), "COLOMBARINI", "ELIA"),
    ("surname", ("BASSAN", 0), "BASSANELLI", "OSVALDO"),
]
PLAYERS = SWISS + ALL_PLAY_ALL + MIXED

ROUNDS = 3   # every group plays three rounds


def source_root():
    return os.environ.get("SORVENTI_SOURCE_DIR") or os.path.abspath(
        os.path.join(os.path.dirname(__file__), "..", ".."))


def build_root():
    return os.environ.get("SORVENTI_BUILD_DIR") or os.path.dirname(
        td.bin_dir())


def demo_command_tree(into):
    """A copy of the clone as far as the README's first command needs it:
    tools/demo.sh and the data directory. The command, run there with the
    test's build, prepares `into`/demo and starts BORVENTA in it."""
    os.makedirs(os.path.join(into, "tools"))
    shutil.copy2(os.path.join(source_root(), "tools", "demo.sh"),
                 os.path.join(into, "tools", "demo.sh"))
    os.symlink(os.path.join(source_root(), "data"), os.path.join(into, "data"))
    return os.path.join(into, "tools", "demo.sh")


class Arbiter:
    """Keys in, screens out: every step waits for what the screen shows."""

    def __init__(self, term, timeout=30):
        self.t = term
        self.timeout = timeout

    def see(self, text, timeout=None):
        shown = self.t.wait_for(text, timeout or self.timeout)
        transcript = os.environ.get("SORVENTI_E2E_TRANSCRIPT")
        if transcript and text:
            # Every screen waited for, for a reader who follows the run.
            with open(transcript, "a") as f:
                f.write("--- %r\n%s\n" % (text, shown))
        return shown

    def gone(self, text):
        return self.t.wait_gone(text, self.timeout)

    def type(self, text):
        self.t.send_text(text)

    def key(self, *names):
        self.t.send_key(*names)

    def answer(self, prompt, text="", enter=True):
        """Waits for `prompt`, types `text` and (by default) Enter."""
        self.see(prompt)
        if text:
            self.type(text)
        if enter:
            self.key("Enter")

    def menu(self, title, choice, prompt="Scegli ("):
        """Waits for a menu (its title and its choice field) and chooses."""
        shown = self.see(title)
        if prompt not in shown:
            self.see(prompt)
        self.type(str(choice))
        self.key("Enter")

    def row(self, r):
        return self.t.rows()[r - 1]

    def tournament_data(self, name, town):
        """From BORVENTA's main menu: the tournament's name and town, the
        date proposed, confirmed; back at the data menu."""
        self.menu("1 - GESTIONE DATI", 1)
        self.menu("Lavoro : GESTIONE DATI", 1)
        self.answer("IMMETTI NOME del TORNEO", name)
        self.answer("IMMETTI la CITTA'", town)
        self.answer("IMMETTI la DATA TORNEO")         # today's date proposed
        self.answer("Confermi (S/N)")
        self.gone("Confermi (S/N)")


class TournamentTest(td.E2ETestCase):

    def setUp(self):
        super().setUp()
        for name in ("borventa", "calmiret", "grisalve", "pelvitra",
                     "murental"):
            if not os.path.exists(td.program_path(name)):
                self.skipTest("%s is not built: the road needs it" % name)
        if not os.path.exists(os.path.join(build_root(), "CMakeCache.txt")):
            self.skipTest("no build directory for the demo command")
        self.root = self.make_workdir()
        self.demo_command = demo_command_tree(self.root)
        self.wd = os.path.join(self.root, "demo")
        # No printer named: the printed pages go to LPT1.PRN in the
        # working directory.
        self.printer = os.path.join(self.wd, "LPT1.PRN")
        self.env = {"SORVENTI_NOW": "1996-03-09T15:30:00",
                    "SORVENTI_BUILD_DIR": build_root()}
        self.archive_before = tr.archive(os.path.join(source_root(), "data"))
        self.sheets_printed = 0

    # -- BORVENTA ---------------------------------------------------------
    def enter_player(self, a, k, how, what):
        a.see("GIOCAT.DA INSERIRE N°%3d" % k)
        a.see("SCEGLI [ 0 - 1 - 2 -]")
        if how == "card":
            a.type("1")
            a.key("Enter")
            a.answer("NUMERO DI TESSERA : ", what)
            a.see("* S * N * A *")
            a.type("S")
        elif how == "surname":
            letters, passed = what
            a.type("2")
            a.key("Enter")
            a.answer("Cognome del giocatore__:", letters)
            for _ in range(passed):
                a.see("[S] CONFERMA [N] SCORRE")
                a.key("Enter")
            a.see("[S] CONFERMA [N] SCORRE")
            a.type("S")
            a.key("Enter")
            a.see("* S * N * A *")
            a.type("S")
        else:
            surname, name, club, card, rating, category = what
            a.type("0")
            a.key("Enter")
            a.answer("COGNOME DEL GIOCATORE :", surname)
            a.answer("NOME DEL GIOCATORE    :", name)
            a.answer("PROVENIENZA           :", club)
            a.answer("NUMERO DI TESSERA     :", card)
            a.answer("PUNTEGGIO ELO TARVEN  :", rating)
            a.answer("CODICE CATEGORIA      :", category)
            a.answer("CATEGORIA             :")        # the short code proposed
            a.answer("N° GIOCATORE IMMESSO  :")        # the entry number proposed
            a.answer("Confermi (S/N)")
        a.see("GIOCAT.DA INSERIRE N°%3d" % (k + 1))

    def set_up_tournament(self, a):
        a.answer("IMMETTERE L'ESTENSIONE DEL TORNEO", CODE[1:])
        a.tournament_data("TROFEO DI PRIMAVERA", "VALLEROSSA")
        # The players.
        a.menu("Lavoro : GESTIONE DATI", 2)
        for k, (how, what, _, _) in enumerate(PLAYERS, start=1):
            self.enter_player(a, k, how, what)
        a.see("SCEGLI [ 0 - 1 - 2 -]")
        a.type("0")
        a.key("Enter")
        a.see("COGNOME DEL GIOCATORE :")
        a.key("Esc")                                   # ends player entry
        a.menu("Lavoro : GESTIONE DATI", 0)
        # The officials.
        a.menu("1 - GESTIONE DATI", 8)
        a.answer("DESIDERI INSERIRE TUTTO", enter=False)
        a.see("(Ss/nN)")
        a.type("S")
        a.answer("LOCALITA' TORNEO (massimo 15 car.)", "VALLEROSSA")
        a.answer("N°GARA", "42")
        a.answer("DIRETTORE DI GARA", "BIANCHI ALDO")
        for name in ("ROSSI UGO", "VERDI ANNA", "NERI PIO", "NEGRI LIA"):
            a.see("ARBITRO")
            a.type(name)
            a.see(name)
            a.key("Enter")
        a.see("1 - GESTIONE DATI")
        self.check_entries()
        self.assertEqual(tr.data_record(self.wd, CODE, 1),
                         "TROFEO DI PRIMAVERA".ljust(26) + "VALLEROSSA".ljust(26)
                         + "09031996" + "00W\r\n")
        with open(tr.find(self.wd, "ARBITRI" + CODE), "rb") as f:
            self.assertEqual(
                f.read(), b"VALLEROSSA,42,BIANCHI ALDO,ROSSI UGO,VERDI ANNA,"
                b"NERI PIO,NEGRI LIA\r\n")

    def check_entries(self):
        """The players' entries: the archive's data for those taken from it,
        the typed data for the other, numbered in entry order."""
        entries = tr.entry_records(self.wd, CODE)
        self.assertEqual(entries[0][68:71], "%3d" % len(PLAYERS))
        by_name = {(r[0:14].rstrip(), r[14:28].rstrip()): r
                   for r in self.archive_before.values()}
        for k, (how, what, surname, name) in enumerate(PLAYERS, start=1):
            e = entries[k - 1]
            where = "entry %d: %r" % (k, e)
            self.assertEqual((e[0:13].rstrip(), e[13:26].rstrip()),
                             (surname, name), where)
            self.assertEqual(e[65:68], "%3d" % k, where)
            if how == "hand":
                _, _, club, card, rating, category = what
                expected = (club, tr.number(card), rating, category, "MAES")
            else:
                a = by_name[(surname, name)]
                expected = (a[28:53].rstrip(), tr.number(a[55:59]),
                            a[60:64], a[64], a[65:69])
            self.assertEqual((e[26:51].rstrip(), tr.number(e[51:56]),
                              e[56:60], e[60], e[61:65]), expected, where)
            self.assertEqual(e[78:80], "\r\n", where)

    def build_group(self, a, name, system, double=None,
                    rounds_proposed=False):
        """The questions of one group: its rounds and its system."""
        a.see("IMMETTERE QUANTI TURNI")
        if not rounds_proposed:
            a.type(str(ROUNDS))
        a.key("Enter")
        if double is not None:
            a.answer("DOPPIO TURNO CON SISTEMA ITALIANO ?", double)
        a.see("SCELTA SISTEMA")
        a.type(system)

    def build_category_tournaments(self, a):
        a.menu("1 - GESTIONE DATI", 2)
        a.menu("ORDINAMENTO  CATEGORIE", 1)
        a.menu("ORDINAMENTO  CATEGORIE", 2)
        # A yes/no question and, below, a typed line: both wait for the
        # arbiter without using the processor.
        a.see("Formazione TORNEI COMPOSTI")
        idle.assert_idle(self, a.t, "borventa at a yes/no question")
        a.type("N")
        a.answer("Confermi (S/N) [ESC] = USCITA")
        # MAESTRI: the Swiss group, in entry order.
        a.see("DESIDERI ELABORARE LA CATEGORIA")
        a.see("MAESTRI")
        idle.assert_idle(self, a.t, "borventa at a typed-line question")
        a.type("S")
        a.key("Enter")
        a.answer("VUOI SORTEGGIO AUTOMATICO della CATEGORIA", "N",
                 enter=False)
        self.build_group(a, "MAESTRI", "S")
        # CANDIDATI: the all-play-all group, single round.
        a.see("DESIDERI ELABORARE LA CATEGORIA")
        a.see("CANDIDATI")
        a.type("S")
        a.key("Enter")
        a.answer("VUOI SORTEGGIO AUTOMATICO della CATEGORIA", "N",
                 enter=False)
        self.build_group(a, "CANDIDATI", "I", double="")
        # Nothing else: back to the menu.
        a.see("NAZIONALI")
        a.answer("DESIDERI ELABORARE LA CATEGORIA", "M")
        a.menu("ORDINAMENTO  CATEGORIE", 0)
        a.see("1 - GESTIONE DATI")
        self.assertEqual(tr.data_record(self.wd, CODE, 2)[:10], "TMAES  71S")
        self.assertEqual(tr.data_record(self.wd, CODE, 2)[60:62], "31")
        self.assertEqual(tr.data_record(self.wd, CODE, 3)[:10], "TCAND  40I")
        self.assertEqual(tr.data_record(self.wd, CODE, 3)[60:62], "31")

    def build_rating_groups(self, a):
        """All rated players by rating: ASSOLUTO takes the eleven strongest
        (the players of the two category tournaments) and is not built;
        1^SERIE takes the five others and becomes the mixed group."""
        a.menu("1 - GESTIONE DATI", 3)
        a.menu("1 - ORDINAMENTO  GRUPPI ELO", 1)
        a.menu("1 - ORDINAMENTO  GRUPPI ELO", 2)
        a.see("QUANTI TURNI")
        a.type(str(ROUNDS))
        sizes = [11, 5, 0, 0, 0, 0]
        labels = ["<ASSOLUTO>", "<1 SERIE>", "<2 SERIE>", "<3 SERIE>",
                  "<4 SERIE>", "<5 SERIE>"]
        for size, label in zip(sizes, labels):
            a.see(label)
            a.type("%02d" % size)         # the field is two digits wide
            a.key("Enter")
        a.answer("VUOI TORNARE AL MENU ? S/N", "N", enter=False)
        a.answer("SONO GIUSTI I GIOCATORI INSERITI S/N ?", "S", enter=False)
        a.answer("VUOI STAMPARE GIOCATORI CON ELO UGUALE ?:", "N")
        for slot, name in enumerate(["ASSOLUTO", "1^SERIE", "2^SERIE",
                                     "3^SERIE", "4^SERIE", "5^SERIE"],
                                    start=6):
            a.see("GRUPPO " + name)
            # The arbiter's answers come in either case.
            a.answer("Vuoi SORTEGGIO Automatico", "n" if slot % 2 else "N",
                     enter=False)
            if slot == 6:
                a.answer("DESIDERI REGISTRARE IL TURNO S/N", "N",
                         enter=False)
            elif slot == 7:
                a.answer("DESIDERI REGISTRARE IL TURNO S/N", "S",
                         enter=False)
                self.build_group(a, name, "M", rounds_proposed=True)
        # The composition ends with the program starting again.
        a.answer("IMMETTERE L'ESTENSIONE DEL TORNEO")
        a.see("1 - GESTIONE DATI")
        self.assertEqual(tr.data_record(self.wd, CODE, 7)[0], "-")
        self.assertEqual(tr.data_record(self.wd, CODE, 8)[:10], "T1SER  51M")
        self.assertEqual(tr.data_record(self.wd, CODE, 8)[60:62], "31")

    # -- CALMIRET ---------------------------------------------------------
    def print_round_sheet(self, a, group=None, rnd=None, label=None,
                          video=False):
        """The round sheet on the printer, or on the screen where its lines
        are checked against the round's boards."""
        a.menu("1 - STAMPA TURNO", 1)
        if not video:
            self.sheets_printed += 1
            a.answer("[V]ideo - [S]tampante", "s" if rnd == ROUNDS else "S",
                     enter=False)
            a.answer("STAMPA COMPATTA S/N", "n" if rnd == ROUNDS else "N",
                     enter=False)
            a.answer("Posizionare il foglio e premere un tasto", "x",
                     enter=False)
            a.see("1 - STAMPA TURNO")
            return
        a.answer("[V]ideo - [S]tampante", "v", enter=False)
        boards = group.round_boards(rnd)
        played = [wb for wb in boards if wb[2] != "="]
        rests = len(played) < len(boards)
        a.see("LISTA GIOCATORI DEL GRUPPO MISTO" if rests else
              "TURNO : N°%2d DI" % rnd)
        rows = a.t.rows()
        screen = "%s round %d sheet:\n%s" % (label, rnd, "\n".join(rows))
        players = group.players()
        entries = tr.entry_records(self.wd, CODE)

        def surname(p):
            if p > group.n:
                return "R I P O S A"
            return entries[tr.number(players[p][0:3]) - 1][0:12].rstrip()

        for k, (white, black, _) in enumerate(played, start=1):
            line = rows[1 + k]
            self.assertEqual(line[0:2], "%2d" % k, screen)
            self.assertEqual((tr.number(line[4:7]), tr.number(line[44:47])),
                             (white, black), screen)
            self.assertEqual(line[8:31].split()[0], surname(white).split()[0],
                             screen)
            self.assertTrue(line[48:71].startswith(surname(black)), screen)
        if rests:
            # Then every player of the group, resting or not.
            listed = [r for r in rows if "LISTA GIOCATORI" in r]
            self.assertEqual(len(listed), 1, screen)
            start = rows.index(listed[0]) + 1
            for p in range(1, group.n + 1):
                self.assertIn(surname(p), rows[start + p - 1], screen)
        a.type("x")
        a.see("1 - STAMPA TURNO")

    @staticmethod
    def missing_line(group, boards):
        open_boards = [(w, b) for (w, b, res) in boards if res == "-"]
        if not open_boards:
            return "Tutti i risultati SONO ASSEGNATI !!"
        return "GIOC.:" + "".join("%3d%3d\u25a0" % wb for wb in open_boards)

    def enter_results(self, a, group, rnd, label, correct_first=False,
                      stop_after=None):
        """Every open board of the round: white wins, draws and loses in
        turn; white is called on odd boards, black on even ones. With
        `correct_first` the first board is entered wrong, then called again
        and changed, as an arbiter mends a slip. With `stop_after` the
        entry is left (0) after that many results. Returns {board: result}."""
        boards = group.round_boards(rnd)
        entered = {}
        a.menu("1 - STAMPA TURNO", 2)
        first = True
        for b, (white, black, res) in enumerate(boards, start=1):
            if res != "-":
                continue
            if stop_after is not None and len(entered) == stop_after:
                a.see(self.missing_line(group, boards))
                a.answer("DIGITARE CODICE GIOCATORE (0=ESCE):", "0")
                break
            where = "%s round %d board %d: %r" % (label, rnd, b, boards)
            self.assertLessEqual(white, group.n, where)
            self.assertLessEqual(black, group.n, where)
            white_points = "201"[(rnd + b) % 3]
            result = {"2": "1", "1": "X", "0": "2"}[white_points]
            if b % 2:
                caller, points = white, white_points
            else:
                caller, points = black, str(2 - int(white_points))
            a.see(self.missing_line(group, boards))
            if correct_first and first:
                slip = "1" if points != "1" else "2"
                self.call_player(a, caller, slip)
                a.see("DIGITARE CODICE GIOCATORE (0=ESCE):")
                a.type(str(caller))
                a.key("Enter")
                a.answer("Confermi ? (Ss/nN)", "S", enter=False)
                a.see("RISULTATO GIA' ASSEGNATO !!")
                a.type("x")                     # the error line waits
                a.answer("VUOI DUDOZODIRE IL RISULTATO DEL GIOCATORE N°",
                         "S", enter=False)
                # The same player is called again at once.
                a.answer("Confermi ? (Ss/nN)", "S", enter=False)
                a.answer("IMMETTERE IL RISULTATO", points)
                a.answer("Confermi ? (Ss/nN)", "S", enter=False)
            else:
                self.call_player(a, caller, points)
            first = False
            boards[b - 1] = (white, black, result)
            entered[b] = result
        # The last result ends the entry by itself.
        a.see("1 - STAMPA TURNO")
        on_file = group.round_boards(rnd)
        for b, result in entered.items():
            self.assertEqual(on_file[b - 1][2], result,
                             "%s round %d board %d" % (label, rnd, b))
        counted = sum(1 for wb in on_file if wb[2] != "-")
        self.assertEqual(group.round_header(rnd)[3:6], "%3d" % counted,
                         "%s round %d: results counter" % (label, rnd))
        return entered

    def call_player(self, a, player, points):
        """The player's id, his board confirmed, his points confirmed."""
        a.answer("DIGITARE CODICE GIOCATORE (0=ESCE):", str(player))
        a.answer("Confermi ? (Ss/nN)", "S", enter=False)
        a.answer("IMMETTERE IL RISULTATO", points)
        a.answer("Confermi ? (Ss/nN)", "S", enter=False)

    def close_tournament_of_group(self, a, group, watch_idle=False):
        """The last round closed: the ratings on the printer, then the
        closing prints."""
        a.see("TORNEO CONCLUSO !!")
        a.answer("VUOI IL CALCOLO ELOTARVEN ?", "S", enter=False)
        a.answer("VUOI L'ELOTARVEN", "n")                 # national bands
        a.answer("[V]ideo - [S]tampante", "S", enter=False)
        a.answer("STAMPA COMPATTA S/N", "N", enter=False)
        # While printing, each player's line stands on row 2; the run ends
        # waiting for a key.
        self.wait_until(a, lambda: a.row(2).startswith("%2d " % group.n),
                        "the rating line of the last player on row 2")
        if watch_idle:
            idle.assert_idle(self, a.t, "calmiret waiting for a key")
        a.type("x")
        a.answer("VUOI LE OPERAZIONI DI CHIUSURA IN AUTOMATICO", "S",
                 enter=False)
        # The questions of the closing prints, until the main menu is back.
        answers = {"RISULTATI PARI ?": "N", "GLI ARBITRI ?  S/N": "S"}
        while True:
            shown = a.see("")
            if "1 - STAMPA TURNO" in shown and "Scegli ( 0 - 11)" in shown:
                break
            for question, key in answers.items():
                if question in shown:
                    # Each question alone on its row.
                    row = next(r for r in shown.split("\n") if question in r)
                    self.assertLessEqual(row.count("VUOI"), 1, row)
                    a.type(key)
                    a.gone(question)
                    break
            else:
                time.sleep(0.1)

    def wait_until(self, a, condition, what, timeout=30):
        deadline = time.monotonic() + timeout
        while not condition():
            if time.monotonic() > deadline:
                self.fail("%s: not seen in %ss:\n%s"
                          % (what, timeout, a.t.screen()))
            time.sleep(0.1)

    def check_crosstable_on_screen(self, a, group, label):
        """The crosstable of the prints menu: for every player and round the
        opponent and the colour, as the files hold them."""
        a.menu("1 - STAMPA TURNO", 6)
        a.answer("FAI UNA SCELTA", "T", enter=False)
        a.answer("[V]ideo - [S]tampante", "V", enter=False)
        a.see("T U R N I  P R O G R E S S I V I")
        rows = a.t.rows()
        for p in range(1, group.n + 1):
            line = rows[1 + p]
            cells = " "
            for rnd in range(1, ROUNDS + 1):
                opponent, colour, _ = group.slot(p, rnd)
                cells += opponent[-2:] + (" " if colour == "N"
                                          else "\u25a0") + " "
            self.assertEqual(line[41:43], "%2d" % p, "%s crosstable:\n%s"
                             % (label, "\n".join(rows)))
            self.assertEqual(line[43:43 + len(cells)], cells,
                             "%s crosstable, player %d:\n%s"
                             % (label, p, "\n".join(rows)))
        a.type("x")
        a.see("1 - STAMPA TURNO")

    def play_group(self, a, item, prefix, n, system, label):
        """One group from its choice in the group menu to its last round
        closed, back at the group menu. Returns the group's files and
        {(round, board): result} of the results entered."""
        if item == 1:
            # A wrong key first: the message, a key, and the menu goes on.
            a.see("Scelte :")
            a.see("Scegli ( 0 - 11)")
            a.type("X")
            a.see("ERRORE : Ammessi solo numeri !!")
            a.type("z")
            a.gone("ERRORE : Ammessi solo numeri !!")
        a.menu("Scelte :", item)
        # Four players of the all-play-all group over three rounds: one whole
        # round robin, copied without the double-round question.
        group = tr.Group(self.wd, prefix, CODE, n)
        results = {}
        for rnd in range(1, ROUNDS + 1):
            a.see("TUR.N° %d " % rnd)
            video = (system, rnd) in (("I", 2), ("M", 1))
            self.print_round_sheet(a, group, rnd, label, video=video)
            if (system, rnd) == ("M", 2):
                # One result, out of the entry, an attempt to close the
                # round: refused until the other result is in.
                results.update({(rnd, b): res for b, res in self.enter_results(
                    a, group, rnd, label, stop_after=1).items()})
                a.menu("1 - STAMPA TURNO", 5)
                a.see("COMPLETARE INSERIMENTO RISULTATI TURNO: %d" % rnd)
                a.type("x")
                a.gone("COMPLETARE INSERIMENTO RISULTATI TURNO")
            correct = (system, rnd) == ("S", 2)
            for b, res in self.enter_results(a, group, rnd, label,
                                             correct_first=correct).items():
                results[(rnd, b)] = res
            if (system, rnd) == ("S", 2):
                # The arbiter leaves the round program with the results in
                # and comes back to close the round.
                a.menu("1 - STAMPA TURNO", 10)
                a.menu("* SCELTA PROGRAMMA *", 0)
                self.assertEqual(a.t.wait_exit(), 0)
                a.t = self.start("calmiret", self.wd, env=self.env)
                a.menu("Scelte :", item)
                a.see("TUR.N° %d " % rnd)
            a.menu("1 - STAMPA TURNO", 5)
            closed = time.monotonic()
            if rnd == 1 and system in "SM":
                # The pairing program's screen comes at once, and it waits
                # for the confirmation without using the processor.
                name = "grisalve" if system == "S" else "pelvitra"
                idle.assert_first_screen(self, a.t, "Confermi ? (Ss/nN)",
                                         closed, name)
                idle.assert_idle(self, a.t, name + " at its confirmation",
                                 pid=idle.child_named(a.t.pid, name),
                                 also={"calmiret waiting for " + name: None})
            if rnd < ROUNDS:
                if system == "I":
                    # The next round of the schedule is shown first.
                    a.answer("TURNO : N° %d DI" % (rnd + 1), "x", enter=False)
                a.answer("Confermi ? (Ss/nN)", "s" if rnd == 2 else "S",
                         enter=False)
                a.see("1 - STAMPA TURNO")
        self.close_tournament_of_group(a, group, watch_idle=item == 1)
        self.check_crosstable_on_screen(a, group, label)
        a.menu("1 - STAMPA TURNO", 11)
        a.see("Scelte :")
        return group, results

    # -- back in BORVENTA ---------------------------------------------------
    def return_ratings_and_close(self, a):
        a.menu("Scelte :", 0)
        a.menu("* SCELTA PROGRAMMA *", 2)
        a.answer("IMMETTERE L'ESTENSIONE DEL TORNEO")     # the code proposed
        a.menu("1 - GESTIONE DATI", 7)
        # Asked first; then how many ratings went into the archive.
        a.answer("GLI ELO", "S", enter=False)
        a.see("ELO REGISTRATI IN dmgioc.naz:")
        a.type(" ")
        if os.path.exists(td.program_path("fendolis")):
            # The corrections program from the data menu: its first screen
            # comes at once and waits without using the processor; the
            # arbiter leaves it and starts BORVENTA again to close.
            a.menu("1 - GESTIONE DATI", 1)
            a.menu("Lavoro : GESTIONE DATI", 8)
            handed = time.monotonic()
            idle.assert_first_screen(self, a.t, "Scegli ( 0 - 10)", handed,
                                     "fendolis")
            idle.assert_idle(self, a.t, "fendolis at its first menu")
            a.type("0")
            a.key("Enter")
            self.assertEqual(a.t.wait_exit(), 0)
            a.t = self.start("borventa", self.wd, env=self.env)
            a.answer("IMMETTERE L'ESTENSIONE DEL TORNEO")
        a.menu("1 - GESTIONE DATI", 5)
        a.menu("1 - GESTIONE DATI", 0)

    # -- the checks -------------------------------------------------------
    def check_results_in_files(self, group, results, label):
        points = {"1": ("2", "0"), "X": ("1", "1"), "2": ("0", "2")}
        for (rnd, b), result in sorted(results.items()):
            white, black, on_board = group.round_boards(rnd)[b - 1]
            where = "%s round %d board %d (%d-%d)" % (label, rnd, b, white,
                                                      black)
            self.assertEqual(on_board, result, where)
            self.assertEqual(group.slot(white, rnd),
                             ("%3d" % black, "B", points[result][0]), where)
            self.assertEqual(group.slot(black, rnd),
                             ("%3d" % white, "N", points[result][1]), where)
        for p in range(1, group.n + 1):
            total = sum(tr.number(group.slot(p, rnd)[2])
                        for rnd in range(1, ROUNDS + 1))
            summary = group.summary(p)
            self.assertEqual(summary[2:5], "%d%02d" % (ROUNDS, total),
                             "%s player %d: summary %r" % (label, p, summary))

    def check_no_pair_met_twice(self, group):
        met = {}
        for rnd in range(1, ROUNDS + 1):
            for white, black, _ in group.round_boards(rnd):
                if white > group.n or black > group.n:
                    continue
                pair = frozenset((white, black))
                self.assertNotIn(pair, met, "players %d and %d met in rounds "
                                 "%s and %d" % (white, black, met.get(pair),
                                                rnd))
                met[pair] = rnd
        # Every round a full set of boards: each player once.
        for rnd in range(1, ROUNDS + 1):
            ids = [i for wb in group.round_boards(rnd) for i in wb[:2]
                   if i <= group.n]
            self.assertEqual(sorted(ids), list(range(1, group.n + 1)),
                             "Swiss round %d" % rnd)

    def check_all_play_all(self, group):
        """Four players, three rounds: every pair exactly once, each player
        once a round."""
        pairs = []
        for rnd in range(1, ROUNDS + 1):
            boards = group.round_boards(rnd)
            pairs += [frozenset(wb[:2]) for wb in boards]
            self.assertEqual(sorted(i for wb in boards for i in wb[:2]),
                             list(range(1, group.n + 1)),
                             "all-play-all round %d: %r" % (rnd, boards))
        self.assertEqual(len(set(pairs)), len(pairs), pairs)
        self.assertEqual(len(pairs), group.n * (group.n - 1) // 2)

    def check_mixed_rests(self, group):
        """Five players over three rounds: each one rests exactly once, and
        no two players meet twice."""
        rests = {p: [r for r in range(1, ROUNDS + 1)
                     if tr.number(group.slot(p, r)[0]) == group.bye]
                 for p in range(1, group.n + 1)}
        for p, rounds in rests.items():
            self.assertEqual(len(rounds), 1, "mixed player %d rests in "
                             "rounds %r" % (p, rounds))
        met = [frozenset(wb[:2]) for r in range(1, ROUNDS + 1)
               for wb in group.round_boards(r)
               if wb[0] <= group.n and wb[1] <= group.n and wb[2] != "="]
        self.assertEqual(len(set(met)), len(met), met)

    def check_printed_pages(self, played):
        """What the printer received besides the standings: a sheet for
        every round of every group, each group's rating list and its
        pairings report with the officials (two sheets were shown on the
        screen instead)."""
        with open(self.printer, "rb") as f:
            printed = f.read().decode("cp437")
        self.assertEqual(printed.count("DAMI.PU.  PO.   COGNOME NOME"),
                         self.sheets_printed, "round sheets printed")
        self.assertEqual(printed.count("NU. TES.    CIRCOLO"), len(played),
                         "rating lists printed")
        self.assertEqual(printed.count("A B B I N A M E N T I"), len(played),
                         "pairings reports printed")
        self.assertEqual(printed.count("DIRETTORE DI GARA.. SIGNOR BIANCHI "
                                       "ALDO"), len(played))
        # Each rating list: one line per player, rating at entry and new.
        lists = printed.split("NU. TES.    CIRCOLO")[1:]
        for (group, _, label), text in zip(played, lists):
            rows = text.split("\r\n")[2:2 + group.n]
            for p, row in enumerate(rows, start=1):
                self.assertEqual(row[0:3], "%2d|" % p, "%s rating list:\n%s"
                                 % (label, "\n".join(rows)))
                self.assertEqual(row.rstrip()[-9:],
                                 group.summary(p)[5:9] + " "
                                 + group.new_rating(p)[1:],
                                 "%s rating list, player %d" % (label, p))

    def check_printed_sheets(self, played):
        """Every printed round sheet names the round's boards as the files
        hold them: board number, white and black."""
        with open(self.printer, "rb") as f:
            printed = f.read().decode("cp437")
        for code in ("\x1bE", "\x1bF", "\x0e", "\x14", "\x0f", "\x12"):
            printed = printed.replace(code, "")
        groups = {g.player_path[-len(CODE) - 4:-len(CODE)]: g
                  for g, _, _ in played}     # "MAES", "CAND", "1SER"
        sheets = 0
        lines = printed.split("\r\n")
        for i, line in enumerate(lines):
            m = re.match(r"\s*CATEGORIA :(.{4})\s+TURNO N° (\d)$", line)
            if not m or not lines[i + 3].startswith("DAMI.PU."):
                continue
            short = {"1^SE": "1SER"}.get(m.group(1), m.group(1))
            group, rnd = groups[short], int(m.group(2))
            shown = []
            for row in lines[i + 6:]:
                board = re.match(r"\s*(\d+)\(..\)\s*(\d+) .*\(..\)\s*(\d+) ",
                                 row)
                if not board:
                    break
                shown.append(tuple(int(x) for x in board.groups()))
            boards = group.round_boards(rnd)
            self.assertEqual(shown, [(k, w, b) for k, (w, b, _)
                                     in enumerate(boards, start=1)],
                             "sheet of %s round %d" % (short, rnd))
            sheets += 1
        self.assertEqual(sheets, self.sheets_printed)

    def check_printed_standings(self, played):
        """Each group's final standings in the printer's file: every player
        once, with the points the files give him, best first."""
        with open(self.printer, "rb") as f:
            printed = f.read().decode("cp437")
        sections = printed.split("CLASSIFICA FINALE")
        self.assertEqual(len(sections), len(played) + 1,
                         "one final standings per group")
        for section, (group, _, label) in zip(sections[1:], played):
            lines = section.split("\r\n")
            rule = next(i for i, l in enumerate(lines) if l.startswith("==="))
            rows = [l.lstrip("\x12") for l in lines[rule + 1:rule + 1 + group.n]]
            numbers, totals = [], []
            for rank, row in enumerate(rows, start=1):
                self.assertEqual(row[65:69], "%2d| " % rank,
                                 "%s standings:\n%s" % (label, "\n".join(rows)))
                p = int(row[0:2])
                numbers.append(p)
                totals.append(int(row[69:].split()[0]))
                summary = group.summary(p)
                self.assertEqual(totals[-1], int(summary[3:5]),
                                 "%s standings, player %d:\n%s"
                                 % (label, p, "\n".join(rows)))
            self.assertEqual(sorted(numbers), list(range(1, group.n + 1)),
                             label)
            self.assertEqual(totals, sorted(totals, reverse=True), label)

    def check_new_ratings(self, played):
        entries = tr.entry_records(self.wd, CODE)
        after = tr.archive(self.wd)
        written = set()
        for group, _, label in played:
            for p in range(1, group.n + 1):
                record = group.players()[p]
                entry = entries[tr.number(record[0:3]) - 1]
                new = group.new_rating(p)
                self.assertRegex(new, r"^ [ \d]{3}\d$", "%s player %d" % (label, p))
                self.assertEqual(entry[72:78], ".." + new[1:],
                                 "%s player %d" % (label, p))
                card = tr.number(entry[51:56])
                if card == 0:
                    continue       # typed by hand without a card
                self.assertEqual(after[card][60:64], new[1:],
                                 "archive card %d" % card)
                self.assertEqual(after[card][:60] + after[card][64:],
                                 self.archive_before[card][:60]
                                 + self.archive_before[card][64:])
                written.add(card)
        for card, rec in self.archive_before.items():
            if card not in written:
                self.assertEqual(after[card], rec, "archive card %d" % card)
        self.assertNotEqual(after, self.archive_before)

    def test_whole_tournament(self):
        # The README's first command: it builds (nothing to do here) and
        # starts BORVENTA in the demo directory it prepares.
        t = self.start(self.demo_command, self.root, env=self.env)
        a = Arbiter(t)
        deadline = time.monotonic() + 300
        while "IMMETTERE L'ESTENSIONE DEL TORNEO" not in t.screen():
            if t.exit_status() is not None or time.monotonic() > deadline:
                self.fail("the demo command did not start BORVENTA:\n%s"
                          % t.output())
            time.sleep(0.1)
        # The sample archive: its files and their .db sources.
        self.assertEqual(sorted(os.listdir(self.wd)),
                         sorted(["APPOGGIO"] + [os.path.basename(f) for f in
                                glob.glob(os.path.join(source_root(), "data",
                                                       "*.naz")) +
                                glob.glob(os.path.join(source_root(), "data",
                                                       "*.db"))]))
        self.set_up_tournament(a)
        self.build_category_tournaments(a)
        self.build_rating_groups(a)
        a.menu("1 - GESTIONE DATI", 4)
        played = []
        for item, prefix, n, system, label in (
                (1, "TMAES", len(SWISS), "S", "MAESTRI"),
                (2, "TCAND", len(ALL_PLAY_ALL), "I", "CANDIDATI"),
                (7, "T1SER", len(MIXED), "M", "1^SERIE")):
            group, results = self.play_group(a, item, prefix, n, system, label)
            played.append((group, results, label))
        self.return_ratings_and_close(a)
        self.assertEqual(a.t.wait_exit(), 0)
        keep = os.environ.get("SORVENTI_E2E_KEEP")
        if keep:
            # The working directory as the run left it, for a reader.
            shutil.rmtree(keep, ignore_errors=True)
            shutil.copytree(self.wd, keep)

        for group, results, label in played:
            self.check_results_in_files(group, results, label)
        self.check_no_pair_met_twice(played[0][0])
        self.check_all_play_all(played[1][0])
        self.check_mixed_rests(played[2][0])
        self.check_printed_pages(played)
        self.check_printed_sheets(played)
        self.check_printed_standings(played)
        self.check_new_ratings(played)
        # The tournament is closed: no current code.
        appoggio = tr.records(tr.find(self.wd, "APPOGGIO"), 92)
        self.assertEqual(appoggio[24][:4], b"    ")
        for slot in (1, 2, 7):
            self.assertEqual(tr.data_record(self.wd, CODE, slot + 1)[60:62],
                             "%d%d" % (ROUNDS, ROUNDS))


if __name__ == "__main__":
    td.main()
