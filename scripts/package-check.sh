#!/usr/bin/env bash
# Builds the Debian package and checks what it holds and what it asks for.
# Usage: scripts/package-check.sh [build folder]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")

log=$(cmake --build "$build" --target package 2>&1) || { echo "$log" >&2; exit 1; }
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb="$build/zorvan-velquor_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { echo "no package at $deb" >&2; exit 1; }

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

contents=$(dpkg-deb -c "$deb")
has() { grep -Eq -- "$1" <<<"$contents" || fail "the package lacks $2"; }
has '^-rwxr-xr-x .* \./usr/bin/ZorvanVelquor$' "the program in /usr/bin"
has '^lrwxrwxrwx .* \./usr/bin/zorvan-velquor -> ZorvanVelquor$' "the lower-case launcher"
has ' \./usr/share/zorvan-velquor/Reporte/$' "the ticket templates folder"
has ' \./usr/share/zorvan-velquor/Reporte/Ticket\.xml$' "the ticket template"
has ' \./usr/share/zorvan-velquor/Reporte/TicketComponentes\.xml$' "the ticket template with components"
has ' \./usr/share/applications/zorvan-velquor\.desktop$' "the desktop entry"
has ' \./usr/share/icons/hicolor/scalable/apps/zorvan-velquor\.svg$' "the icon"
# Only the program and its own libraries: no tests, benchmarks, development tools or static
# libraries.
if grep -Eq 'test_|bench|devdb|\.a$|/include/' <<<"$contents"; then
    fail "the package carries more than the program:"$'\n'"$(grep -E 'test_|bench|devdb|\.a$|/include/' <<<"$contents")"
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
dpkg-deb -x "$deb" "$tmp/root"
desktop="$tmp/root/usr/share/applications/zorvan-velquor.desktop"
if [ -f "$desktop" ]; then
    grep -qx 'Exec=zorvan-velquor' "$desktop" || fail "the desktop entry does not start zorvan-velquor"
    grep -qx 'Icon=zorvan-velquor' "$desktop" || fail "the desktop entry names another icon"
fi
sections=$(readelf -S "$tmp/root/usr/bin/ZorvanVelquor")
grep -q '\.debug_info' <<<"$sections" && fail "the program keeps its debug information"
# The launcher must reach the program inside the package.
[ -x "$tmp/root/usr/bin/zorvan-velquor" ] || fail "the launcher does not lead to the program"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# Package names alone, one a line.
depends_names=$(sed 's/([^)]*)//g; s/|/,/g' <<<"$depends" | tr ',' '\n' | tr -d ' ')
declared() { grep -Fqx -- "$1" <<<"$depends_names"; }
# Every library the program and its own libraries link is either one of the package's own
# libraries (beside each other in /usr/lib/zorvan-velquor) or comes from a declared
# package ...
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
own="$tmp/root/usr/lib/zorvan-velquor"
[ -d "$own" ] || fail "the package lacks the program's libraries in /usr/lib/zorvan-velquor"
needed=$( { readelf -d "$tmp/root/usr/bin/ZorvanVelquor"; for l in "$own"/*.so; do [ -f "$l" ] && readelf -d "$l"; done; } |
    sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | sort -u)
[ -n "$needed" ] || fail "the program names no libraries"
for so in $needed; do
    [ -f "$own/$so" ] && continue
    # Most libraries sit in the multiarch folder; some (zint) in /usr/lib itself.
    owner=$(dpkg -S "*/$multiarch/$so" "/usr/lib/$so" 2>/dev/null | head -n1 | cut -d: -f1 || true)
    if [ -z "$owner" ]; then
        fail "no installed package holds $so"
    elif ! declared "$owner"; then
        fail "Depends lacks $owner (for $so)"
    fi
done
# The program finds its libraries where the package puts them, wherever it is unpacked.
missing=$(ldd "$tmp/root/usr/bin/ZorvanVelquor" | grep 'not found' || true)
[ -z "$missing" ] || fail "the program does not find its libraries:"$'\n'"$missing"
for l in "$own"/*.so; do
    [ -f "$l" ] || continue
    readelf -S "$l" | grep -q '\.debug_info' && fail "$(basename "$l") keeps its debug information"
done
# ... and what it loads at run time: the platform plugins and Qt's own Spanish texts.
for pkg in libfbclient2 qt6-qpa-plugins qt6-translations-l10n; do
    declared "$pkg" || fail "Depends lacks $pkg"
done
# A station talks to a server: the server packages are no dependency.
grep -q '^firebird3\.0-server' <<<"$depends_names" && fail "Depends names a Firebird server package"

control=$(dpkg-deb --ctrl-tarfile "$deb" | tar -tv)
for script in postinst postrm; do
    grep -Eq "^-rwxr-xr-x .* \./$script$" <<<"$control" || fail "the package has no executable $script"
done

[ "$failures" -eq 0 ] || exit 1
echo "package ok: $deb"
