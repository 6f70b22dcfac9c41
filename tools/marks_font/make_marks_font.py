#!/usr/bin/env python3
"""Writes the program's private marks font (TrueType) from its outline description.

    make_marks_font.py DESCRIPTION OUTPUT.ttf

Needs FontForge's Python module (Debian: python3-fontforge). The same description
always gives the same bytes: the font's dates are fixed and FontForge's own time stamp
table is left out. The font is written beside OUTPUT and renamed over it, so an
interrupted build never leaves half a font.
"""
import os
import sys

# FontForge stamps the font's creation and modification dates from this when it is set.
os.environ["SOURCE_DATE_EPOCH"] = "1767225600"  # 2026-01-01

import fontforge  # noqa: E402  (after the date is fixed)


class DescriptionError(Exception):
    pass


def parse_point(text, line_number):
    try:
        x, y = text.split(",")
        return int(x), int(y)
    except ValueError:
        raise DescriptionError(f"line {line_number}: bad point {text!r}")


def read_description(path):
    marks = {"glyphs": []}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            words = line.split("#", 1)[0].split()
            if not words:
                continue
            key, args = words[0], words[1:]
            if key == "font" and len(args) == 1:
                marks["family"] = args[0]
            elif key == "metrics" and len(args) == 3:
                marks["em"], marks["ascent"], marks["descent"] = (int(a) for a in args)
            elif key == "stroke" and len(args) == 1:
                marks["stroke"] = int(args[0])
            elif key == "glyph" and len(args) >= 5 and args[1] in ("filled", "empty"):
                points = [parse_point(a, number) for a in args[2:]]
                marks["glyphs"].append((int(args[0], 16), args[1], points))
            else:
                raise DescriptionError(f"line {number}: cannot read {line.strip()!r}")
    for key in ("family", "em", "ascent", "descent", "stroke"):
        if key not in marks:
            raise DescriptionError(f"no {key} line")
    return marks


def signed_area(points):
    return sum(x0 * y1 - x1 * y0
               for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1])) / 2


def clockwise(points):
    return points if signed_area(points) < 0 else list(reversed(points))


def inset(points, distance):
    """The convex outline moved inwards by `distance` on every side."""
    ccw = list(reversed(clockwise(points)))
    lines = []
    for (x0, y0), (x1, y1) in zip(ccw, ccw[1:] + ccw[:1]):
        dx, dy = x1 - x0, y1 - y0
        length = (dx * dx + dy * dy) ** 0.5
        nx, ny = -dy / length, dx / length  # the inner normal of a counter-clockwise edge
        lines.append((x0 + nx * distance, y0 + ny * distance, dx, dy))
    inner = []
    for (ax, ay, adx, ady), (bx, by, bdx, bdy) in zip(lines[-1:] + lines[:-1], lines):
        det = adx * bdy - ady * bdx
        t = ((bx - ax) * bdy - (by - ay) * bdx) / det
        inner.append((round(ax + adx * t), round(ay + ady * t)))
    return inner


def draw(pen, points):
    pen.moveTo(points[0])
    for p in points[1:]:
        pen.lineTo(p)
    pen.closePath()


def build_font(marks):
    font = fontforge.font()
    font.encoding = "UnicodeFull"
    font.familyname = font.fontname = font.fullname = marks["family"]
    font.copyright = "Made for the program's diagrams."
    font.version = "1.0"
    font.em = marks["em"]
    font.ascent, font.descent = marks["ascent"], marks["descent"]
    # Installable embedding: printed diagrams and PDF files carry the marks with them.
    font.os2_fstype = 0
    font.os2_winascent, font.os2_windescent = marks["ascent"], marks["descent"]
    font.os2_typoascent, font.os2_typodescent = marks["ascent"], -marks["descent"]
    font.hhea_ascent, font.hhea_descent = marks["ascent"], -marks["descent"]
    for attribute in ("os2_winascent_add", "os2_windescent_add", "os2_typoascent_add",
                      "os2_typodescent_add", "hhea_ascent_add", "hhea_descent_add"):
        setattr(font, attribute, False)

    notdef = font.createChar(-1, ".notdef")
    notdef.width = marks["em"]
    for code, style, points in marks["glyphs"]:
        glyph = font.createChar(code, f"uni{code:04X}")
        pen = glyph.glyphPen()
        # TrueType fills what clockwise outlines enclose; an inner counter-clockwise
        # outline cuts the hole of an empty mark.
        draw(pen, clockwise(points))
        if style == "empty":
            draw(pen, list(reversed(clockwise(inset(points, marks["stroke"])))))
        pen = None
        glyph.width = marks["em"]
    return font


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    description, output = argv[1], argv[2]
    try:
        marks = read_description(description)
    except (OSError, DescriptionError) as error:
        print(f"{description}: {error}", file=sys.stderr)
        return 1
    font = build_font(marks)
    temporary = output + ".new.ttf"
    font.generate(temporary, flags=("no-FFTM-table", "omit-instructions"))
    font.close()
    os.replace(temporary, output)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
