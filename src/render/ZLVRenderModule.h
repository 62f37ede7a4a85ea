#pragma once

#include <string>

class ZLVVideoRenderer;

// Loads the module zelvo_render the first time a render needs it (neither the viewer nor the
// command-line tool links the media libraries, so that their start stays quick), and keeps it.
class ZLVRenderModule {
public:
    // The module's renderer; nullptr, with the reason in `error`, when it cannot be loaded.
    static const ZLVVideoRenderer* renderer(std::string* error = nullptr);
    static std::string fileName();
};
