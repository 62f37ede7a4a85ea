#pragma once

#include "platform/TKUSBDiskEntity.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

enum class ZLVCardFormatOutcome {
    Formatted,              // erased, mounted again, config.bin back (or the default record written)
    WriteProtected,         // the card is read-only; nothing was done, or the erase found it so
    CardChanged,            // the chosen device no longer lists the chosen card; nothing was done
    BackupFailed,           // config.bin could not be copied away; the card was not touched
    EraseFailed,            // the erase did not run or failed (a refused password prompt included)
    FormattedCardMissing,   // erased, but the device is not listed again: no settings file written
    SettingFileNotRestored, // erased, but config.bin could not be put back
    DefaultRecordNotWritten // erased, the card had no config.bin, and the default could not be written
};

// What a format came to, with everything the window and the tool show about it.
struct ZLVCardFormatReport {
    ZLVCardFormatOutcome outcome = ZLVCardFormatOutcome::EraseFailed;
    // The device that was chosen; the window selects it again in the refreshed list.
    QString device;
    // The display string of the card: as listed after the format when it was found again,
    // else as chosen.
    QString volumeText;
    // The system's words for the failure (the helper's, mkfs.fat's, a copy's), or empty.
    QString reason;
    // Where the backup of config.bin is kept, when the format ended without putting it back on
    // the card; empty otherwise (no backup, or it was put back and removed).
    QString backupPath;
    // The volume list read after the erase, in the platform's order; none when the format stopped
    // before erasing.
    std::optional<std::vector<TKUSBDiskEntity>> volumesAfter;

    bool succeeded() const { return outcome == ZLVCardFormatOutcome::Formatted; }

    // The alert of the outcome: the title and text to show, with string-table keys looked up by
    // `lookup` (key in, text out). Titles are "msg.format_complete" and "msg.cannot_format"
    // (keys) or the plain "config.bin copy fail"; the text starts with the card's display string
    // or the reason, and ends with where the backup of config.bin is kept, if it is.
    using Lookup = std::function<QString(const QString& key)>;
    QString alertTitle(const Lookup& lookup) const;
    QString alertText(const Lookup& lookup) const;
};
