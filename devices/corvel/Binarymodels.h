// The older Yaesu radios of the five-byte binary protocol as data: frequency range, reply
// lengths, mode lists and codes, filters, pictures and manuals of each model.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace corvel {

enum TModelCode { FT1000MP = 0, FT900 = 1, FT100 = 2, FT920 = 3, FT857 = 4, FT817 = 5, FT897 = 6, FT847 = 7,
                  Unrecognised = -1 };

struct TFilterCode {
    const char* Text;
    uint8_t Code;
};

struct TBinaryModel {
    const char* Name;
    int Code;
    int32_t MaxHz;
    int Capacity;        // the longest reply the model sends
    int DefaultLength;   // the reply awaited after a reset
    int CurrentLength;   // status of the current VFO (selector 2)
    int BothLength;      // status of both VFOs (selector 3)
    const char* Picture;
    const char* Manual;
    std::vector<const char*> Modes;
    std::vector<uint8_t> ModeCodes;       // set-mode codes by mode index
    std::vector<uint8_t> ModeCodesVfoB;   // where VFO B has codes of its own
    std::vector<TFilterCode> Filters;
    uint8_t VfoBSelect;                   // P4 of the VFO-select block for VFO B
};

const TBinaryModel& BinaryModelOf(int code);
int BinaryModelCode(const std::string& name);
bool IsEightSeven(int code);

}  // namespace corvel
