// Finishing the Cabrillo log: its QSO lines, the finished file, the dialog in which the operator edits
// header and soap box before saving, the soap box editor and the viewer of the saved log.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tovra::logging {

// The contest module's Cabrillo line of one log line.
using TCabrilloLineMaker = std::function<std::string(const std::string& logLine)>;
// The Cabrillo lines of the log view file's QSO lines in log order, at most limit of them (-1: all).
std::vector<std::string> CabrilloQsoLines(const std::string& logViewFile, const TCabrilloLineMaker& make, int limit);
// Header, one "SOAPBOX: " line per soap box line, the QSO lines and "END-OF-LOG:".
std::vector<std::string> FinishedCabrilloLines(const std::vector<std::string>& header,
                                               const std::vector<std::string>& soapBox,
                                               const std::vector<std::string>& qsoLines);
// The sent calls of Cabrillo QSO lines ("QSO: freq mo date time call ..."), each with the number of
// lines that hold it, the call most lines hold first (of two as many, the earlier).
std::vector<std::pair<std::string, int>> SentCallsOfQsoLines(const std::vector<std::string>& qsoLines);
// The header's "CALLSIGN:" value, "" when it has none.
std::string HeaderCallsign(const std::vector<std::string>& header);
// The header with its "CALLSIGN:" line saying call (one added after "START-OF-LOG:" when it has none).
std::vector<std::string> WithHeaderCallsign(const std::vector<std::string>& header, const std::string& call);
// The QSO lines, each sent as call (the call's column keeps its width where the call fits in it).
std::vector<std::string> WithSentCall(const std::vector<std::string>& qsoLines, const std::string& call);
// The question Finalize asks when QSO lines are sent as another call than the header's CALLSIGN (a
// header without one takes the call of the lines unasked when they hold a single call).
std::string SentCallsQuestion(const std::string& headerCall, const std::vector<std::pair<std::string, int>>& sent);
// "dd-mmm-yy hhnn: " of a soap box comment.
std::string SoapBoxStamp(TDateTime time);
// The "F1" ... "F12" of a function key, "" for any other key.
std::string FunctionKeyName(int qtKey);

}  // namespace tovra::logging

// "Finalizing Cabrillo Log": header, soap box and sample QSO lines, saved as one Cabrillo file.
class TfmFinalizeLog : public TForm {
 public:
    explicit TfmFinalizeLog(QWidget* owner = nullptr);
    // Set by the caller before each showing. The header is the header writer's, in lines: no file
    // is written before the finished log is saved whole.
    std::string SoapBoxFile, LogViewFile, BrowseFolder;
    std::vector<std::string> Header;
    tovra::logging::TCabrilloLineMaker MakeCabrilloLine;
    std::function<void()> PrepareStatistics;  // the contest module's "Prepare Statistics"
    bool viewAfterSave = false, saved = false;

    QPlainTextEdit *moHeader = nullptr, *moSoapBox = nullptr, *moSample = nullptr;
    QLineEdit* ebFileName = nullptr;
    QPushButton *bnBrowse = nullptr, *bnPrepareStatistics = nullptr, *bnPasteFromClipboard = nullptr;
    QPushButton *bnSave = nullptr, *bnCancel = nullptr;
    QCheckBox* ckbViewCabrillo = nullptr;

    void bnSaveClick();
    void bnBrowseClick();

 protected:
    // Header, soap box and samples are read once per showing: a message box over the dialog keeps the
    // operator's edits.
    void FormShow() override;
};

// "Prepare Soap Box Comments": edits the soap box file, written back whenever the editor closes.
class TfmSoapBox : public TForm {
 public:
    explicit TfmSoapBox(QWidget* owner = nullptr);
    std::string SoapBoxFile;
    // Sends the message of a function key ("F1" ... "F12"); set by the owner.
    std::function<void(const std::string& key)> SendKeyMessage;

    QPlainTextEdit *moNewComment = nullptr, *moSoap = nullptr;
    QPushButton *bnAdd = nullptr, *bnClear = nullptr, *bnClose = nullptr;
    QCheckBox* ckbTimeStamp = nullptr;

    void bnAddClick();
    void bnClearClick();

 protected:
    void FormShow() override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// The saved Cabrillo log, editable; its caption is the file's path.
class TfmViewCabrillo : public TForm {
 public:
    explicit TfmViewCabrillo(QWidget* owner = nullptr);
    QPlainTextEdit* moCabView = nullptr;
    QPushButton *bnSaveAs = nullptr, *bnSave = nullptr, *bnClose = nullptr;
    bool modified = false;

    void LoadFile(const std::string& path);
    void bnSaveClick();
    void bnSaveAsClick();
    // Asks before unsaved edits are dropped; "Yes" keeps the viewer open.
    void reject() override;

 private:
    bool WriteTo(const std::string& path);
    std::string path_;
};
