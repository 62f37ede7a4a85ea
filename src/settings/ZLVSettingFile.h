#pragma once

#include "ZLVFileData.h"

#include <optional>
#include <string>

// Operations on the settings record and on config.bin. Paths are UTF-8.

// Overwrites the whole record with the camera's default record.
void fillDefaultFileData(_FILEDATA& record);

// The record the settings window starts from and restores on reset: the default record with the
// highest front video quality.
void fillWindowDefaultFileData(_FILEDATA& record);

// Replaces the record with the first 500 bytes of the file, as they stand: neither the version nor
// the checksum is checked. Returns false, leaving the record untouched, when the file cannot be
// opened or holds fewer than 500 bytes.
bool readSettingFile(const std::string& path, _FILEDATA& record);

// Writes the 500 bytes of the record as they stand. The bytes go to a temporary file in the same
// folder, which is flushed to the medium and then renamed over the target, so the target is either
// the old file or the complete new one, never a partial or empty file. Returns nothing on success,
// else the string-table key "msg.file_open_fail"; the reason goes to `reason` when the caller
// reports it itself, else to the log.
std::optional<std::string> writeSettingFile(const _FILEDATA& record, const std::string& path,
                                            std::string* reason = nullptr);

// Writes the unsealed default record (checksum 0, osd_plate_flag 0), as a freshly formatted card gets it.
std::optional<std::string> writeDefaultSettingFile(const std::string& path, std::string* reason = nullptr);

// Carries the changes a writer made over a file that another writer changed meanwhile: every field
// of `edited` that differs from `base` (the record as the writer read it) is copied into `current`
// (the record as the file holds it now); the other fields keep what `current` holds. Bytes outside
// every named field follow the same rule. The caller seals the result.
void mergeFileDataChanges(const _FILEDATA& base, const _FILEDATA& edited, _FILEDATA& current);

// Sets osd_plate_flag from the first plate byte, then the checksum: the XOR of the low 16 bits of
// the 124 little-endian words at offsets 4, 8, ..., 496.
void sealFileData(_FILEDATA& record);
