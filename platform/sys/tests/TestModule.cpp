// A module with exactly one export, loaded by the module loader tests.
#include <cstdint>
#include <cstdlib>

extern "C" __attribute__((visibility("default"))) int32_t TESTDOUBLEPLUSONE(int32_t value) {
    return value * 2 + 1;
}

// Hidden: present in the file but not exported, so a lookup must miss it.
extern "C" int32_t HIDDENHELPER(int32_t value) { return value + std::abs(value); }
