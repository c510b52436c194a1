// Sentences and receiver recordings for the GPS receiver module's tests.
#pragma once

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

// "$body*hh\r\n" with its checksum.
inline std::string Sentence(const std::string& body) {
    unsigned char x = 0;
    for (char c : body) x ^= static_cast<unsigned char>(c);
    char sum[4];
    snprintf(sum, sizeof sum, "%02X", x);
    return "$" + body + "*" + sum + "\r\n";
}

// A recording of tests/data, byte for byte.
inline std::string ReadRecording(const std::string& name) {
    std::ifstream in(std::string(GNOMON_TEST_DATA) + "/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
