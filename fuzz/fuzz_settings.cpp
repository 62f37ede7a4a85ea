// Any bytes as config.bin: read, every field printed, numbers set back from their printed form,
// then sealed. The reader must never read past the file or the record, and printing and setting
// must agree on every value.
#include "settings/ZLVFileDataField.h"
#include "settings/ZLVSettingFile.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

// One private temporary file for the whole run, rewritten for every input.
struct FuzzFile {
    FuzzFile()
    {
        const char* folder = std::getenv("TMPDIR");
        path = std::string(folder && *folder ? folder : "/tmp") + "/fuzz_settings.XXXXXX";
        fd = ::mkstemp(path.data());
        if (fd < 0)
            std::abort();
    }
    ~FuzzFile()
    {
        ::close(fd);
        ::unlink(path.c_str());
    }
    void hold(const uint8_t* data, size_t size)
    {
        if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, data, size, 0) != static_cast<ssize_t>(size))
            std::abort();
    }
    std::string path;
    int fd;
};

// Whatever the card holds, a printed value stays one line of printable ASCII.
void checkPrintable(const std::string& shown)
{
    for (const unsigned char c : shown) {
        if (c < 0x20 || c >= 0x7f)
            __builtin_trap();
    }
}

void checkNumbersRoundTrip(const _FILEDATA& record)
{
    for (const ZLVFileDataField& field : ZLVFileDataField::all()) {
        if (field.isText())
            continue;
        _FILEDATA copy = record;
        if (!field.assign(copy, field.displayValue(record)) || std::memcmp(&copy, &record, sizeof record) != 0)
            __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzFile file;
    file.hold(data, size);

    _FILEDATA record;
    fillWindowDefaultFileData(record);
    const bool read = readSettingFile(file.path, record);
    if (read != (size >= kFileDataSize) || (read && std::memcmp(&record, data, kFileDataSize) != 0))
        __builtin_trap();

    for (const ZLVFileDataField& field : ZLVFileDataField::all())
        checkPrintable(field.displayValue(record));
    checkNumbersRoundTrip(record);

    sealFileData(record);
    const uint16_t checksum = record.checksum;
    sealFileData(record);
    if (record.checksum != checksum)
        __builtin_trap();
    return 0;
}
