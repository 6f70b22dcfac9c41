#!/usr/bin/env python3
"""The marks font generator: the same description gives the same bytes on every run (and
the font in the program folder is what the description gives); a description it cannot
read is refused without leaving a font behind.

    marks_font_generation_test.py GENERATOR DESCRIPTION BUILT_FONT
"""
import os
import subprocess
import sys
import tempfile
import unittest

GENERATOR, DESCRIPTION, BUILT = sys.argv[1:4]


def generate(description, output):
    return subprocess.run([sys.executable, GENERATOR, description, output],
                          capture_output=True, text=True)


class GenerationTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)

    def path(self, name):
        return os.path.join(self.folder.name, name)

    def test_same_description_same_bytes(self):
        fonts = []
        for name in ("first.ttf", "second.ttf"):
            result = generate(DESCRIPTION, self.path(name))
            self.assertEqual(result.returncode, 0, result.stderr)
            with open(self.path(name), "rb") as f:
                fonts.append(f.read())
        self.assertEqual(fonts[0], fonts[1])
        with open(BUILT, "rb") as f:
            self.assertEqual(f.read(), fonts[0], "the program folder's font is out of date")
        self.assertEqual(sorted(os.listdir(self.folder.name)), ["first.ttf", "second.ttf"])

    def test_unreadable_descriptions_are_refused(self):
        with open(DESCRIPTION, encoding="utf-8") as f:
            good = f.read()
        cases = {
            "unknown word": good + "\nstretch 5\n",
            "bad point": good.replace("500,760", "500;760", 1),
            "unknown style": good.replace("E01A filled", "E01A hatched", 1),
            "no family": "\n".join(l for l in good.splitlines() if not l.startswith("font")),
        }
        for number, (what, text) in enumerate(cases.items()):
            with self.subTest(what):
                self.assertNotEqual(text, good)
                description = self.path(f"marks{number}.txt")
                with open(description, "w", encoding="utf-8") as f:
                    f.write(text)
                output = self.path(f"out{number}.ttf")
                result = generate(description, output)
                self.assertNotEqual(result.returncode, 0)
                self.assertIn(description, result.stderr)
                self.assertFalse(os.path.exists(output))
        result = generate(self.path("missing.txt"), self.path("missing.ttf"))
        self.assertNotEqual(result.returncode, 0)
        self.assertFalse(os.path.exists(self.path("missing.ttf")))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
