#pragma once

#include <optional>
#include <string>
#include <vector>

// What printing a picture file asks of the printing system, so that the checks made before a
// print can run against a real print server or a stand-in.
class ZLVPrintSystem {
public:
    struct Option {
        std::string name;
        std::string value;
    };

    virtual ~ZLVPrintSystem() = default;

    // 0 when the printer exists, else the printing system's error code.
    virtual int findPrinter(const std::string& printer) = 0;
    // The document types (MIME types) the printer takes; nothing when they could not be read.
    virtual std::optional<std::vector<std::string>> acceptedMimeTypes(const std::string& printer) = 0;
    // Queues the file as one job of the given document type; 0 on success, else the error code.
    virtual int printFile(const std::string& printer, const std::string& path, const std::string& title,
                          const std::string& mimeType, const std::vector<Option>& options) = 0;
};
