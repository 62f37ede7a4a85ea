#pragma once

#include <QFont>
#include <QStringList>

// The font families the windows and the incident report rely on, so that a Korean text never
// depends on whichever fonts a machine happens to have. The Debian package depends on Nanum Barun
// Gothic (fonts-nanum) or, in its place, Noto Sans CJK (fonts-noto-cjk), and on DejaVu Sans Mono
// (fonts-dejavu-core). (Nanum Gothic itself is not named: its space reads back from a PDF as
// nothing, so a reader's search and copy would run the words together.)
class ZLVFonts {
public:
    // The families with Hangul, the one the package brings first.
    static QStringList hangulFamilies();
    // The font with the Hangul families behind its own: a window keeps the desktop's font for
    // Latin text and takes Hangul from the named families.
    static QFont withHangul(const QFont& font);
    // The incident report's and its map's font, the same on every machine: Nanum Barun Gothic
    // (DejaVu Sans Mono for columns of names and sums, their Hangul from Nanum Barun Gothic).
    static QFont documentFont(double pointSize, bool bold = false, bool fixedPitch = false);
    // The application font with the Hangul families; every window takes it from there.
    static void applyToApplication();
};
