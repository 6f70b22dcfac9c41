#!/usr/bin/env python3
"""The literal check finds narrow non-ASCII literals and nothing else."""
import json
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "literals"))
import check_text_literals as check  # noqa: E402


class LiteralsTest(unittest.TestCase):
    def flagged(self, source):
        return [body for _, encoding, body in check.literals(source)
                if encoding == "" and any(ord(c) > 127 for c in body)]

    def test_finds_only_narrow_non_ascii_literals(self):
        cases = [
            ('auto a = "同　";', ["同　"]),
            ('auto a = u8"同";', []),
            ('auto a = u"同"; auto b = U"同"; auto c = L"同";', []),
            ("char c = '歩';", ["歩"]),
            ('// "同" in a comment\n/* "歩" */ auto a = "x";', []),
            ('auto a = R"(同)"; auto b = u8R"x(歩)x";', ["同"]),
            ("int n = 1'000'000; auto a = \"金\";", ["金"]),
            ('auto a = "a\\"同";', ['a\\"同']),
            ('auto a = "ascii" u8"同";', []),
        ]
        for source, expected in cases:
            with self.subTest(source=source):
                self.assertEqual(self.flagged(source), expected)

    def test_only_shift_jis_sources_may_hold_them(self):
        with tempfile.TemporaryDirectory() as root:
            src = os.path.join(root, "src")
            os.makedirs(src)
            files = {"logic.cpp": 'auto a = "同";', "window.cpp": 'auto a = "同";',
                     "shared.h": 'inline auto a = "同";', "fine.h": 'inline auto a = u8"同";'}
            for name, text in files.items():
                with open(os.path.join(src, name), "w", encoding="utf-8") as f:
                    f.write(text)
            commands = os.path.join(root, "compile_commands.json")
            with open(commands, "w", encoding="utf-8") as f:
                json.dump([
                    {"directory": root, "file": "src/logic.cpp",
                     "command": "g++ -fexec-charset=CP932 -c src/logic.cpp"},
                    {"directory": root, "file": "src/window.cpp", "command": "g++ -c src/window.cpp"},
                ], f)
            found = list(check.offences(os.path.realpath(root), check.sjis_sources(commands)))
            self.assertEqual(sorted(line.split(":")[0] for line in found),
                             ["src/shared.h", "src/window.cpp"])


if __name__ == "__main__":
    unittest.main()
