#!/usr/bin/env python3
"""Writes the sample master files (Ksname.dat, Sorvi.dat, Senkei.dat, Player.txt) into
the folder given as the argument: Shift-JIS, CR LF, fixed columns.

Every player and tournament name here is invented. The output is deterministic.
"""

import argparse
import pathlib
import sys

# (kanji, half-width kana)
SURNAMES = [
    ("青葉", "ｱｵﾊﾞ"), ("朝霧", "ｱｻｷﾞﾘ"), ("雨宮", "ｱﾏﾐﾔ"), ("稲穂", "ｲﾅﾎ"),
    ("卯月", "ｳﾂﾞｷ"), ("梅園", "ｳﾒｿﾞﾉ"), ("風早", "ｶｻﾞﾊﾔ"), ("霞原", "ｶｽﾐﾊﾗ"),
    ("桂木", "ｶﾂﾗｷﾞ"), ("北浦", "ｷﾀｳﾗ"), ("琴平", "ｺﾄﾋﾗ"), ("汐見", "ｼｵﾐ"),
    ("白浜", "ｼﾗﾊﾏ"), ("鈴鹿", "ｽｽﾞｶ"), ("瀬戸内", "ｾﾄｳﾁ"), ("高嶺", "ﾀｶﾈ"),
    ("月岡", "ﾂｷｵｶ"), ("鳴海", "ﾅﾙﾐ"), ("野分", "ﾉﾜｷ"), ("花房", "ﾊﾅﾌﾞｻ"),
    ("春日野", "ｶｽｶﾞﾉ"), ("日向", "ﾋﾅﾀ"), ("星野辺", "ﾎｼﾉﾍﾞ"), ("真砂", "ﾏｻｺﾞ"),
    ("水城", "ﾐｽﾞｷ"), ("深山", "ﾐﾔﾏ"), ("八雲", "ﾔｸﾓ"), ("夕凪", "ﾕｳﾅｷﾞ"),
    ("若狭", "ﾜｶｻ"), ("宵宮", "ﾖｲﾐﾔ"), ("千草", "ﾁｸﾞｻ"),
]
MALE_NAMES = [
    ("蒼真", "ｿｳﾏ"), ("晴臣", "ﾊﾙｵﾐ"), ("湊", "ﾐﾅﾄ"), ("伊吹", "ｲﾌﾞｷ"),
    ("恭平", "ｷｮｳﾍｲ"), ("慎吾", "ｼﾝｺﾞ"), ("大地", "ﾀﾞｲﾁ"), ("拓海", "ﾀｸﾐ"),
    ("千尋", "ﾁﾋﾛ"), ("哲也", "ﾃﾂﾔ"), ("直樹", "ﾅｵｷ"), ("陽介", "ﾖｳｽｹ"),
    ("隼人", "ﾊﾔﾄ"), ("文彦", "ﾌﾐﾋｺ"), ("誠司", "ｾｲｼﾞ"), ("悠真", "ﾕｳﾏ"),
    ("涼", "ﾘｮｳ"), ("龍之介", "ﾘｭｳﾉｽｹ"), ("航", "ﾜﾀﾙ"), ("圭吾", "ｹｲｺﾞ"),
]
FEMALE_NAMES = [
    ("彩花", "ｱﾔｶ"), ("結衣", "ﾕｲ"), ("千夏", "ﾁﾅﾂ"), ("菜摘", "ﾅﾂﾐ"),
    ("遥", "ﾊﾙｶ"), ("美咲", "ﾐｻｷ"), ("詩織", "ｼｵﾘ"), ("琴音", "ｺﾄﾈ"),
    ("紗希", "ｻｷ"), ("朋美", "ﾄﾓﾐ"), ("陽菜", "ﾋﾅ"), ("葵", "ｱｵｲ"),
    ("桃子", "ﾓﾓｺ"), ("澪", "ﾐｵ"), ("明日香", "ｱｽｶ"), ("小春", "ｺﾊﾙ"),
]

# category letter, first number, used players, free slots after them, given names
CATEGORIES = [
    ("A", 1, 32, 8, MALE_NAMES),
    ("B", 101, 24, 6, MALE_NAMES),
    ("C", 201, 24, 6, MALE_NAMES),
    ("D", 301, 24, 6, FEMALE_NAMES),
    ("E", 501, 30, 30, MALE_NAMES + FEMALE_NAMES),
]

# code, name, sub-entries (sub-codes 1..n)
TOURNAMENTS = [
    (1, "青葉杯", ["予選", "本戦", "挑戦者決定戦", "番勝負"]),
    (2, "白鷺戦", ["一次予選", "二次予選", "決勝トーナメント", "七番勝負"]),
    (3, "若草杯", ["予選", "決勝"]),
    (4, "暁光戦", []),
    (5, "星辰位戦", ["Ａ級", "Ｂ級１組", "Ｂ級２組", "Ｃ級１組", "Ｃ級２組"]),
    (6, "潮騒杯", ["予選", "本戦"]),
    (7, "紅葉杯", []),
    (8, "新緑杯", ["一回戦", "二回戦", "準々決勝", "準決勝", "決勝"]),
    (9, "早春杯", []),
    (11, "桜花杯", ["予選", "本戦", "五番勝負"]),
    (12, "三段リーグ", ["前期", "後期"]),
    (13, "奨励会例会", []),
    (14, "学生選手権", ["個人戦", "団体戦"]),
    (15, "社会人団体戦", []),
    (20, "研究会", []),
    (30, "練習将棋", []),
]

OPENINGS = [
    "矢倉", "急戦矢倉", "角換わり", "一手損角換わり", "相掛かり", "横歩取り", "雁木",
    "右四間飛車", "棒銀", "早繰り銀", "腰掛け銀", "四間飛車", "三間飛車", "中飛車",
    "向かい飛車", "石田流", "角交換振り飛車", "相振り飛車", "居飛車穴熊", "振り飛車穴熊",
    "袖飛車", "筋違い角", "角頭歩", "鬼殺し", "相居飛車", "力戦", "その他",
]


def sjis(text):
    return text.encode("cp932")


def fit(text, width):
    data = sjis(text)
    if len(data) > width:
        sys.exit(f"too long for {width} bytes: {text}")
    return data + b" " * (width - len(data))


def players():
    """Ksname.dat lines and the kanji names of the used players."""
    lines, names, seen = [], [], set()
    for c, (letter, first, used, free, given) in enumerate(CATEGORIES):
        for j in range(used):
            k = j
            while True:
                surname = SURNAMES[(k * 7 + c * 3) % len(SURNAMES)]
                name = given[(k * 5 + c) % len(given)]
                kanji = surname[0] + name[0]
                if kanji not in seen:
                    break
                k += 1
            seen.add(kanji)
            names.append(kanji)
            kana = surname[1] + " " + name[1]
            head = f"{first + j:3d} {letter} ".encode("ascii")
            lines.append(head + fit(kanji, 20) + fit(kana, 20))
        for j in range(used, used + free):
            head = f"{first + j:3d} {letter}".encode("ascii")
            lines.append(head + sjis("　") + b" " * 39)
    for line in lines:
        assert len(line) == 46, line
    return lines, names


def tournaments():
    lines = []
    for code, name, subs in TOURNAMENTS:
        lines.append(f"{code:2d} ".encode("ascii") + fit(name, 20).rstrip())
        for sub_code, sub in enumerate(subs, start=1):
            lines.append(f"++{sub_code:02d} ".encode("ascii") + fit(sub, 20).rstrip())
    return lines


def openings():
    return [f"{code:3d} ".encode("ascii") + fit(name, 20).rstrip()
            for code, name in enumerate(OPENINGS, start=1)]


def write(folder, name, lines):
    (folder / name).write_bytes(b"".join(line + b"\r\n" for line in lines))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder", type=pathlib.Path, help="where the files are written")
    folder = parser.parse_args().folder
    folder.mkdir(parents=True, exist_ok=True)
    player_lines, names = players()
    write(folder, "Ksname.dat", player_lines)
    write(folder, "Sorvi.dat", tournaments())
    write(folder, "Senkei.dat", openings())
    write(folder, "Player.txt", [sjis(name) for name in names])


if __name__ == "__main__":
    main()
