#!/usr/bin/env python3
"""Writes the sample game records (KIF text, Shift-JIS, CR LF) into a folder.

The games come from self-play of a USI engine (fairy-stockfish from Debian's packages)
at a low node count: each move is drawn from the engine's few best lines, so the games
differ and look like ordinary club or tournament play. Openings start from a short
book line matching the opening named in the record; handicap games start from their
handicap position. The records were produced once and are kept under data/sample/kif;
run this again only to make a new set:

    scripts/make-sample-games.py data/sample/kif

Player, tournament and opening names come from scripts/make-sample-masters.py, so the
imported games find their codes in the sample master files. Output is deterministic
for a given engine build.
"""

import argparse
import datetime
import importlib.util
import pathlib
import random
import subprocess
import sys

ENGINE = "/usr/games/fairy-stockfish"
NODES = 3000
MULTI_PV = 4
MAX_PLIES = 220

HERE = pathlib.Path(__file__).resolve().parent


def load_masters():
    module_spec = importlib.util.spec_from_file_location("masters", HERE / "make-sample-masters.py")
    module = importlib.util.module_from_spec(module_spec)
    module_spec.loader.exec_module(module)
    return module


# ---------------------------------------------------------------------------------
# A board just good enough to write the moves in Japanese notation.

KIND_NAMES = {
    "P": "歩", "L": "香", "N": "桂", "S": "銀", "G": "金", "B": "角", "R": "飛", "K": "玉",
    "+P": "と", "+L": "成香", "+N": "成桂", "+S": "成銀", "+B": "馬", "+R": "竜",
}
PROMOTABLE = set("PLNSBR")
FILE_DIGITS = "１２３４５６７８９"
RANK_KANJI = "一二三四五六七八九"


class Board:
    def __init__(self, sfen):
        placement, side, hands, _ = sfen.split()
        self.squares = {}  # (file, rank) -> (kind, side 'b'/'w')
        for rank, row in enumerate(placement.split("/"), start=1):
            file = 9
            promoted = False
            for ch in row:
                if ch.isdigit():
                    file -= int(ch)
                elif ch == "+":
                    promoted = True
                else:
                    kind = ("+" if promoted else "") + ch.upper()
                    self.squares[(file, rank)] = (kind, "b" if ch.isupper() else "w")
                    file -= 1
                    promoted = False
        self.to_move = side
        self.hands = {"b": {}, "w": {}}
        count = ""
        for ch in hands if hands != "-" else "":
            if ch.isdigit():
                count += ch
                continue
            owner = "b" if ch.isupper() else "w"
            self.hands[owner][ch.upper()] = self.hands[owner].get(ch.upper(), 0) + int(count or 1)
            count = ""
        self.last_to = None

    @staticmethod
    def square(text):
        return int(text[0]), ord(text[1]) - ord("a") + 1

    def key(self):
        cells = tuple(sorted(self.squares.items()))
        hands = tuple(sorted((s, k, n) for s in self.hands for k, n in self.hands[s].items()))
        return cells, hands, self.to_move

    def notation(self, usi):
        """The move as a KIF move text, e.g. ７六歩(77), 同　角成(88), ５五角打."""
        if usi[1] == "*":
            to = self.square(usi[2:4])
            return FILE_DIGITS[to[0] - 1] + RANK_KANJI[to[1] - 1] + KIND_NAMES[usi[0]] + "打"
        frm, to = self.square(usi[0:2]), self.square(usi[2:4])
        kind, side = self.squares[frm]
        where = "同　" if to == self.last_to else FILE_DIGITS[to[0] - 1] + RANK_KANJI[to[1] - 1]
        text = where + KIND_NAMES[kind]
        if usi.endswith("+"):
            text += "成"
        elif kind in PROMOTABLE and self.in_zone(side, frm, to):
            text += "不成"
        return text + f"({frm[0]}{frm[1]})"

    @staticmethod
    def in_zone(side, frm, to):
        zone = (1, 2, 3) if side == "b" else (7, 8, 9)
        return frm[1] in zone or to[1] in zone

    def play(self, usi):
        side = self.to_move
        if usi[1] == "*":
            to = self.square(usi[2:4])
            self.hands[side][usi[0]] -= 1
            self.squares[to] = (usi[0], side)
        else:
            frm, to = self.square(usi[0:2]), self.square(usi[2:4])
            kind, _ = self.squares.pop(frm)
            if to in self.squares:
                taken = self.squares[to][0].lstrip("+")
                self.hands[side][taken] = self.hands[side].get(taken, 0) + 1
            if usi.endswith("+"):
                kind = "+" + kind
            self.squares[to] = (kind, side)
        self.last_to = to
        self.to_move = "w" if side == "b" else "b"


# ---------------------------------------------------------------------------------
# The engine.

class Engine:
    def __init__(self):
        self.proc = subprocess.Popen([ENGINE], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     text=True, bufsize=1)
        self.send("usi")
        self.read_until("usiok")
        self.send("setoption name UCI_Variant value shogi")
        self.send(f"setoption name MultiPV value {MULTI_PV}")
        self.send("setoption name Threads value 1")
        self.send("isready")
        self.read_until("readyok")

    def send(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()

    def read_until(self, prefix):
        lines = []
        while True:
            line = self.proc.stdout.readline()
            if not line:
                sys.exit("the engine stopped")
            lines.append(line.strip())
            if line.startswith(prefix):
                return lines

    def legal_moves(self, sfen, moves):
        self.send(self.position(sfen, moves))
        self.send("go perft 1")
        lines = self.read_until("Nodes searched")
        return {line.split(":")[0] for line in lines if ": " in line}

    @staticmethod
    def position(sfen, moves):
        return f"position sfen {sfen}" + (" moves " + " ".join(moves) if moves else "")

    def candidates(self, sfen, moves):
        """[(move, score)] best first; score in centipawns for the side to move (mate as
        ±30000 less the distance). Empty when the side to move is mated."""
        self.send(self.position(sfen, moves))
        self.send(f"go nodes {NODES}")
        lines = self.read_until("bestmove")
        if lines[-1].split()[1] in ("resign", "(none)"):
            return []
        best = {}
        for line in lines:
            words = line.split()
            if not words or words[0] != "info" or "multipv" not in words or "pv" not in words:
                continue
            rank = int(words[words.index("multipv") + 1])
            at = words.index("score")
            value = int(words[at + 2])
            score = value if words[at + 1] == "cp" else (30000 - abs(value)) * (1 if value > 0 else -1)
            best[rank] = (words[words.index("pv") + 1], score)
        return [best[k] for k in sorted(best)]

    def close(self):
        self.send("quit")
        self.proc.wait(timeout=10)


# ---------------------------------------------------------------------------------
# What the records are about.

EVEN_SFEN = "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1"
HANDICAPS = [  # name, start position (the giver, 上手, moves first)
    ("香落ち", "lnsgkgsn1/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL w - 1"),
    ("角落ち", "lnsgkgsnl/1r7/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL w - 1"),
    ("飛車落ち", "lnsgkgsnl/7b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL w - 1"),
    ("二枚落ち", "lnsgkgsnl/9/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL w - 1"),
    ("四枚落ち", "1nsgkgsn1/9/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL w - 1"),
]
BOOK = [  # opening as named in Senkei.dat, its first moves
    ("矢倉", "7g7f 8c8d 6g6f 3c3d 7i6h 7a6b 5g5f 5c5d 3i4h 4a3b 4i5h 5a4b 6h6g 6a5b"),
    ("角換わり", "7g7f 8c8d 2g2f 3c3d 8h7g 4a3b 7i8h 2b7g+ 8h7g 3a2b 3i3h 7a6b"),
    ("相掛かり", "2g2f 8c8d 2f2e 8d8e 6i7h 4a3b 2e2d 2c2d 2h2d P*2c 2d2f 7a7b"),
    ("横歩取り", "7g7f 3c3d 2g2f 8c8d 2f2e 8d8e 6i7h 4a3b 2e2d 2c2d 2h2d 8e8f 8g8f 8b8f 2d3d"),
    ("四間飛車", "7g7f 8c8d 6g6f 3c3d 2h6h 7a6b 5i4h 5a4b 4h3h 4b3b 3h2h 6a5b"),
    ("三間飛車", "7g7f 8c8d 2h7h 3c3d 5i4h 7a6b 4h3h 5a4b 3h2h 4b3b"),
    ("中飛車", "7g7f 8c8d 5g5f 3c3d 2h5h 8d8e 8h7g 7a6b 5i4h 5a4b"),
    ("向かい飛車", "7g7f 3c3d 2g2f 4c4d 2f2e 2b3c 3i4h 8b2b 5i6h 5a6b"),
    ("石田流", "7g7f 3c3d 7f7e 8c8d 2h7h 8d8e 8h7g 7a6b 5i4h 5a4b"),
    ("雁木", "7g7f 8c8d 6g6f 3c3d 6i7h 4a3b 5g5f 7a6b 7h6g 5a4b"),
    ("力戦", ""),
]
TOURNAMENTS = [  # 棋戦 text, 持ち時間 text, minutes each (0 = a few minutes), place
    ("青葉杯/本戦", "各3時間", 180, "東都・棋士会館"),
    ("白鷺戦/決勝トーナメント", "各4時間", 240, "浪花・棋士会館"),
    ("白鷺戦/七番勝負", "各8時間", 480, "湖畔ホテル"),
    ("星辰位戦/Ａ級", "各6時間", 360, "東都・棋士会館"),
    ("星辰位戦/Ｃ級１組", "各6時間", 360, "浪花・棋士会館"),
    ("若草杯/予選", "各1時間", 60, "東都・棋士会館"),
    ("新緑杯/準決勝", "各40分", 40, "市民会館"),
    ("桜花杯/五番勝負", "各4時間", 240, "海辺の旅館"),
    ("学生選手権/個人戦", "各30分", 30, "大学会館"),
    ("研究会", "各1時間", 60, "研究室"),
    ("練習将棋", "各10分", 10, "道場"),
]
WEEKDAYS = "月火水木金土日"


def kif_time(seconds):
    return f"{seconds // 60:2d}:{seconds % 60:02d}"


def total_time(seconds):
    return f"{seconds // 3600:02d}:{seconds // 60 % 60:02d}:{seconds % 60:02d}"


def stamp(moment):
    return moment.strftime("%Y/%m/%d") + f"({WEEKDAYS[moment.weekday()]}) " + moment.strftime("%H:%M:%S")


def move_seconds(rng, ply, limit_minutes, plies_expected):
    """A thinking time: quick in the opening, longer in the middle game."""
    if limit_minutes <= 0:
        return rng.randint(1, 20)
    budget = limit_minutes * 60 * 0.85 / max(plies_expected / 2, 1)
    if ply <= 12:
        return rng.randint(0, 60)
    seconds = int(rng.expovariate(1 / budget))
    return max(1, min(seconds, 99 * 60 + 59, int(budget * 6)))


def choose(rng, candidates):
    """A move among the engine's lines: the best when it mates or the others are much
    worse, otherwise drawn with weights falling with the loss against the best."""
    best_score = candidates[0][1]
    if abs(best_score) > 20000:
        return candidates[0]
    close = [c for c in candidates if best_score - c[1] <= 120]
    weights = [4 if i == 0 else max(1, 3 - (best_score - c[1]) // 50) for i, c in enumerate(close)]
    return rng.choices(close, weights=weights)[0]


def play_game(engine, rng, sfen, book):
    """Plays one game. Returns (usi moves, notation texts, scores, the best-move notation
    when a clearly worse move was chosen, how it ended)."""
    board = Board(sfen)
    moves, texts, notes = [], [], {}
    positions = {board.key(): 1}
    losing_streak = {"b": 0, "w": 0}
    for usi in book.split():
        if usi not in engine.legal_moves(sfen, moves):
            sys.exit(f"book move {usi} is not legal after {moves}")
        texts.append(board.notation(usi))
        board.play(usi)
        moves.append(usi)
    while len(moves) < MAX_PLIES:
        side = board.to_move
        candidates = engine.candidates(sfen, moves)
        if not candidates:
            return moves, texts, notes, "詰み"
        best_score = candidates[0][1]
        losing_streak[side] = losing_streak[side] + 1 if best_score <= -1500 else 0
        hopeless = best_score <= -25000 or best_score <= -3000 or losing_streak[side] >= 2
        if len(moves) >= 40 and hopeless:
            return moves, texts, notes, "投了"
        move, score = choose(rng, candidates)
        if best_score - score >= 90 and len(moves) >= 20:
            notes[len(moves) + 1] = board.notation(candidates[0][0])
        texts.append(board.notation(move))
        board.play(move)
        moves.append(move)
        key = board.key()
        positions[key] = positions.get(key, 0) + 1
        if positions[key] >= 4:
            return moves, texts, notes, "千日手"
    return moves, texts, notes, "中断"


def write_record(path, info, texts, times, comments, ending, ending_seconds):
    handicap = info["handicap"]
    first, second = ("下手", "上手") if handicap != "平手" else ("先手", "後手")
    lines = [
        "# ---- 棋譜ファイル ----",
        "開始日時：" + stamp(info["start"]),
        "終了日時：" + stamp(info["end"]),
        "棋戦：" + info["tournament"],
        "場所：" + info["place"],
        "持ち時間：" + info["limit"],
    ]
    if info["opening"]:
        lines.append("戦型：" + info["opening"])
    lines += [
        "手合割：" + handicap,
        f"{first}：" + info["sente"],
        f"{second}：" + info["gote"],
        "手数----指手---------消費時間--",
    ]
    if 0 in comments:
        lines.append("*" + comments[0])
    totals = [0, 0]
    mover = 0 if handicap == "平手" else 1
    for n, text in enumerate(texts, start=1):
        side = (mover + n - 1) % 2
        totals[side] += times[n - 1]
        cell = text + " " * max(1, 14 - len(text.encode("cp932")))
        lines.append(f"{n:4d} {cell}({kif_time(times[n - 1])}/{total_time(totals[side])})")
        if n in comments:
            lines.append("*" + comments[n])
    n = len(texts) + 1
    side = (mover + n - 1) % 2
    totals[side] += ending_seconds
    cell = ending + " " * max(1, 14 - len(ending.encode("cp932")))
    lines.append(f"{n:4d} {cell}({kif_time(ending_seconds)}/{total_time(totals[side])})")
    if n in comments:
        lines.append("*" + comments[n])
    lines.append(info["result"])
    path.write_bytes(("\r\n".join(lines) + "\r\n").encode("cp932"))


def result_line(ending, plies, handicap):
    if ending == "千日手":
        return f"まで{plies}手で千日手"
    if ending == "中断":
        return f"まで{plies}手で中断"
    # 投了 and 詰み: the side that made the last move won.
    first_mover_won = plies % 2 == 1
    if handicap == "平手":
        winner = "先手" if first_mover_won else "後手"
    else:
        winner = "上手" if first_mover_won else "下手"
    return f"まで{plies}手で{winner}の勝ち"


OPENING_COMMENTS = [
    "{tournament}。{sente}の先手で始まった。",
    "両者の対戦は今期これが初めて。",
    "{sente}は今期好調。",
]
MISTAKE_COMMENTS = [
    "疑問手。ここは{best}が勝った。",
    "{best}なら難しかった。",
    "ここで長考。本譜の手は控室でも意外とされた。{best}が有力だった。",
]
CLOSING_COMMENTS = [
    "最後は{winner}が押し切った。",
    "終盤の競り合いを{winner}が制した。",
]


def make_game(index, engine, names, rng):
    even = index % 9 != 4  # about one game in nine is a handicap game
    if even:
        handicap, sfen = "平手", EVEN_SFEN
        opening, book = BOOK[index % len(BOOK)]
    else:
        handicap, sfen = HANDICAPS[(index // 9) % len(HANDICAPS)]
        opening, book = "", ""
    tournament, limit_text, limit_minutes, place = TOURNAMENTS[rng.randrange(len(TOURNAMENTS))]
    if not even:
        tournament, limit_text, limit_minutes, place = "練習将棋", "各30分", 30, "道場"
    sente, gote = rng.sample(names, 2)
    moves, texts, notes, ending = play_game(engine, rng, sfen, book)

    expected = max(len(texts), 60)
    times = [move_seconds(rng, n, limit_minutes, expected) for n in range(1, len(texts) + 1)]
    ending_seconds = rng.randint(5, 120)
    day = datetime.date(2021, 1, 1) + datetime.timedelta(days=rng.randrange(4 * 365))
    start = datetime.datetime.combine(day, datetime.time(10 if limit_minutes >= 60 else 14, 0))
    breaks = 90 * 60 if limit_minutes >= 180 else 0
    end = start + datetime.timedelta(seconds=sum(times) + ending_seconds + breaks)

    plies = len(texts)
    result = result_line(ending, plies, handicap)
    winner = sente if ("先手の勝ち" in result or "下手の勝ち" in result) else gote
    comments = {}
    if index % 3 == 0 or not even:
        if even:
            comments[0] = OPENING_COMMENTS[index % len(OPENING_COMMENTS)].format(
                tournament=tournament.replace("/", " "), sente=sente)
        else:
            comments[0] = f"{gote}の{handicap}による指導対局。"
        mistakes = sorted(notes)[:2]
        for n in mistakes:
            mark = "▲" if (n % 2 == 1) == (handicap == "平手") else "△"
            best = mark + notes[n].split("(")[0]  # comments name moves without the origin
            comments[n] = MISTAKE_COMMENTS[n % len(MISTAKE_COMMENTS)].format(best=best)
        if ending == "投了":
            comments[plies + 1] = CLOSING_COMMENTS[index % len(CLOSING_COMMENTS)].format(winner=winner)
    info = {
        "handicap": handicap, "sente": sente, "gote": gote, "tournament": tournament,
        "limit": limit_text, "place": place, "opening": opening or ("" if not even else "力戦"),
        "start": start, "end": end, "result": result,
    }
    return info, texts, times, comments, ending, ending_seconds


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder", type=pathlib.Path, help="where the .kif files are written")
    parser.add_argument("--games", type=int, default=54)
    parser.add_argument("--seed", type=int, default=20240601)
    args = parser.parse_args()
    args.folder.mkdir(parents=True, exist_ok=True)
    masters = load_masters()
    _, names = masters.players()
    names = names[:60]  # the professional and amateur sections
    engine = Engine()
    try:
        for index in range(args.games):
            rng = random.Random(args.seed * 1000 + index)
            info, texts, times, comments, ending, ending_seconds = make_game(
                index, engine, names, rng)
            path = args.folder / f"game{index + 1:03d}.kif"
            write_record(path, info, texts, times, comments, ending, ending_seconds)
            print(f"{path.name}: {info['handicap']} {len(texts)} moves, {info['result']}",
                  flush=True)
    finally:
        engine.close()


if __name__ == "__main__":
    main()
