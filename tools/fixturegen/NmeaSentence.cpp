/*
 * Joins the fields with commas and frames them with the XOR checksum: the fields "A" and "B" give
 * "$A,B*2F", as 0x41 ^ 0x2C ^ 0x42 is 0x2F. No line end is added.
 */
#include "NmeaSentence.h"

#include <cstdio>

std::string NmeaSentence::compose(const std::vector<std::string>& fields)
{
    std::string body;
    for (std::size_t index = 0; index < fields.size(); ++index)
        body += (index == 0 ? "" : ",") + fields[index];
    return "$" + body + "*" + checksum(body);
}

std::string NmeaSentence::checksum(const std::string& body)
{
    unsigned char sum = 0;
    for (char character : body)
        sum ^= static_cast<unsigned char>(character);
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02X", sum);
    return hex;
}
