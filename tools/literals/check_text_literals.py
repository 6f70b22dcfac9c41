#!/usr/bin/env python3
"""Refuses narrow string and character literals with non-ASCII text where they can be
read with the wrong encoding.

Logic code is compiled with -fexec-charset=CP932, so its narrow literals are Shift-JIS;
Qt code is compiled as UTF-8. A narrow non-ASCII literal is therefore only safe in a
.cpp file whose every compilation is a Shift-JIS one:

- in a header it is compiled both ways, and inline functions, member initialisers and
  constants that hold it get two definitions with different bytes (the linker keeps
  one of them, so Shift-JIS files silently receive UTF-8 or the other way round);
- in a UTF-8 file it is UTF-8 text of type const char[], which compiles wherever the
  logic expects Shift-JIS bytes.

Everywhere else text is written u8"..." (UTF-8, char8_t, which does not convert to the
logic's std::string) or u"..." (UTF-16 for QString).

Usage: check_text_literals.py SOURCE_ROOT COMPILE_COMMANDS_JSON
Exit status 1 and one line per offending literal when the rule is broken.
"""
import json
import os
import re
import shlex
import sys

SCANNED_FOLDERS = ("src", "tests", "bench", "tools", "fuzz")
SOURCE_SUFFIXES = (".cpp", ".cc")
HEADER_SUFFIXES = (".h", ".hpp")
ENCODING_PREFIXES = {"u8", "u", "U", "L"}
SJIS_FLAG = "-fexec-charset=CP932"


def literals(text):
    """Yields (line, encoding prefix, body) of every string and character literal."""
    i, n, line = 0, len(text), 1
    while i < n:
        c = text[i]
        if c == "\n":
            line += 1
            i += 1
        elif text.startswith("//", i):
            end = text.find("\n", i)
            i = n if end < 0 else end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            line += text.count("\n", i, end)
            i = end
        elif c in "\"'":
            start = i
            while start > 0 and (text[start - 1].isalnum() or text[start - 1] == "_"):
                start -= 1
            prefix = text[start:i]
            raw = prefix.endswith("R") and c == '"' and prefix[:-1] in ENCODING_PREFIXES | {""}
            encoding = prefix[:-1] if raw else prefix
            if encoding not in ENCODING_PREFIXES:
                if c == "'" and prefix:  # digit separator: 1'000'000
                    i += 1
                    continue
                encoding = ""
            if raw:
                m = re.match(r'"([^(\s]*)\(', text[i:])
                delimiter = m.group(1)
                end = text.find(")" + delimiter + '"', i)
                end = n if end < 0 else end
                body = text[i + len(m.group(0)):end]
                yield line, encoding, body
                line += body.count("\n")
                i = end + len(delimiter) + 2
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            yield line, encoding, text[i + 1:j]
            i = j + 1
        else:
            i += 1


def sjis_sources(compile_commands_path):
    """Files every one of whose compilations turns narrow literals into Shift-JIS."""
    with open(compile_commands_path, encoding="utf-8") as f:
        entries = json.load(f)
    verdicts = {}
    for entry in entries:
        path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
        args = entry.get("arguments") or shlex.split(entry["command"])
        verdicts[path] = verdicts.get(path, True) and SJIS_FLAG in args
    return {path for path, sjis in verdicts.items() if sjis}


def offences(root, sjis):
    for folder in SCANNED_FOLDERS:
        for dirpath, _, files in os.walk(os.path.join(root, folder)):
            for name in sorted(files):
                is_header = name.endswith(HEADER_SUFFIXES)
                if not (is_header or name.endswith(SOURCE_SUFFIXES)):
                    continue
                path = os.path.realpath(os.path.join(dirpath, name))
                if not is_header and path in sjis:
                    continue
                where = "a header" if is_header else "a file compiled as UTF-8"
                with open(path, encoding="utf-8") as f:
                    text = f.read()
                for line, encoding, body in literals(text):
                    if encoding == "" and any(ord(ch) > 127 for ch in body):
                        yield f"{os.path.relpath(path, root)}:{line}: narrow non-ASCII literal in {where}: \"{body[:40]}\""


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    root = os.path.realpath(argv[1])
    found = list(offences(root, sjis_sources(argv[2])))
    for message in found:
        print(message, file=sys.stderr)
    if found:
        print(f"{len(found)} literal(s) would be read with the wrong encoding: move Shift-JIS "
              "texts into a logic .cpp file, write UTF-8 texts as u8\"...\" or u\"...\".",
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
