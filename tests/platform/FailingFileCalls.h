#pragma once

// Makes fsync or close fail on chosen files, as a card pulled during a write or a network file
// system that reports a late write error would. The two calls are interposed in the test program
// itself (FailingFileCalls.cpp); every other file and every other call goes to the C library.

#include <string>

enum class FileCall { Sync, Close };

// From now on, `call` fails with `error` on every file whose name starts with `namePrefix`. A
// failing close still releases the descriptor, as the kernel's does.
void failFileCall(FileCall call, const std::string& namePrefix, int error);
void stopFailingFileCalls();
// How many calls failed since the last failFileCall.
int failedFileCalls();
