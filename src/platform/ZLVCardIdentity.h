#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// Tells one card's file system from another, for what is remembered about the files on it. Two
// cards formatted by a camera whose clock was reset hold the same names, sizes and times; what
// differs is the volume serial that every format writes anew into the FAT boot sector.
//
// The serial is found once per file system, without privileges:
// - a folder standing for a card held in a disk image (a described volume, see
//   ZLVDescribedVolumeSource): the serial in the image's boot sector;
// - a mounted file system: the name of its link in /dev/disk/by-uuid (udev's reading of the same
//   serial, "1234-ABCD" on FAT); where udev keeps no such link, the boot sector of the device, when
//   this user may read it.
// statfs's f_fsid is no help: on FAT it is made from the device number, so every card put into
// one reader gets the same one.
class ZLVCardIdentity {
public:
    // A folder that stands for the file system held in an image file.
    struct ImageCard {
        std::string folder;
        std::string image;
    };

    explicit ZLVCardIdentity(std::vector<ImageCard> imageCards = {});

    // The image cards of the volume list that ZELVO_VOLUMES_FILE names, when it is set.
    static ZLVCardIdentity ofThisMachine();

    // The identity of the file system that holds the file at `absolutePath` (`device` being the
    // file's st_dev): "fat:1234ABCD" for a FAT or exFAT volume serial, "uuid:..." for another file
    // system udev names; empty when none is known. Found once per file system, then remembered.
    const std::string& identityOf(const std::string& absolutePath, std::uint64_t device);

    // The identity a boot sector gives ("fat:" and its volume serial); empty when the 512 bytes
    // are no FAT or exFAT boot sector.
    static std::string identityOfBootSector(const unsigned char* bootSector);

private:
    std::vector<ImageCard> m_imageCards;
    std::unordered_map<std::string, std::string> m_ofImage;
    std::unordered_map<std::uint64_t, std::string> m_ofDevice;
};
