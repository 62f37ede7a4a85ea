#!/usr/bin/env bash
# Builds the Debian package from this build tree, unpacks it into a temporary root and checks it
# as a user's system would meet it: the files where the desktop, polkit, man and bash look for
# them, the validators of each format, and the installed programs run from the unpacked root
# without any path into the build tree.
#
# usage: package_test.sh BUILD_DIR SOURCE_DIR VERSION PREFIX MAP_MODULE_DIR FIXTUREGEN
set -euo pipefail

BUILD_DIR=$1 SOURCE_DIR=$2 VERSION=$3 PREFIX=$4 MAP_MODULE_DIR=$5 FIXTUREGEN=$6
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
ROOT=$WORK/root
USR=$ROOT$PREFIX
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# A Debian package installs under /usr, and the prefix is compiled into the programs.
if [[ $PREFIX != /usr ]]; then
    echo "FAIL: this tree installs under $PREFIX; configure it with -DCMAKE_INSTALL_PREFIX=/usr (scripts/package.sh does)" >&2
    exit 1
fi

# --- The package ---------------------------------------------------------------------------------
cpack -G DEB --config "$BUILD_DIR/CPackConfig.cmake" -B "$WORK/out" >"$WORK/cpack.log" 2>&1 ||
    { cat "$WORK/cpack.log" >&2; echo "FAIL: cpack" >&2; exit 1; }
DEB=$WORK/out/zelvo-viewer_${VERSION}_$(dpkg --print-architecture).deb
[[ -f $DEB ]] || { ls "$WORK/out" >&2; echo "FAIL: no $DEB" >&2; exit 1; }
dpkg-deb -x "$DEB" "$ROOT"

# Computed library dependencies, and what the programs run or load without linking it.
depends=$(dpkg-deb -f "$DEB" Depends)
for needed in libqt6core6 libqt6widgets6 libvlc5 libc6 dosfstools pkexec vlc-plugin-base libswscale6 libswresample4 libssl3 \
    libqt6svg6 libqt6webenginecore6-bin fonts-dejavu-core; do
    [[ ", $depends," == *", $needed"[\ ,\(]* ]] || fail "Depends lacks $needed: $depends"
done
# A font with Hangul, or the Korean texts of the windows and the report come out empty on a
# desktop without one: one entry of Depends offers the family the programs name.
hangul_font=', ([a-z0-9.+-]+( \([^)]*\))? \| )*fonts-nanum[ ,]'
[[ ", $depends," =~ $hangul_font ]] ||
    fail "Depends lacks a Hangul font (fonts-nanum): $depends"

# --- Where each file belongs ---------------------------------------------------------------------
expected_files=(
    "bin/zelvo"
    "bin/zelvo-commands"
    "bin/zelvo-viewer"
    "libexec/zelvo-format-helper"
    "share/applications/zelvo-viewer.desktop"
    "share/metainfo/org.zelvo.viewer.metainfo.xml"
    "share/mime/packages/zelvo-viewer.xml"
    "share/icons/hicolor/scalable/apps/zelvo-viewer.svg"
    "share/polkit-1/actions/org.zelvo.viewer.format-card.policy"
    "share/man/man1/zelvo.1.gz"
    "share/man/man1/zelvo-viewer.1.gz"
    "share/man/man1/zelvo-commands.1.gz"
    "share/bash-completion/completions/zelvo"
    "share/doc/zelvo-viewer/copyright"
    "share/doc/zelvo-viewer/changelog.gz"
    "share/lintian/overrides/zelvo-viewer"
)
for size in 16 22 24 32 48 64 128 256 512; do
    expected_files+=("share/icons/hicolor/${size}x${size}/apps/zelvo-viewer.png")
done
# The modules the viewer and the commands load by file name (the map, printing, rendering), as
# their code names them: plain or UTF-16 string literals (QStringLiteral).
mapfile -t modules < <(for program in "$USR/bin/zelvo-viewer" "$USR/bin/zelvo-commands"; do
    grep -aoP 'libzelvo_[a-z_]+\.so' "$program" || true
    grep -aoP 'l\x00i\x00b\x00z\x00e\x00l\x00v\x00o\x00_\x00(?:[a-z_]\x00)+\.\x00s\x00o\x00' "$program" | tr -d '\0' || true
done | sort -u)
[[ " ${modules[*]} " == *" libzelvo_map.so "* ]] || fail "the viewer names no map module: ${modules[*]}"
for module in "${modules[@]}"; do
    expected_files+=("$MAP_MODULE_DIR/$module")
done
for file in "${expected_files[@]}"; do
    [[ -e $USR/$file ]] || fail "missing $PREFIX/$file"
done
for program in bin/zelvo bin/zelvo-commands bin/zelvo-viewer libexec/zelvo-format-helper; do
    [[ -x $USR/$program ]] || fail "$PREFIX/$program is not executable"
done

# Nothing else: a file that lands in the package by accident (a test, a tool) shows up here.
(cd "$ROOT" && find . ! -type d | sed 's|^\./||' | sort) >"$WORK/packaged"
printf '%s\n' "${expected_files[@]/#/${PREFIX#/}/}" | sort >"$WORK/expected"
unexpected=$(comm -23 "$WORK/packaged" "$WORK/expected")
[[ -z $unexpected ]] || fail "unexpected files in the package: $unexpected"

# No program or module may look for libraries in the build tree.
while IFS= read -r elf; do
    if readelf -d "$elf" | grep -E 'R(UN)?PATH' | grep -q "$BUILD_DIR"; then
        fail "$elf searches the build tree for libraries"
    fi
done < <(find "$ROOT" -type f \( -perm -u+x -o -name '*.so' \))

# Each icon is rendered at the size its folder names (the PNG header holds width and height).
for size in 16 22 24 32 48 64 128 256 512; do
    png=$USR/share/icons/hicolor/${size}x${size}/apps/zelvo-viewer.png
    [[ -f $png ]] || continue
    read -r width height < <(od -An -tu1 -j16 -N8 "$png" |
        awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
    [[ "$width $height" == "$size $size" ]] || fail "icon ${size}x${size} is ${width}x${height}"
done

# --- Formats, checked by their own validators ----------------------------------------------------
desktop=$USR/share/applications/zelvo-viewer.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$USR/share/metainfo/org.zelvo.viewer.metainfo.xml" >"$WORK/appstream.log" 2>&1 ||
    { cat "$WORK/appstream.log" >&2; fail "appstreamcli validate"; }
xmllint --noout "$USR/share/polkit-1/actions/org.zelvo.viewer.format-card.policy" || fail "policy XML"

# The desktop entry is the one the viewer names as its own (window icon, launcher progress), and
# starts the installed program.
grep -q 'setDesktopFileName(QStringLiteral("zelvo-viewer"))' "$SOURCE_DIR/src/app/main.cpp" ||
    fail "the viewer does not name zelvo-viewer.desktop as its desktop entry"
grep -q '"application://zelvo-viewer.desktop"' "$SOURCE_DIR/src/controls/ZLVLauncherEntry.h" ||
    fail "the launcher entry names another desktop entry"
exec_program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[[ -x $USR/bin/$exec_program ]] || fail "Exec=$exec_program is not an installed program"

# The MIME types the entry opens are the ones the package defines, and their globs compile.
mkdir -p "$WORK/mime/packages"
cp "$USR/share/mime/packages/zelvo-viewer.xml" "$WORK/mime/packages/"
update-mime-database "$WORK/mime" >"$WORK/mime.log" 2>&1 || { cat "$WORK/mime.log" >&2; fail "update-mime-database"; }
for glob in 'application/x-zelvo-drive-record:\*\.drv' 'application/x-zelvo-obd-record:\*\.obd'; do
    grep -q ":$glob\$" "$WORK/mime/globs2" || fail "no glob $glob"
    grep -q "MimeType=.*${glob%%:*};" "$desktop" || fail "the desktop entry does not open ${glob%%:*}"
done

# pkexec starts the helper only by the path the policy names: the installed helper.
helper_path=$(sed -n 's|.*"org.freedesktop.policykit.exec.path">\(.*\)</annotate>.*|\1|p' \
    "$USR/share/polkit-1/actions/org.zelvo.viewer.format-card.policy")
[[ $helper_path == "$PREFIX/libexec/zelvo-format-helper" ]] || fail "the policy names $helper_path"

# --- Man pages and completion know every subcommand ----------------------------------------------
mapfile -t subcommands < <(sed -n 's/^ *{"\([a-z]*\)", run[A-Za-z]*Command[,}].*/\1/p' "$SOURCE_DIR/src/cli/main.cpp")
((${#subcommands[@]} > 0)) || fail "no subcommands found in src/cli/main.cpp"
zcat "$USR/share/man/man1/zelvo.1.gz" >"$WORK/zelvo.1"
for section in NAME SYNOPSIS COMMANDS 'EXIT STATUS' EXAMPLES; do
    grep -qx "\.SH $section" "$WORK/zelvo.1" || fail "zelvo(1) has no section $section"
done
MANWIDTH=80 man -l "$WORK/zelvo.1" >/dev/null 2>"$WORK/man.log" || fail "zelvo(1) does not render"
if [[ -s $WORK/man.log ]]; then
    cat "$WORK/man.log" >&2
    fail "zelvo(1) renders with warnings"
fi

# Completion, as bash runs it: COMP_WORDS typed so far, the candidates offered.
complete_words() {
    bash -c '
        source /usr/share/bash-completion/bash_completion
        source "$1"; shift
        COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1))
        COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
        _zelvo
        printf "%s\n" "${COMPREPLY[@]}"' complete "$USR/share/bash-completion/completions/zelvo" "$@"
}
offered_commands=$(complete_words zelvo '')
for command in "${subcommands[@]}"; do
    grep -Eq "^\\\\fB$command(\\\\fR| )" "$WORK/zelvo.1" || fail "zelvo(1) does not describe $command"
    grep -qx "$command" <<<"$offered_commands" || fail "the completion does not offer $command"
done
# Each case: what is typed, a candidate that must be offered.
completion_cases=(
    "zelvo --v|--version"
    "zelvo config s|set"
    "zelvo config set config.bin vid_enc_r|vid_enc_res="
    "zelvo config apply config.bin v|video"
    "zelvo config apply config.bin video wd|wdr="
    "zelvo config apply config.bin audio mic|micSeg="
    "zelvo telemetry --g|--gpx"
)
for case in "${completion_cases[@]}"; do
    read -ra typed <<<"${case%|*}"
    [[ ${case%|*} == *' ' ]] && typed+=('')
    grep -qxF -- "${case#*|}" <(complete_words "${typed[@]}") || fail "completing '${case%|*}' does not offer ${case#*|}"
done
# Fields the record computes (checksum, plate flag) or keeps as the camera wrote them (Wi-Fi) are
# not offered for `config set`, which refuses them.
for refused in checksum osd_plate wifi_; do
    [[ -z $(complete_words zelvo config set config.bin "$refused") ]] || fail "the completion offers $refused"
done

# --- The installed programs, run from the unpacked root ------------------------------------------
unset LD_LIBRARY_PATH
[[ $("$USR/bin/zelvo" --version) == "zelvo $VERSION" ]] || fail "zelvo --version: $("$USR/bin/zelvo" --version)"
[[ $(QT_QPA_PLATFORM=offscreen "$USR/bin/zelvo-viewer" --version) == *"$VERSION"* ]] || fail "zelvo-viewer --version"
"$FIXTUREGEN" card "$WORK/card" >/dev/null
"$USR/bin/zelvo" scan "$WORK/card" >"$WORK/scan" || fail "zelvo scan exits with $?"
grep -q 'alwa_.*_F\.mp4' "$WORK/scan" || fail "zelvo scan lists no recording: $(head -3 "$WORK/scan")"
# A command that zelvo hands to zelvo-commands beside it.
"$USR/bin/zelvo" config default "$WORK/config.bin" || fail "zelvo config default (through zelvo-commands)"
[[ $(stat -c %s "$WORK/config.bin" 2>/dev/null) == 500 ]] || fail "config default wrote no 500-byte record"

# --- Debian's own checks -------------------------------------------------------------------------
lintian --fail-on error "$DEB" >"$WORK/lintian.log" 2>&1 ||
    { cat "$WORK/lintian.log" >&2; fail "lintian reports errors"; }

if ((failures > 0)); then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "package $(basename "$DEB") passed"
