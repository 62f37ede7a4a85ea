#pragma once

class ZLVMediaList;

// Told on the list's thread when a folder scan has filled the list (also when it found nothing).
class ZLVMediaListDelegate {
public:
    virtual ~ZLVMediaListDelegate() = default;
    virtual void mediaListChanged(ZLVMediaList* mediaList) = 0;
};
