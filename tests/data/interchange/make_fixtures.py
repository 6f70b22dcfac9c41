#!/usr/bin/env python3
"""Writes the text-record fixtures of the interchange tests, in the encodings and line
endings other programs use. Run from this folder; the files are committed."""

FILES = {}

FILES["kif_full_crlf.kif"] = ("cp932", "\r\n", """\
# ---- Kifu for Windows V7 V7.20 棋譜ファイル ----
開始日時：1999/07/15(木) 19:07:12
終了日時：1999/07/15(木) 21:30:05
棋戦：名人戦/第1局
場所：東京・将棋会館
記録係：記録一郎
備考：テスト対局
持ち時間：各5時間
昼食休憩：12:10～12:50
夕食休憩：18:00～18:40
戦型：角 換わり
手合割：平手
先手：先手太郎
後手：後手花子,R:1850
手数----指手---------消費時間--
*対局前のコメント
*二行目
   1 ７六歩(77)   ( 0:16/00:00:16)
   2 ３四歩(33)   ( 1:05/00:01:05)
*角道を開けた
   3 ２二角成(88)   ( 0:03/00:00:19)
   4 同　銀(31)   ( 0:02/00:01:07)
   5 ４五角打   ( 0:10/00:00:29)
   6 ６二銀(71)   ( 0:01/00:01:08)
   7 ６三角不成(45)   ( 0:20/00:00:49)
   8 投了   ( 0:30/00:01:38)
*終局後の感想
まで7手で先手の勝ち

変化：4手
   4 同　飛(82)   ( 0:00/00:00:00)
   5 ７七角(55)   ( 0:00/00:00:00)
""")

FILES["kif_no_header_lf.kif"] = ("cp932", "\n", """\
   1 ７六歩(77) ( 0:01/00:00:01)
   2 ３四歩(33) ( 0:02/00:00:02)
   3 中断 ( 0:03/00:00:04)
   4 ２六歩(27) ( 0:04/00:00:06)
""")

FILES["kif_handicap_cr.kif"] = ("cp932", "\r", """\
開始日時：2010/01/02
手合割：香落ち
上手：上手名人
下手：下手初段
手数----指手---------消費時間--
   1 ３四歩(33)   ( 0:05/00:00:05)
   2 ７六歩(77)   ( 0:06/00:00:06)
   3 反則負け
""")

FILES["kif_nine_pieces.kif"] = ("cp932", "\r\n", """\
手合割：九枚(右金)落ち
上手：上手
下手：下手
手数----指手---------消費時間--
   1 ５二玉(51)   ( 0:01/00:00:01)
   2 ７六歩(77)   ( 0:02/00:00:02)
   3 詰み
""")

FILES["kif_utf8_bom.kifu"] = ("utf-8-sig", "\r\n", """\
#KIF version=2.0 encoding=UTF-8
開始日時：2022/06/04 09:00:00
手合割：平手
先手：雪だるま☃
後手：後手
手数----指手---------消費時間--
   1 ７六歩(77)   ( 0:01/00:00:01)
*☃の注釈
   2 ３四歩(33)   ( 0:02/00:00:02)
   3 千日手   ( 0:00/00:00:01)
""")

FILES["ki2_game.ki2"] = ("cp932", "\r\n", """\
開始日時：2021/03/04 10:00:00
棋戦：名人戦
戦型：角換わり
先手：先手太郎
後手：後手花子

▲７六歩    △３四歩    ▲２二角成  △同　銀    ▲５八金右  △５二金右
*序盤の解説
▲６八金直  △４二金寄  ▲５五角打  △３三角打  ▲同　角成  △同　桂
まで12手で後手の勝ち
""")

FILES["ki2_utf8.ki2u"] = ("utf-8", "\n", """\
手合割：香落ち
上手：上手
下手：下手

△３四歩    ▲７六歩    △８八角成  ▲同　銀
まで4手で下手の勝ち
""")

STANDARD = [
    "v香v桂v銀v金v玉v金v銀v桂v香",
    " ・v飛 ・ ・ ・ ・ ・v角 ・",
    "v歩v歩v歩v歩v歩v歩v歩v歩v歩",
    " ・ ・ ・ ・ ・ ・ ・ ・ ・",
    " ・ ・ ・ ・ ・ ・ ・ ・ ・",
    " ・ ・ ・ ・ ・ ・ ・ ・ ・",
    " 歩 歩 歩 歩 歩 歩 歩 歩 歩",
    " ・ 角 ・ ・ ・ ・ ・ 飛 ・",
    " 香 桂 銀 金 玉 金 銀 桂 香",
]
RANKS = "一二三四五六七八九"


def diagram(rows):
    return "\n".join("|" + r + "|" + RANKS[i] for i, r in enumerate(rows))


FILES["morita_game.kif"] = ("cp932", "\r\n", """\
# 森田将棋 棋譜ファイル
表題：王将戦
開始日付：2001/02/03
先手：森田一
後手：森田二
戦法：相掛かり
後手持駒：なし
  ９ ８ ７ ６ ５ ４ ３ ２ １
""" + diagram(STANDARD) + """
先手持駒：なし
▲７六歩                ( 0:00:10)
△３四歩                ( 0:01:30)
*#図面 1
*良い手
▲２二角成              ( 0:00:05)
△同　銀                ( 0:00:07)
MAKE
""")


def rotate_cells(row):
    cells = [row[i:i + 2] for i in range(0, len(row), 2)]
    out = []
    for c in reversed(cells):
        if c[1] != "・":
            c = ("v" if c[0] == " " else " ") + c[1]
        out.append(c)
    return "".join(out)


LANCE_HANDICAP = ["v香v桂v銀v金v玉v金v銀v桂 ・"] + STANDARD[1:]
ROTATED = [rotate_cells(r) for r in reversed(LANCE_HANDICAP)]
FILES["morita_rotated.kif"] = ("cp932", "\r\n", """\
# 森田将棋 棋譜ファイル
表題：香落ち戦
先手：上手の人
後手：下手の人
""" + diagram(ROTATED) + """
▲７六歩                ( 0:00:03)
△３四歩                ( 0:00:04)
SENNITITE
""")

FILES["tagged_three.kif"] = ("cp932", "\r\n", """\
##
#:Title
S:先手一/五段
G:後手一(六段)
N:31-01-01
U:30-01-01
C:0
K:7776 3334 8822+3122 
##
#:Title
S:先手二
G:後手二
K:7776 33X4 
##
#:Title
S:上手三
G:下手三
I:1
N:2011-05-06 10:11:12
K:3334 7776 
##
""")

FILES["not_a_record.kif"] = ("cp932", "\r\n", "これは棋譜ではありません。\nただのメモです。\n")

if __name__ == "__main__":
    for name, (encoding, eol, text) in FILES.items():
        data = text.replace("\n", eol).encode(encoding)
        with open(name, "wb") as f:
            f.write(data)
