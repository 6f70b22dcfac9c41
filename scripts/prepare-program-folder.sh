#!/usr/bin/env bash
# Fills a program folder (default build/release/bin) for a first start: the sample master
# files, the sample database Kifu/Sorvi.ipx imported from a folder of records
# (default data/sample/kif) and the piece click. The build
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
if [[ ! -e $folder/VOLQUEN.WAV && -e $folder/WAV1/volquen.wav ]]; then
  # The click the program checks the sound output with; the build speaks it into every
  # voice set (tools/voices) and beside the programs, where a copied folder may lack it.
  cp "$folder/WAV1/volquen.wav" "$folder/VOLQUEN.WAV"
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
