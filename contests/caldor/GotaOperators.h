// The GOTA operators as data: one row per operator (name, call, contact, youth flag, QSO count), kept in
// the GOTA operators file that the positions of a networked station share.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace caldor {

struct TGotaRow {
    std::string Name;
    std::string Call;
    std::string Contact;
    std::string Youth;  // "Y" or "N"
    std::string Qsos;   // 0 to 100 as text
    bool operator==(const TGotaRow&) const = default;
};

using TGotaRows = std::vector<TGotaRow>;

// A row of a file line "<name>,<call>,<contact>,<Y|N>,<count>": cut at ",", a run of commas counting as
// one; missing fields are empty.
TGotaRow GotaRowOfLine(std::string_view line);
// The file's text, one line per row in table order; an empty list gives an empty text.
std::string GotaText(const TGotaRows& rows);
// Reads a GOTA operators file whole; false when it cannot be read.
bool ReadGotaFile(const std::string& path, TGotaRows& rows);

// What the entry dialog gives: the row as stored.
struct TGotaEntry {
    std::string Name, Call, Contact;
    bool Youth = false;
    int Qsos = 0;
};
// A typed text as stored: "N/A" when blank after trimming, else as typed.
std::string NaIfBlank(std::string_view typed);
TGotaRow GotaRowOfEntry(const TGotaEntry& entry);
// The entry dialog filled from a row: the youth box checked for a flag beginning with "Y", the count of
// a text that is no whole number 0, held to 0..100.
TGotaEntry GotaEntryOfRow(const TGotaRow& row);

// Name, call and contact travel in the shared file and in the network record: none may hold their
// separators "," ":" "$".
bool IsValidGotaText(std::string_view text);

}  // namespace caldor
