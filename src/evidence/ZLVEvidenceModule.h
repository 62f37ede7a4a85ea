#pragma once

#include <string>

class ZLVMediaTools;

// Loads the module zelvo_evidence the first time an export needs it (the viewer does not link the
// media libraries, so that its start stays quick), and keeps it loaded.
class ZLVEvidenceModule {
public:
    // The module's tools; nullptr, with the reason in `error`, when it cannot be loaded.
    static const ZLVMediaTools* tools(std::string* error = nullptr);
    static std::string fileName();
};
