#!/usr/bin/env bash
# Fills a program folder (default build/release/bin) for a first start: the sample master
# files and the sample database Kifu/Sorvi.ipx imported from a folder of records
# (default data/sample/kif). The build
# has already drawn the artwork there. What exists is left alone, so the user's own
# master files, games and SORVIWIN.INI survive a second run.
set -euo pipefail
cd "$(dirname "$0")/.."
folder=${1:-build/release/bin}
records=${2:-data/sample/kif}
sorvi=$folder/sorvi

if [[ ! -e $folder/KOMATYPE.DAT ]]; then
  echo "no artwork in $folder: build first" >&2
  exit 1
fi
if [[ ! -e $folder/Ksname.dat ]]; then
  python3 scripts/make-sample-masters.py "$folder"
fi
if [[ ! -e $folder/VOLQUEN.WAV ]]; then
  # The piece-click sound: a short decaying knock, 22 kHz mono.
  python3 - "$folder/VOLQUEN.WAV" <<'PY'
import math, random, struct, sys, wave
rng = random.Random(7)
rate, frames = 22050, []
for i in range(int(rate * 0.08)):
    t = i / rate
    knock = math.sin(2 * math.pi * 820 * t) * 0.6 + (rng.random() * 2 - 1) * 0.4
    frames.append(int(26000 * knock * math.exp(-t * 70)))
with wave.open(sys.argv[1], "wb") as out:
    out.setnchannels(1)
    out.setsampwidth(2)
    out.setframerate(rate)
    out.writeframes(struct.pack(f"<{len(frames)}h", *frames))
PY
fi
if [[ ! -e $folder/Kifu/Sorvi.ipx ]]; then
  mkdir -p "$folder/Kifu"
  # Built beside and moved into place, so an interrupted run leaves no half database.
  rm -rf "$folder/Kifu/.sample"
  mkdir "$folder/Kifu/.sample"
  "$sorvi" create "$folder/Kifu/.sample/Sorvi.ipx" >/dev/null
  "$sorvi" import "$folder/Kifu/.sample/Sorvi.ipx" "$records" --dat "$folder"
  mv "$folder"/Kifu/.sample/* "$folder/Kifu/"
  rmdir "$folder/Kifu/.sample"
fi
