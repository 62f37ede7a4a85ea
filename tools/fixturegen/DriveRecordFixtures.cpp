#include "DriveRecordFixtures.h"

bool writeSampleFlashRecordFile(const std::string&, int) { return false; }
bool writeSampleObdRecordFile(const std::string&, int) { return false; }
