#include "ZLVMedia.h"
