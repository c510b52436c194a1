// The simulator's small windows: the playback file viewer, the thinning window and the about box.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/Form.h"

// Forward declarations are enough here, since the classes below hold only pointers to these
// widgets.
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace roamer {

// Its owner fills it through ShowLines; it reads no file itself.
class TfmViewPlayback : public TForm {
    Q_OBJECT
public:
    explicit TfmViewPlayback(QWidget* parent = nullptr);
    void ShowLines(const std::vector<std::string>& lines);
    QPlainTextEdit* moView;
    QPushButton* bnClose;
};

class TfmSourceDest : public TForm {
    Q_OBJECT
public:
    explicit TfmSourceDest(QWidget* parent = nullptr);
    // Cuts the folder at 260 characters: of 300, the last 40 are dropped. Both browse dialogs
    // start there.
    void SetStartFolder(const std::string& folder) { startFolder_ = folder.substr(0, 260); }

    // The constructor connects these handlers to the buttons of the same names.
    void bnBrowseSourceClick();
    void bnViewSourceClick();
    void bnBrowseDestinationClick();
    void bnProcessClick();

    QLineEdit* ebSource;
    QPushButton *bnBrowseSource, *bnViewSource;
    QLineEdit* ebDestination;
    QPushButton* bnBrowseDestination;
    QComboBox* cbMinSpacing;
    QLineEdit* ebDescription;
    // Caption of moViewFile; it changes to "Viewing results" when Process shows its output.
    QLabel* lblViewing;
    QPlainTextEdit* moViewFile;
    QCheckBox* ckbShowResults;
    QPushButton *bnProcess, *bnClose;

private:
    std::string startFolder_;
};

class TfmAbout : public TForm {
    Q_OBJECT
public:
    explicit TfmAbout(QWidget* parent = nullptr);
};

}  // namespace roamer
