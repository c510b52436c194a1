// A small contest module for the call database tests and benchmarks: it logs a QSO as the line
// "QSO:<n>A <Left|Right> <kHz> <mode> <entry>", makes the worked-station record "<radio>,<band>,
// <mode>,<call>,<exchange>" of such a line, and counts a point per QSO that is no dupe and a
// multiplier per marked record. Dupe rule PERBANDMODE; bands 160 to 10 m; modes CW, PH and RY.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "interfaces/ContestExports.h"

namespace {

struct TState {
    int Radio = 0;
    std::string Mode = "CW";
    int32_t Hz = 0;
    int Serial = 0, Points = 0, Mults = 0;
};
TState state;

const char* const Bands[] = {"160", "80", "40", "20", "15", "10"};
const char* const Modes[] = {"CW", "PH", "RY"};

void Put(char* buffer, int32_t length, const std::string& text) {
    if (buffer == nullptr || length < 0) return;
    const size_t n = text.size() < static_cast<size_t>(length) ? text.size() : static_cast<size_t>(length);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

std::vector<std::string> Words(const char* text) {
    std::vector<std::string> words;
    std::string word;
    for (const char* p = text != nullptr ? text : ""; ; ++p) {
        if (*p == ' ' || *p == '\0') {
            if (!word.empty()) words.push_back(word);
            word.clear();
            if (*p == '\0') break;
        } else {
            word += *p;
        }
    }
    return words;
}

int BandOfKhz(long khz) {
    if (khz < 3500) return 160;
    if (khz < 7000) return 80;
    if (khz < 14000) return 40;
    if (khz < 21000) return 20;
    if (khz < 28000) return 15;
    return 10;
}

}  // namespace

extern "C" {

void SETRESTARTFILENAME(char*, uint8_t* ok) { *ok = 1; }
void OPENCONTESTDATA(char*, uint8_t* ok) {
    state = TState();
    *ok = 1;
}
void CLOSECONTESTDATA(void) {}
// Exported so that the host calls this module's LOGQSO in its current form.
void SETSTATESELECTFILE(char*, uint8_t* ok) { *ok = 1; }
void NUMBANDS(int32_t* count) { *count = 6; }
void BANDNAMEATINDEX(int32_t index, char* buffer, int32_t length) {
    Put(buffer, length, index >= 0 && index < 6 ? Bands[index] : "");
}
void NUMMODES(int32_t* count) { *count = 3; }
void MODEATINDEX(int32_t index, char* buffer, int32_t length) {
    Put(buffer, length, index >= 0 && index < 3 ? Modes[index] : "");
}
void GETDUPETYPE(char* buffer, int32_t length) { Put(buffer, length, "PERBANDMODE"); }
void GETCALLDATAFILENAME(char* buffer) { Put(buffer, 260, "CallData.txt"); }
void SETRADIOLOGPARMS(int32_t radio, char* mode, int32_t frequency) {
    state.Radio = radio;
    state.Mode = mode;
    state.Hz = frequency;
}
void LOGQSO(char*, char* entry, char* logLine, char* csvLine, char* networkMessage, uint8_t, uint8_t* ok,
            int32_t length, uint8_t, int32_t* count, int32_t) {
    const std::string line = "QSO:" + std::to_string(++state.Serial) + "A " + (state.Radio == 0 ? "Left " : "Right ") +
                             std::to_string(state.Hz / 1000) + " " + state.Mode + " " + entry;
    Put(logLine, length, line);
    Put(csvLine, length, "");
    Put(networkMessage, length, ";QSO:" + line);
    *ok = 1;
    *count = 1;
}
void PARSESTRTODUPECHECKCALL(char* text, char* buffer, int32_t length) {
    const std::vector<std::string> words = Words(text);
    Put(buffer, length, words.empty() ? "" : words[0]);
}
void LOGVIEWTORESTARTLINE(char* logLine, char* buffer, int32_t length) {
    const std::vector<std::string> words = Words(logLine);
    if (words.size() < 5) return Put(buffer, length, "");
    std::string record = words[1] + "," + std::to_string(BandOfKhz(std::atol(words[2].c_str()))) + "," + words[3] +
                         "," + words[4] + ",";
    for (size_t i = 5; i < words.size(); ++i) record += (i > 5 ? " " : "") + words[i];
    Put(buffer, length, record);
}
void ADDQSOPOINTS(char*, char*, char*, uint8_t dupe) {
    if (dupe == 0) ++state.Points;
}
void MARKMULTFROMCSV(char*) { ++state.Mults; }
void GETTOTALSCORE(int32_t* score) { *score = state.Points; }
void GETMULTCOUNT(int32_t* count) { *count = state.Mults; }

}  // extern "C"
