#pragma once

#include "RecordingTree.h"

#include <cstdio>
#include <string>

// A card with what makes a listing go wrong, for comparing the tool's compact listing with the
// viewer's list: names that tie in the order (the same name in two folders, names without a
// date) in folders whose paths order differently from their names ("100" and "100-b": '-'
// sorts before '/'), dates read leniently or out of range, names with characters outside
// ASCII and with control characters, folders reached twice through a link, files that are not
// recordings, and enough recordings in several folders to fill many batches and many pages of
// output.
inline void fillOddCard(const RecordingTree& tree)
{
    tree.files({
        "park_20240308_010203_R.mp4",
        "DCIM/100/alwa_20240307_150409_F.mp4",
        "DCIM/100/alwa_20240307_150409_R.mp4",
        "DCIM/100-b/alwa_20240307_150409_F.mp4",
        "DCIM/100/xxxx_20240307_150409_F.mp4",
        "DCIM/100/zzzz_00000000_000000_F.mp4",
        "DCIM/100-b/xxxx_20240307_150409_F.mp4",
        "DCIM/100-b/yyyy_20240307_150409_F.mp4",
        "DCIM/200/ALWA_20240307_150409_F.MP4",
        "DCIM/200/alwa_2024 3 7_ 1 2 3_F.mp4",
        "DCIM/200/alwa_+0240307_150409_R.mp4",
        "DCIM/200/park_20240230_246060_R.mp4",
        "DCIM/200/evnt_19691231_120000_F.mp4",
        "DCIM/\xec\x95\x8c\xeb\xa6\xbc/evnt_20240307_15040\xc3\xa9_F.mp4",
        "DCIM/\xec\x95\x8c\xeb\xa6\xbc/evnt_20240307_150409_F.mp4",
        "a\tb\nc20240307_150409_F.mp4",
        "TAB\tFOLDER/alwa_20240308_010203_F.mp4",
        // Not recordings:
        "DCIM/100/clip.mp4",
        "DCIM/100/._alwa_20240307_150409_F.mp4",
        "DCIM/100/alwa_20240307_150409_F.avi",
    });
    tree.link("DCIM/again", tree.path("DCIM/100"));
    for (int index = 0; index < 900; ++index) {
        char name[64];
        std::snprintf(name, sizeof name, "BULK/%d/%s_202403%02d_%02d%02d%02d_%c.mp4", index % 3, index % 5 ? "alwa" : "evnt",
            1 + index / 60 % 28, index / 20 % 24, index % 60, index * 7 % 60, index % 2 ? 'R' : 'F');
        tree.file(name);
    }
}
