#!/usr/bin/env bash
# Builds the Debian package, checks its fields and contents, validates the
# desktop entry, the metainfo and the manual page it carries, then unpacks it
# into a scratch root and starts the installed program on a private X server.
set -euo pipefail
build="$1"
scripts="$(cd "$(dirname "${BASH_SOURCE[0]}")/../scripts" && pwd)"
fail() { echo "FAIL: $*"; exit 1; }

work=$(mktemp -d)
source "$scripts/xvfb.sh"
trap 'kill "${pid:-}" 2>/dev/null || true; stop_xvfb; rm -rf "$work"' EXIT

(cd "$build" && cpack -G DEB -B "$work/out" >/dev/null) || fail "cpack -G DEB failed"
deb=$(ls "$work"/out/hydrogen-wave-functions_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "no package built"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = hydrogen-wave-functions ] || fail "Package: $(field Package)"
[ -n "$(field Version)" ] || fail "no Version"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
case "$(field Section)" in science | education) ;; *) fail "Section: $(field Section)" ;; esac
[ -n "$(field Description)" ] || fail "no Description"
depends=$(field Depends)
for dep in libqt6widgets6 libqt6gui6 libhwy1 qt6-qpa-plugins fonts-wine fonts-liberation fonts-dejavu-core; do
  grep -q "\b$dep\b" <<<"$depends" || fail "Depends lacks $dep: $depends"
done

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/bin/hydrogen-wave-functions \
  ./usr/share/applications/net.hydrogenatom.WaveFunctions.desktop \
  ./usr/share/metainfo/net.hydrogenatom.WaveFunctions.metainfo.xml \
  ./usr/share/icons/hicolor/scalable/apps/hydrogen-wave-functions.svg \
  ./usr/share/icons/hicolor/16x16/apps/hydrogen-wave-functions.png \
  ./usr/share/icons/hicolor/256x256/apps/hydrogen-wave-functions.png \
  ./usr/share/man/man1/hydrogen-wave-functions.1.gz; do
  grep -qx "$path" <<<"$contents" || fail "package lacks $path"
done
if grep -qE 'test|bench|make_' <<<"$contents"; then fail "package carries build tools: $(grep -E 'test|bench|make_' <<<"$contents")"; fi

root="$work/root"
dpkg-deb -x "$deb" "$root"
share="$root/usr/share"
desktop-file-validate "$share/applications/net.hydrogenatom.WaveFunctions.desktop" || fail "desktop entry does not validate"
appstreamcli validate --no-net "$share/metainfo/net.hydrogenatom.WaveFunctions.metainfo.xml" >/dev/null \
  || fail "metainfo does not validate"
warnings=$(MANWIDTH=80 man --warnings -l "$share/man/man1/hydrogen-wave-functions.1.gz" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man page warnings: $warnings"

# The installed program, started as a menu entry would start it.
export QT_QPA_PLATFORM=xcb
start_xvfb
"$root/usr/bin/hydrogen-wave-functions" &
pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Hydrogen atom wave functions$' | head -n 1) \
  || fail "the installed program opened no window"
exit_by_alt_e "$pid" "$window" || fail "the installed program did not end cleanly"
pid=
echo "PASS: $(basename "$deb") builds, validates, installs into a scratch root and runs from it"
