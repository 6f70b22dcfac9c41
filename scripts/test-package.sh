#!/usr/bin/env bash
# Builds the Debian package and checks it as an installation would be used: its files
# unpacked into a scratch root, its dependencies declared, the installed sorvi reading the
# sample database, and the installed main program starting offscreen for a user who
# cannot write the installation, with the user's own folder filled beside.
#   scripts/test-package.sh [BUILD_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/package.sh "$@" >/dev/null
deb=$(ls build/package/sorvi_*.deb | head -n 1)
scratch=$(mktemp -d)
pid=
cleanup() {
  [[ -n $pid ]] && kill "$pid" 2>/dev/null || true
  chmod -R u+w "$scratch" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "package: $*" >&2; exit 1; }

root=$scratch/root
dpkg-deb -x "$deb" "$root"
lib=$root/usr/lib/sorvi
for file in "$lib/SORVIWIN" "$lib/Update" "$lib/sorvi" "$lib/libtume01.so" "$lib/KOMATYPE.DAT" \
            "$lib/Kifu/Sorvi.ipx" "$lib/Ksname.dat" "$lib/html/index.html" \
            "$root/usr/share/applications/sorviwin.desktop" \
            "$root/usr/share/icons/hicolor/256x256/apps/sorviwin.png"; do
  [[ -e $file ]] || fail "missing ${file#"$root"}"
done
[[ $(readlink -f "$root/usr/bin/sorviwin") == "$lib/SORVIWIN" ]] || fail "usr/bin/sorviwin is no link to the program"
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 fonts-ipaexfont-mincho qt6-qpa-plugins; do
  [[ $depends == *"$package"* ]] || fail "Depends lacks $package: $depends"
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root/usr/share/applications/sorviwin.desktop"
fi
games=$("$lib/sorvi" list "$lib/Kifu/Sorvi.ipx" | wc -l)
((games > 0)) || fail "the installed sorvi lists no sample game"

# A user who cannot write the installation: root runs the program as nobody.
home=$scratch/home
mkdir -p "$home"
chmod 755 "$scratch"
as_user=()
if [[ $(id -u) -eq 0 ]]; then
  chown -R nobody "$home"
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
else
  chmod -R a-w "$root"
fi
"${as_user[@]}" env HOME="$home" XDG_RUNTIME_DIR="$home/run" QT_QPA_PLATFORM=offscreen \
  "$lib/SORVIWIN" >"$scratch/log" 2>&1 &
pid=$!
sleep 6
kill -0 "$pid" 2>/dev/null || { cat "$scratch/log"; fail "SORVIWIN did not keep running"; }
user=$home/.local/share/sorvi
[[ -f $user/Kifu/Sorvi.ipx && ! -L $user/Kifu ]] || fail "no copy of the sample database in $user"
[[ -L $user/KOMATYPE.DAT ]] || fail "the artwork is not linked into $user"

# Closed as at the end of a session, it saves its settings, naming the database it opened.
kill -TERM "$pid"
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
kill -0 "$pid" 2>/dev/null && fail "SORVIWIN did not close on SIGTERM"
pid=
grep -aq "Kifu/Sorvi.ipx" "$user/SORVIWIN.INI" || { cat "$scratch/log"; fail "SORVIWIN did not open the sample database"; }
echo "package: $(basename "$deb") ok ($games sample games listed)"
