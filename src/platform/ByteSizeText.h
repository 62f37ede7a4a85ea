#pragma once

#include <QString>

#include <cstdint>

// Short size text in binary units, never longer than 6 characters:
// "0 B", "1023 B", "1.5 kB", "10 kB", "512 kB", "7.5 GB", "16 EB".
// The tenth digit is the remainder (in 1/1024ths) divided by 100 rather than by 102.4;
// lists and messages rely on exactly these texts.
QString byteSizeText(uint64_t bytes);
