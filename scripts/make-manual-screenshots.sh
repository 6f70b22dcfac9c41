#!/usr/bin/env bash
# Makes the pictures of the user manual (docs/manual/images): runs SORVIWIN on the sample
# database in a fresh program folder under a virtual X display, drives it with xdotool as
# a user would and keeps 256-colour PNGs. Rerun after the windows change, then commit
# the pictures.
#
#   scripts/make-manual-screenshots.sh [BUILD_FOLDER]    (default build/release)
#
# The build folder must hold SORVIWIN, sorvi and the artwork (scripts/build.sh release).
# Needs Xvfb, xdotool and ImageMagick (apt-get install xvfb xdotool imagemagick).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
images=docs/manual/images

for tool in Xvfb xdotool import convert; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is missing: apt-get install xvfb xdotool imagemagick" >&2
    exit 1
  fi
done
if [[ ! -x $build/bin/SORVIWIN || ! -x $build/bin/sorvi || ! -e $build/bin/KOMATYPE.DAT ]]; then
  echo "$build/bin lacks SORVIWIN, sorvi or the artwork: build them first" >&2
  exit 1
fi

work=$(mktemp -d)
xvfb_pid=
sorvi_pid=
cleanup() {
  [[ -n $sorvi_pid ]] && kill "$sorvi_pid" 2>/dev/null || true
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A program folder as at a first start: the build's programs and artwork, then the sample
# master files and database. The user's own settings in the build folder stay out.
program=$work/program
mkdir -p "$program"
for file in "$build"/bin/*; do
  case $(basename "$file") in
    SORVIWIN | sorvi | libtume01.so* | KOMATYPE.DAT | *.BMP | *.bmp) cp -P "$file" "$program/" ;;
  esac
done
scripts/prepare-program-folder.sh "$program" >/dev/null

# A display number nobody uses.
display=90
while [[ -e /tmp/.X$display-lock || -e /tmp/.X11-unix/X$display ]]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=:$display
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

export XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb
mkdir -m 700 "$XDG_RUNTIME_DIR"
"$program/SORVIWIN" >"$work/sorviwin.log" 2>&1 &
sorvi_pid=$!

# The visible top-level window whose title matches, once it has appeared.
window() { xdotool search --sync --onlyvisible --name "$1" | head -1; }
# Keys go to the window that has the focus; there is no window manager to give it.
keys() {
  local id=$1
  shift
  xdotool windowfocus --sync "$id"
  for key in "$@"; do
    xdotool key "$key"
    sleep 0.15
  done
}
# The rectangle x y width height of a window on the screen.
geometry() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  echo "$X $Y $WIDTH $HEIGHT"
}
# Keeps part of the screen as a 256-colour PNG.
shoot() {
  local name=$1 x=$2 y=$3 w=$4 h=$5
  import -window root -crop "${w}x${h}+${x}+${y}" +repage "$work/$name.png"
  convert "$work/$name.png" +dither -colors 256 -strip "PNG8:$images/$name.png"
  echo "$images/$name.png"
}

mkdir -p "$images"
main=$(window "Sorvi for Win")
sleep 2  # the first activation opens the sample database

# The game list, then a game from it, replayed to the middle game.
keys "$main" i
list=$(window "^棋譜一覧")
sleep 0.5
keys "$list" Down Down Down
read -r x y w h < <(geometry "$list")
shoot game_list "$x" "$y" "$w" "$h"
keys "$list" Return
sleep 0.5
keys "$main" $(printf 'Right %.0s' $(seq 35))
sleep 1
read -r x y w h < <(geometry "$main")
shoot main_window "$x" "$y" "$w" "$h"

# The File menu drops over the board: the upper part of the window is enough.
keys "$main" alt+f
sleep 0.5
shoot file_menu "$x" "$y" 520 "$((h < 560 ? h : 560))"
keys "$main" Escape
