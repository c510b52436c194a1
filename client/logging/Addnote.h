// Operator notes: one note per line of the notes file (time, band, mode and text joined by ";"), and
// the dialog in which the operator adds, filters, archives and clears them.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/ui/Form.h"

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace tovra::logging {

struct TNote {
    TDateTime time;
    std::string band;  // 3 characters
    std::string mode;  // 2 characters
    std::string text;  // 254 characters, never holding ";"
    // A line that does not read as a note is kept as it was, so writing the file back loses nothing.
    std::string verbatim;

    TNote() = default;
    TNote(TDateTime t, const std::string& band, const std::string& mode, const std::string& text);
    // False when the line is no note (the note then keeps the line verbatim).
    static bool FromLine(const std::string& line, TNote& note);
    bool IsNote() const { return verbatim.empty(); }
    std::string WriteLine() const;
    bool Mentions(const std::string& part) const { return IsNote() && text.find(part) != std::string::npos; }
};

// Two notes by their time: 0 equal, -1 the first earlier, 1 the first later; Descending the other way.
int CompareNotesAscending(const TNote& a, const TNote& b);
int CompareNotesDescending(const TNote& a, const TNote& b);

// Reads the notes file; lines that are no note stay (verbatim) and are counted in `unreadable`.
std::vector<TNote> ReadNotesFile(const std::string& path, int& unreadable);
bool WriteNotesFile(const std::string& path, const std::vector<TNote>& notes);
// The calls a text names (words that look like call signs), upper case.
std::vector<std::string> CallsInText(const std::string& text);

}  // namespace tovra::logging

// "Adding Operator Note"; the opening command loads the notes and sets the stamp of a new note.
class TfmAddNote : public TForm {
 public:
    explicit TfmAddNote(QWidget* owner = nullptr);
    // Loads the notes file and the calls named in it; the stamp is the new note's time, band and mode.
    void Open(const std::string& notesFile, TDateTime stamp, const std::string& band, const std::string& mode);
    std::vector<tovra::logging::TNote> Notes;
    std::set<std::string> Calls;
    bool newestFirst = true;
    int Unreadable = 0;  // lines of the file that are no note

    QPlainTextEdit* moCompose = nullptr;
    QPushButton *bnAdd = nullptr, *bnShowAll = nullptr, *bnArchive = nullptr, *bnClearNotes = nullptr;
    QComboBox* cbCalls = nullptr;
    QTreeWidget* lvNotes = nullptr;

    void bnAddClick();
    void TimeStampHeaderClick();
    void cbCallsChange();
    void ShowNotes(const std::string& filter);
    bool bnArchiveClick();
    void bnClearNotesClick();

 protected:
    void FormShow() override;
    void hideEvent(QHideEvent* event) override;
    // Enter in the compose memo adds the note.
    bool eventFilter(QObject* target, QEvent* event) override;

 private:
    void SortNotes();
    void FillCalls();
    std::string notesFile_, band_, mode_;
    TDateTime stamp_;
};
