#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs a built tree into a scratch prefix as a packager would, checks the layout and the
# installed desktop files, then plays the installed program on a virtual display.
# Usage: install_test.sh <build dir> <scratch dir> <application id> <component id>
#        <icon sizes, ;-separated>
set -euo pipefail

build=$1 work=$2 id=$3 component=$4
IFS=';' read -r -a sizes <<<"$5"
here=$(cd "$(dirname "$0")" && pwd)
prefix=$work/prefix

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

rm -rf "$work"
mkdir -p "$work"
cmake --install "$build" --prefix "$prefix" >"$work/install.log"

expected=(
    bin/korvel
    share/korvel/Korvel.hlp
    share/korvel/Korvel.de.hlp
    "share/applications/$id.desktop"
    "share/metainfo/$component.metainfo.xml"
    share/doc/korvel/README.md
    share/doc/korvel/COPYING
    share/man/man6/korvel.6
    "share/icons/hicolor/scalable/apps/$id.svg"
)
for size in "${sizes[@]}"; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for file in "${expected[@]}"; do
    [ -f "$prefix/$file" ] || fail "the install tree lacks $file"
done
[ -x "$prefix/bin/korvel" ] || fail "bin/korvel is not executable"
# Build helpers, tests and benchmarks stay in the build tree.
extra=$(find "$prefix/bin" -mindepth 1 ! -name korvel)
[ -z "$extra" ] || fail "bin/ holds more than the game: $extra"

# A PNG keeps its width and height as big-endian words at bytes 16 to 23.
for size in "${sizes[@]}"; do
    png=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
    read -r -a dims < <(od -An -tu1 -j16 -N8 "$png")
    width=$(((dims[0] << 24) | (dims[1] << 16) | (dims[2] << 8) | dims[3]))
    height=$(((dims[4] << 24) | (dims[5] << 16) | (dims[6] << 8) | dims[7]))
    if [ "$width" -ne "$size" ] || [ "$height" -ne "$size" ]; then
        fail "the ${size}x${size} icon is ${width}x${height}"
    fi
done

desktop=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$component.metainfo.xml
lint=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $lint"
[ -z "$lint" ] || fail "desktop-file-validate: $lint"
remarks=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) ||
    fail "appstreamcli rejects the installed metadata: $remarks"
! grep -E '^[EWIP]: ' <<<"$remarks" || fail "appstreamcli has remarks on the installed metadata"

# A Qt from the system needs no run path, and the game ships no library of its own.
if readelf -d "$prefix/bin/korvel" | grep -E 'R(UN)?PATH'; then
    fail "the installed program carries a run path"
fi

# The validators check each file alone; the three must also name one another.
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry does not name the icon $id"
grep -qx "Exec=korvel" "$desktop" || fail "the desktop entry does not start korvel"
grep -q "<id>$component</id>" "$metainfo" || fail "the metadata does not carry the id $component"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the metadata does not launch $id.desktop"
grep -q "<binary>korvel</binary>" "$metainfo" || fail "the metadata does not provide korvel"

# The command line is read before any display is opened.
no_display=(env -u DISPLAY -u WAYLAND_DISPLAY)
help=$("${no_display[@]}" "$prefix/bin/korvel" --help) || fail "korvel --help failed"
[[ $help == "Usage: korvel "* ]] || fail "korvel --help printed: $help"
version=$("${no_display[@]}" "$prefix/bin/korvel" --version) || fail "korvel --version failed"
grep -q "<release version=\"${version#korvel }\"" "$metainfo" ||
    fail "korvel --version printed $version, not the metadata's release"
status=0
"${no_display[@]}" "$prefix/bin/korvel" --no-such-option >"$work/refused.out" \
    2>"$work/refused.err" || status=$?
[ "$status" -eq 2 ] || fail "an unknown option ended with status $status, not 2"
[ ! -s "$work/refused.out" ] || fail "an unknown option printed to standard output"
[ "$(head -n 1 "$work/refused.err")" = "korvel: unknown option '--no-such-option'" ] ||
    fail "an unknown option said: $(head -n 1 "$work/refused.err")"
grep -q "^Usage: korvel " "$work/refused.err" || fail "an unknown option gave no usage"

"$here/../../scripts/on-virtual-display" 1280x1024x24 \
    "$here/start_installed.sh" "$prefix/bin/korvel" "$work" "$desktop"
