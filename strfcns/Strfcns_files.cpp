// Strfcns: the identifier of a log line, scanning small files for "QSO:" and "CONTEST" lines, and the
// short vocabularies of the settings (modes, continents, colour names, serial ports, RTS/DTR codes).
#include <cstdio>
#include <cstring>
#include <memory>

#include "strfcns/Strfcns.h"
#include "strfcns/Strfcns_internal.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"

namespace strfcns {

using detail::View;

namespace {

// The identifier: the second piece of the line split at ":" and blanks (empty when there is none).
std::string_view QsoIdOf(std::string_view line) {
    // Colons and blanks both separate, so "QSO: 12A CW" and "QSO:12A CW" both give "12A". The
    // result is a view into line and is valid only as long as that text is.
    std::vector<std::string_view> pieces = detail::SplitPieces(line, ": ");
    return pieces.size() >= 2 ? pieces[1] : std::string_view();
}

// unique_ptr skips its deleter for a null pointer, so fclose never receives one when opening
// failed.
struct TFileCloser {
    void operator()(FILE* f) const { fclose(f); }
};
using TFile = std::unique_ptr<FILE, TFileCloser>;

// Null stands both for a path that was not found and for a failed fopen. Binary mode hands CR
// through on every platform, which leaves line ends to ReadPiece.
TFile OpenForReading(const char* path) {
    std::string found = FindFileCaseInsensitive(View(path));
    if (found.empty()) return nullptr;
    return TFile(fopen(found.c_str(), "rb"));
}

// Reads the next piece of a text file: at most maxChars characters, ending after the first line end
// when that comes sooner. CR LF reads as one LF. False at the end of the file.
bool ReadPiece(FILE* f, std::string& piece, size_t maxChars) {
    piece.clear();
    int c;
    // The size test comes first, so a full piece consumes no further character and the next call
    // resumes exactly there.
    while (piece.size() < maxChars && (c = fgetc(f)) != EOF) {
        if (c == '\r') {
            // Looks one character ahead. A lone CR stays in the piece as ordinary text and does
            // not end it, and the character after it is pushed back.
            int next = fgetc(f);
            if (next == '\n') c = '\n';
            else if (next != EOF) ungetc(next, f);
        }
        piece += static_cast<char>(c);
        if (c == '\n') break;
    }
    // A blank line still yields "\n", so an empty piece can only mean that nothing was left to
    // read.
    return !piece.empty();
}

struct TColorName {
    const char* name;
    int color;
    bool canonical;  // the name NameOfColor gives for the value
};

// Red is the lowest byte: Rgb(0, 128, 0) is 32768 and Rgb(0, 0, 255) is 16711680.
constexpr int Rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

// Where two names share a value, as DARKGRAY and GRAY do, exactly one is canonical, so the way
// back from value to name is unambiguous. Black has no row; both lookups reach it through their
// fallback.
constexpr TColorName kColors[] = {
    {"AQUA", Rgb(0, 255, 255), true},        {"BLUE", Rgb(0, 0, 255), true},
    {"DARKGRAY", Rgb(128, 128, 128), true},  {"GRAY", Rgb(128, 128, 128), false},
    {"FUCHSIA", Rgb(255, 0, 255), true},     {"GREEN", Rgb(0, 128, 0), true},
    {"LIMEGREEN", Rgb(0, 255, 0), true},     {"LIGHTGRAY", Rgb(192, 192, 192), true},
    {"SILVER", Rgb(192, 192, 192), false},   {"MAROON", Rgb(128, 0, 0), true},
    {"NAVYBLUE", Rgb(0, 0, 128), true},      {"OLIVEGREEN", Rgb(128, 128, 0), true},
    {"PURPLE", Rgb(128, 0, 128), true},      {"RED", Rgb(255, 0, 0), true},
    {"TEAL", Rgb(0, 128, 128), true},        {"WHITE", Rgb(255, 255, 255), true},
    {"YELLOW", Rgb(255, 255, 0), true},
};

struct TRtsDtrCode {
    const char* code;
    const char* rtsMark;
    const char* dtrMark;
};

// The rows cover all four sign pairs. In the code, P goes with "-" and N with "+", first for RTS,
// then for DTR.
constexpr TRtsDtrCode kRtsDtrCodes[] = {
    {"PRPD", "RTS-", "DTR-"},
    {"PRND", "RTS-", "DTR+"},
    {"NRND", "RTS+", "DTR+"},
    {"NRPD", "RTS+", "DTR-"},
};

bool Contains(std::string_view text, std::string_view word) { return text.find(word) != std::string_view::npos; }

}  // namespace

// Any number of digits, even none, followed by one letter: "12A" and "A" pass, "12" and "A1" do
// not.
bool IsQsoIdForm(const char* word) {
    std::string_view w = View(word);
    if (w.empty() || !IsLetterChar(w.back())) return false;
    for (size_t i = 0; i + 1 < w.size(); ++i)
        if (!IsDigitChar(w[i])) return false;
    return true;
}

bool HasQsoId(const char* line) {
    std::string_view s = View(line);
    if (!Contains(s, "QSO:")) return false;
    std::string_view id = QsoIdOf(s);
    return !id.empty() && IsQsoIdForm(std::string(id).c_str());
}

// Takes the last character of the identifier without checking its form; dest becomes empty when
// the line has no second piece.
void QsoIdSuffix(char* dest, const char* line) {
    std::string_view id = QsoIdOf(View(line));
    SafeStrCopy(dest, std::string(id.empty() ? std::string_view() : id.substr(id.size() - 1)).c_str(), 1);
}

// For "QSO: 12A" and suffix "A" the result is 12. The suffix may match anywhere in the identifier,
// and a null or empty one matches every identifier; -1 covers every kind of failure.
int QsoIdNumber(const char* line, const char* suffix) {
    std::string_view id = QsoIdOf(View(line));
    if (id.size() < 2 || !Contains(id, View(suffix))) return -1;
    std::string number(id.substr(0, id.size() - 1));
    // Nine digits at most keep the value within a 32-bit int, so stoi cannot throw for range.
    if (!IsAllDigits(number.c_str()) || number.size() > 9) return -1;
    return std::stoi(number);
}

bool AddDefaultQsoId(char* line, int n) {
    if (HasQsoId(line)) return false;
    std::vector<std::string_view> pieces = detail::SplitPieces(View(line), ": ");
    std::string rebuilt = "QSO:1Z";
    // Starts at 1 because the new prefix replaces the first piece. The rest is joined by single
    // blanks, so colons and blank runs disappear: "QSO:  14025 CW" becomes "QSO:1Z 14025 CW". The
    // pieces still point into line, which must stay unchanged until this loop is done.
    for (size_t i = 1; i < pieces.size(); ++i) {
        rebuilt += ' ';
        rebuilt.append(pieces[i]);
    }
    detail::CopyOut(line, rebuilt, n);
    return true;
}

void ModeOfText(const char* text, char* dest, int n) {
    std::string_view s = View(text);
    // The order decides when several marks occur: CW wins over PH, and PH over RY. Without a match
    // dest becomes empty.
    const char* mode = Contains(s, "CW") ? "CW" : Contains(s, "PH") ? "PH" : Contains(s, "RY") ? "RY" : "";
    SafeStrCopy(dest, mode, n);
}

int CountQsoLines(const char* path) {
    TFile f = OpenForReading(path);
    if (!f) return 0;
    int count = 0;
    std::string piece;
    // Counts pieces, not whole lines: text beyond 199 characters is tested as a piece of its own.
    while (ReadPiece(f.get(), piece, 199))
        if (Contains(piece, "QSO:")) ++count;
    return count;
}

bool FirstAndLastQsoLines(const char* path, char* first, char* last) {
    // Both results are cleared before the file is opened, so they are empty even when the function
    // returns false.
    SafeStrCopy(first, "", 149);
    SafeStrCopy(last, "", 149);
    TFile f = OpenForReading(path);
    if (!f) return false;
    bool seen = false;
    std::string piece;
    while (ReadPiece(f.get(), piece, 149)) {
        if (!Contains(piece, "QSO:")) continue;
        // The first match fills both buffers, so a single QSO line is returned as first and last
        // alike. A line end that was read stays in the copy.
        if (!seen) SafeStrCopy(first, piece.c_str(), 149);
        SafeStrCopy(last, piece.c_str(), 149);
        seen = true;
    }
    return true;
}

// True means that the file could be opened; dest is written only if a line with "CONTEST" turns
// up, and the first such line ends the search.
bool ContestNameOfFile(const char* path, char* dest, int n) {
    TFile f = OpenForReading(path);
    if (!f) return false;
    std::string line;
    while (ReadPiece(f.get(), line, std::string::npos)) {
        if (!Contains(line, "CONTEST")) continue;
        // The line's last character is its line end; a last line without one keeps all it has.
        if (!line.empty() && line.back() == '\n') line.pop_back();
        size_t colon = line.find(':');
        // "CONTEST: CQ WW" gives "CQ WW"; a line without a colon is taken whole.
        std::string name = colon == std::string::npos ? line : line.substr(colon + 1);
        size_t begin = name.find_first_not_of(' ');
        size_t end = name.find_last_not_of(' ');
        name = begin == std::string::npos ? std::string() : name.substr(begin, end - begin + 1);
        SafeStrCopy(dest, name.c_str(), n);
        return true;
    }
    return true;
}

bool IsWebAddress(const char* text) {
    std::string_view s = View(text);
    return Contains(s, "http://") || Contains(s, "https://") || Contains(s, "www.");
}

// The first matching row wins and case matters. Without a match dest keeps its former content.
void ContinentAbbreviation(const char* text, char* dest, int n) {
    static constexpr const char* kTests[][2] = {{"ALL", "ALL"}, {"N. Am", "NA"}, {"S. Am", "SA"}, {"Eur", "EU"},
                                                {"As", "AS"},   {"Af", "AF"},    {"Oc", "OC"}};
    for (const auto& test : kTests) {
        if (Contains(View(text), test[0])) {
            SafeStrCopy(dest, test[1], n);
            return;
        }
    }
}

// An unknown name gives 0, the same value as black.
int ColorOfName(const char* name) {
    for (const TColorName& entry : kColors)
        if (SameText(View(name), entry.name)) return entry.color;
    return 0;
}

void NameOfColor(int color, char* dest, int n) {
    for (const TColorName& entry : kColors) {
        if (entry.canonical && entry.color == color) {
            SafeStrCopy(dest, entry.name, n);
            return;
        }
    }
    SafeStrCopy(dest, "BLACK", n);
}

void SortComPortList(TStringList& list) {
    std::vector<std::string> kept;
    // Probing the names in numeric order does the sorting: COM10, COM2 comes out as COM2, COM10.
    // Entries that match no probed name are dropped, and duplicates shrink to one.
    for (int port = 0; port <= 254; ++port) {
        std::string name = "COM" + std::to_string(port);
        if (list.IndexOf(name) >= 0) kept.push_back(name);
    }
    list.Clear();
    // A sorted list would put COM10 before COM2.
    list.SetSorted(false);
    for (const std::string& name : kept) list.Add(name);
}

// Both marks must occur, in any order; a text lacking either falls back to PRND.
void RtsDtrTextToCode(const char* text, char* dest) {
    std::string_view s = View(text);
    for (const TRtsDtrCode& entry : kRtsDtrCodes) {
        if (Contains(s, entry.rtsMark) && Contains(s, entry.dtrMark)) {
            SafeStrCopy(dest, entry.code, 4);
            return;
        }
    }
    SafeStrCopy(dest, "PRND", 4);
}

int RtsDtrCodeToItemIndex(const char* code, const TStringList& items) {
    const TRtsDtrCode* found = nullptr;
    for (const TRtsDtrCode& entry : kRtsDtrCodes)
        if (SameText(View(code), entry.code)) found = &entry;
    if (!found) return 0;
    int index = 0;
    // Items are recognised by their marks, not their position, so the list may be reordered. The
    // last match wins, and 0 also stands for no match.
    for (int i = 0; i < items.Count(); ++i)
        if (Contains(items[i], found->rtsMark) && Contains(items[i], found->dtrMark)) index = i;
    return index;
}

}  // namespace strfcns
