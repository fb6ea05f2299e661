"""Readers of the tournament files as the end-to-end runs check them: the
fixed-length records of the working directory, found without regard to the
case of their names, and split into the fields the programs share."""

import os

PLAYER_ENTRY = 80      # "NOMI" + code
TOURNAMENT_DATA = 65   # "DATI" + code
GROUP_PLAYER = 64      # prefix + code
GROUP_ROUND = 9        # prefix + "SCA" + code
ARCHIVE = 71           # dm*.naz


def find(workdir, name):
    """The path of `name` in the working directory, any letter case; None
    when there is no such file."""
    for entry in os.listdir(workdir):
        if entry.upper() == name.upper():
            return os.path.join(workdir, entry)
    return None


def records(path, length):
    """Every record of a fixed-length file, as bytes."""
    with open(path, "rb") as f:
        data = f.read()
    return [data[i:i + length] for i in range(0, len(data), length)]


def text(record):
    return record.decode("cp437")


def number(field):
    """A field read as a number by its leading digits (blanks first), as
    the programs read them: "RIT" and blanks are 0."""
    s = field.strip()
    digits = ""
    for c in s:
        if not c.isdigit():
            break
        digits += c
    return int(digits) if digits else 0


class Group:
    """A built group's two files: its players' records and its rounds."""

    def __init__(self, workdir, prefix, code, n):
        self.n = n
        self.odd = n % 2 == 1
        self.boards = n // 2 + (1 if self.odd else 0)
        self.bye = n + 1
        self.player_path = find(workdir, prefix + code)
        self.round_path = find(workdir, prefix + "SCA" + code)
        if self.player_path is None or self.round_path is None:
            raise AssertionError("the files of group %s%s are missing: %s"
                                 % (prefix, code, sorted(os.listdir(workdir))))

    def players(self):
        """Player id -> its record as text (64 characters)."""
        recs = records(self.player_path, GROUP_PLAYER)
        return {i + 1: text(r) for i, r in enumerate(recs[:self.n])}

    def slot(self, player, rnd):
        """(opponent id text, colour, points) of a player's round."""
        rec = self.players()[player]
        s = rec[3 + 5 * (rnd - 1):3 + 5 * rnd]
        return s[0:3], s[3], s[4]

    def summary(self, player):
        return self.players()[player][48:57]

    def new_rating(self, player):
        return self.players()[player][57:62]

    def header_record(self, rnd):
        return rnd + (rnd - 1) * self.boards

    def round_header(self, rnd):
        recs = records(self.round_path, GROUP_ROUND)
        return text(recs[self.header_record(rnd) - 1])

    def round_boards(self, rnd):
        """[(white id, black id, result)] of a round, board 1 first."""
        recs = records(self.round_path, GROUP_ROUND)
        first = self.header_record(rnd) + 1
        out = []
        for b in range(self.boards):
            r = text(recs[first - 1 + b])
            out.append((number(r[0:3]), number(r[3:6]), r[6]))
        return out


def data_record(workdir, code, k):
    """Record k of "DATI" + code as text."""
    return text(records(find(workdir, "DATI" + code), TOURNAMENT_DATA)[k - 1])


def entry_records(workdir, code):
    return [text(r) for r in records(find(workdir, "NOMI" + code),
                                     PLAYER_ENTRY)]


def archive(workdir, name="dmgioc.naz"):
    """Card number -> the archive record as text."""
    out = {}
    for r in records(find(workdir, name), ARCHIVE):
        t = text(r)
        out[number(t[55:59])] = t
    return out
