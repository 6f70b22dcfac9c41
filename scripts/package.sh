#!/usr/bin/env bash
# Builds the Debian package into build/package/: the release build (or the build folder
# given), the sample master files and database made for it, then CPack.
#   scripts/package.sh [BUILD_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
if [[ $build == build/release ]]; then scripts/build.sh release; else cmake --build "$build"; fi

# The sample data, made by the same script as a development folder's, in a folder of its
# own (a development folder holds the developer's own settings and games).
sample=$PWD/build/package/sample
rm -rf "$sample"
mkdir -p "$sample"
ln -s "$PWD/$build/bin/KOMATYPE.DAT" "$sample/KOMATYPE.DAT"
ln -s "$PWD/$build/bin/sorvi" "$sample/sorvi"
scripts/prepare-program-folder.sh "$sample" >/dev/null
rm "$sample/KOMATYPE.DAT" "$sample/sorvi"

cmake "$build" -DSORVI_SAMPLE_FOLDER="$sample" >/dev/null
(cd "$build" && cpack -G DEB -B "$OLDPWD/build/package" >/dev/null)
rm -rf build/package/_CPack_Packages
ls build/package/*.deb
