#!/usr/bin/env bash
# Takes the README's pictures of the real viewer under Xvfb, playing the demo card.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
BUILD_DIR=${ZELVO_BUILD_DIR:-build}
CARD=$(mktemp -d)
trap 'rm -rf "$CARD"' EXIT
"$BUILD_DIR/tools/fixturegen/zelvo-fixturegen" card "$CARD/card"
# Xvfb runs as the caller; the web view's sandbox cannot start as root.
[[ $(id -u) -ne 0 ]] || export QTWEBENGINE_DISABLE_SANDBOX=1
shoot() {
  xvfb-run -a -s "-screen 0 1280x800x24" "$BUILD_DIR/tools/screenshot/zelvo-screenshot" "$@"
}
shoot "$CARD/card/Video/Always/alwa_20240307_150409_F.mp4" docs/viewer-playing.png --seconds 8
shoot "$CARD/card/Video/Always/alwa_20240307_150409_F.mp4" docs/viewer-map.png --seconds 8 --map
# A whole trip on the map: five minutes of one drive in five moments, with an event recording in
# it, its third moment playing. There is no network here: the map shows the route without tiles.
for minute in 0 1 2 3 4; do
  "$BUILD_DIR/tools/fixturegen/zelvo-fixturegen" moment "$CARD/trip" --kind always --seconds 60 \
    --start "2024-03-07 09:0$minute:00" --drive-start "2024-03-07 09:00:00" --seed 5 --size 640x360
done
"$BUILD_DIR/tools/fixturegen/zelvo-fixturegen" moment "$CARD/trip" --kind event --seconds 20 \
  --start "2024-03-07 09:03:20" --drive-start "2024-03-07 09:00:00" --seed 5 --size 640x360
shoot "$CARD/trip/alwa_20240307_090200_F.mp4" docs/viewer-trip-map.png --seconds 10 --map
# The card's recordings grouped into trips, the first trip playing through.
shoot "$CARD/card" docs/viewer-trips.png --seconds 8 --trips
# Full screen with its skinned control bar.
shoot "$CARD/card/Video/Always/alwa_20240307_150409_F.mp4" docs/viewer-full-screen.png --seconds 8 --full-screen
# The settings pages of the demo card, described as a mounted USB volume (Korean in the Hangul
# font install-deps.sh installs, the one the windows name).
cat > "$CARD/volumes.json" <<JSON
{"volumes": [{"volumeName": "ZELVO", "mountedURL": "$CARD/card", "deviceFilePath": "sdx1", "deviceModel": "USB Reader", "volumeSize": 32000000000}]}
JSON
ZELVO_VOLUMES_FILE="$CARD/volumes.json" xvfb-run -a -s "-screen 0 1280x800x24" \
  "$BUILD_DIR/tools/screenshot/zelvo-screenshot" --settings docs
# The first start without a card, offering the demo card as the mounted volume it is described as;
# then the window under a Korean desktop. A fresh configuration folder: no stored language.
ZELVO_VOLUMES_FILE="$CARD/volumes.json" XDG_CONFIG_HOME="$CARD/config" \
  shoot --empty docs/viewer-empty.png --seconds 3
LANG=ko_KR.UTF-8 LANGUAGE= LC_ALL= LC_MESSAGES= XDG_CONFIG_HOME="$CARD/config" \
  shoot "$CARD/card/Video/Always/alwa_20240307_150409_F.mp4" docs/viewer-ko.png --seconds 8
ZELVO_VOLUMES_FILE="$CARD/volumes.json" xvfb-run -a -s "-screen 0 1280x800x24" \
  "$BUILD_DIR/tools/screenshot/zelvo-screenshot" --time-setup docs/time-setup.png
# The settings window's loading overlay with its remaining time, and the icon with the same bar.
ZELVO_VOLUMES_FILE="$CARD/volumes.json" xvfb-run -a -s "-screen 0 1280x800x24" \
  "$BUILD_DIR/tools/screenshot/zelvo-screenshot" --progress docs
shoot --drive-records docs
# The format window over a card held in a sparse disk image (the picture formats nothing).
truncate -s 8000000000 "$CARD/card.img"
cat > "$CARD/format-volumes.json" <<JSON
{"volumes": [{"volumeName": "ZELVO", "mountedURL": "$CARD/card", "deviceFilePath": "sdx1", "deviceModel": "USB Reader", "imageFile": "$CARD/card.img"}]}
JSON
ZELVO_VOLUMES_FILE="$CARD/format-volumes.json" xvfb-run -a -s "-screen 0 1280x800x24" \
  "$BUILD_DIR/tools/screenshot/zelvo-screenshot" --format docs/format.png
# An incident export of a range of the first drive: its window, and its report rendered as a page.
xvfb-run -a -s "-screen 0 1280x800x24" "$BUILD_DIR/tools/screenshot/zelvo-screenshot" \
  "$CARD/card/Video/Always/alwa_20240307_150409_F.mp4" --incident "$CARD/incident"
cp "$CARD/incident/incident-export.png" "$CARD/incident/incident-range.png" docs/
REPORT=$(find "$CARD/incident" -name report.pdf | head -n 1)
pdftoppm -png -r 60 -singlefile "$REPORT" docs/incident-report
# The video export window over the first drive, and a frame of the video it renders (720p).
xvfb-run -a -s "-screen 0 1280x800x24" "$BUILD_DIR/tools/screenshot/zelvo-screenshot" \
  "$CARD/card/Video/Always/alwa_20240307_150409_F.mp4" --video-export "$CARD/video"
cp "$CARD/video/video-export.png" docs/
ffmpeg -nostdin -v error -y -ss 5 -i "$CARD/video/video.mp4" -frames:v 1 docs/video-frame.png
echo "Wrote docs/video-export.png, docs/video-frame.png, docs/viewer-playing.png, docs/viewer-map.png, docs/viewer-trips.png, docs/viewer-trip-map.png, docs/viewer-empty.png, docs/viewer-ko.png, docs/viewer-full-screen.png, docs/settings-*.png, docs/time-setup.png, docs/progress-*.png, docs/drive-records-*.png, docs/format.png and docs/incident-*.png"
