#pragma once

#include <string>
#include <vector>

// One NMEA 0183 sentence: "$" + comma-joined fields + "*" + the two-digit hexadecimal XOR of
// every character between "$" and "*". Field 0 is the identifier without the "$".
class NmeaSentence
{
public:
    static std::string compose(const std::vector<std::string>& fields);
    static std::string checksum(const std::string& body);
};
