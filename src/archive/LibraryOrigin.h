#pragma once

#include "LibraryRecording.h"

#include <string>

// Where a recording of the library came from (its card's label and serial) and when it was
// imported, kept beside it as ".NAME.mp4.origin" the way its kept mark is kept: the file alone
// says nothing of either, so an index rebuilt from the files takes them from here.
//
// The note is three lines, "label=", "serial=" and "imported=" (seconds since 1970), each value
// with its backslashes and line breaks escaped.
class LibraryOrigin {
public:
    static std::string pathOf(const std::string& recordingPath);

    // Writes the note of the recording at `recordingPath` through the checked atomic writer;
    // empty on success, else why not.
    static std::string write(const std::string& recordingPath, const LibraryRecording& recording);
    // Sets the label, serial and import time from the note beside the recording; false (and
    // nothing set) when there is no readable note.
    static bool read(const std::string& recordingPath, LibraryRecording& recording);
};
