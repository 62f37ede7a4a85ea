#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <sys/types.h>

// Replaces the file at `path` with `bytes`, or leaves it as it was. Returns an empty text on
// success, else one short reason (the system's error text, or why the target was refused).
//
// - The bytes go to a hidden temporary file ".NAME.XXXXXX" beside the target (so the rename stays on
//   one file system); every write, the flush to the medium and the close are checked before the
//   rename, so a full disk or a pulled card never leaves an empty or cut file in place of the old
//   one. On failure the temporary file is removed.
// - A symbolic link is written through: the file it leads to is replaced, in that file's folder,
//   and the link stays. A link that leads nowhere yet creates the file it names.
// - Only a regular file is replaced: a folder, device node, FIFO or socket is refused, and so is a
//   file this user may not write (the reason says which).
// - A replaced file keeps its mode, owner and group. A writer that may not give the new file the
//   old owner refuses rather than take the file from its owner; one that owns the file but may not
//   keep its group writes it with its own group. A new file gets 0666 less the umask.
// - Temporary files of this target left by a writer that was killed (ours, regular, not held by a
//   running writer) are removed. A running writer holds an exclusive lock on its temporary file
//   for its whole life, so a leftover is one that can be locked at once.
std::string writeFileAtomically(const std::string& path, const std::string& bytes);

// The same for content made piece by piece, never held whole: `produce` hands each piece to the
// sink it is given (which returns false once a write failed) and returns an empty text when it
// is done, else why it stopped. The target changes only when every piece was written.
using AtomicWriteSink = std::function<bool(std::string_view piece)>;
using AtomicWriteProducer = std::function<std::string(const AtomicWriteSink& write)>;
std::string writeFileAtomically(const std::string& path, const AtomicWriteProducer& produce);

// "not a regular file but a block device" (a FIFO, a folder, ...) for a file of this mode.
std::string notRegularFileReason(mode_t mode);
