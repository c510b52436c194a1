// The county outline overlays' dialogs: TfmPrepareCtyOverlay (the overlay KML and the state overlay
// script for a party's web site), TfmGenGoogleMapKML (an overlay KML of all or of listed counties for
// route development), and TfmSelectState with the addresses of the states' county outline pages.
#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contests/vindle/MapCommands.h"
#include "platform/ui/Form.h"

namespace vindle {

// ---- county outline page addresses (at most 100 characters)
constexpr size_t kOutlineAddressLength = 100;
// The page of one state: the site, the full name without blanks, "StateOverlay.php".
std::string StateOutlinePageAddress(std::string_view fullName);
// The page of the contest's state, found by the contest name up to its first "-" among the state
// list's abbreviations; the page of all states (after a message) when the state is not listed.
void CurrentStateOutlinePageAddress(std::string_view contestName, std::string& address,
                                    const std::string& stateListFile);
// The same with the state list the client settings name (STATE_FULLTOABBREV_FILE).
void CurrentStateOutlinePageAddress(std::string_view contestName, std::string& address);
// The full names the state choice offers: sorted, without the districts.
std::vector<std::string> OutlineStateChoices(const std::string& stateListFile);
// Lets the operator choose a state; false (the address untouched) when cancelled.
bool ChooseStateOutlinePageAddress(std::string& address, const std::string& stateListFile);
bool ChooseStateOutlinePageAddress(std::string& address);

// "<maps folder>Overlay<state>.kml", nothing put between folder and name.
std::string DefaultOverlayFileName(const std::string& mapsFolder, const std::string& stateName);

class TfmPrepareCtyOverlay : public TForm {
public:
    explicit TfmPrepareCtyOverlay(QWidget* parent = nullptr);

    QPlainTextEdit* moInstruct;
    QComboBox* cbState;
    QPushButton* bnNotes;
    QLineEdit *ebFile, *ebKmlUrl, *ebQsoPartyUrl, *ebJava;
    QPushButton *bnBrowse, *bnBrowseJava, *bnPrepareKML, *bnCancel;

    std::string ContestShortName, MapsFolder, NotesDocument;
    bool PrepareRequested = false;

    void cbStateChange();
    void bnNotesClick();
    void bnBrowseClick();
    void bnBrowseJavaClick();
    void bnPrepareKMLClick();
    void bnCancelClick();

protected:
    void FormActivate() override;
};

class TfmGenGoogleMapKML : public TForm {
public:
    explicit TfmGenGoogleMapKML(QWidget* parent = nullptr);

    QPlainTextEdit* moInstruct;
    QComboBox* cbState;
    QGroupBox* gbCounties;
    QRadioButton *rbAllCounties, *rbList;
    QLineEdit *ebCountyFile, *ebFile;
    QPushButton *bnBrowseCounties, *bnBrowse, *bnPrepareKML, *bnCancel;

    std::string ContestShortName, MapsFolder;
    bool PrepareRequested = false;

    void bnBrowseCountiesClick();
    void bnBrowseClick();
    void bnPrepareKMLClick();
    void bnCancelClick();

protected:
    void FormActivate() override;
};

class TfmSelectState : public TForm {
public:
    explicit TfmSelectState(QWidget* parent = nullptr);

    QPlainTextEdit* moInstruct;
    QComboBox* cbSelectState;
    QPushButton *bnSelect, *bnCancel;
    bool SelectRequested = false;

    void bnSelectClick();
    void bnCancelClick();

protected:
    void FormActivate() override;
};

// The dialogs of the two overlay commands; nothing when not confirmed.
std::optional<TCountyOverlayValues> AskCountyOverlayValues(const TCountyOverlaySetup& setup);
std::optional<TCountyOverlayValues> AskMapServiceOverlayValues(const TCountyOverlaySetup& setup);

}  // namespace vindle
