#!/usr/bin/env bash
# Installs every Debian package the product, its tests, benchmarks and fuzzers need.
# Does nothing (and needs no network) when all of them are already present.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git ccache mold
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools linguist-qt6 qt6-svg-dev qt6-translations-l10n
  qt6-webengine-dev qt6-webengine-dev-tools qt6-webchannel-dev
  libvlc-dev libvlc-bin vlc-plugin-base vlc-plugin-video-output
  ffmpeg libavformat-dev libavcodec-dev libavutil-dev libswscale-dev libswresample-dev libssl-dev poppler-utils
  libjs-leaflet dosfstools mtools libcups2-dev cups-daemon cups-client libsqlite3-dev
  xvfb xauth imagemagick
  libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
  scdoc librsvg2-bin dpkg-dev desktop-file-utils appstream lintian libxml2-utils bash-completion
  shared-mime-info man-db
  fonts-nanum fonts-dejavu-core
)

missing=()
for pkg in "${PACKAGES[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done

if [[ ${#missing[@]} -eq 0 ]]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=()
[[ $(id -u) -eq 0 ]] || SUDO=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -q
"${SUDO[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
