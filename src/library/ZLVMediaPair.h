#pragma once

#include "ZLVMedia.h"

// The front and the rear recording of one moment; either side may be missing.
class ZLVMediaPair {
public:
    static ZLVMediaPair mediaPair() { return {}; }

    void setFrontMedia(ZLVMediaPtr media) { frontMedia = std::move(media); }
    void setRearMedia(ZLVMediaPtr media) { rearMedia = std::move(media); }

    ZLVMediaPtr frontMedia;
    ZLVMediaPtr rearMedia;
};
