// TfmNewContest: the new-contest dialog. The operator picks the contest, where the station operates and
// the categories the contest's definition offers, and enters the station and operator information. In
// the new-contest mode its Ok closes the running contest and opens the chosen one; in the modify-only
// mode Ok only stores the information. Created once with the standing dialogs and prepared anew for
// each showing by the main window.
#pragma once

#include <functional>
#include <string>

#include "client/contesthost/Startcontest.h"
#include "platform/core/TStringList.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QWidget;

// What the state selection is given, and what it answers.
struct TStateSelectionRequest {
    const TStringList* CountyHunterStates = nullptr;
    std::string PolygonFolder, StatesFile, StateRangesFile, StateAbbreviationFile, MapsFolder;
    std::string SeparatorName;  // in: the core's; out: the one chosen
};

// What the dialog asks of other windows; an empty entry takes the default noted.
struct TNewContestHooks {
    // The main window forgets which log column holds the received exchange.
    std::function<void()> ForgetReceivedExchangeColumn;
    // The overwrite warning for the existing log; true when the operator chose to overwrite it.
    // Default: a warning box with the same text, Ok overwriting.
    std::function<bool(const std::string& logPath, const std::string& programFolder, const std::string& text)>
        ConfirmOverwrite;
    // The state selection; answers the number of states ticked at Apply (0 when cancelled).
    // Default: no selection (0).
    std::function<int(TStateSelectionRequest&)> SelectStates;
    // The county timers restarted: the main window refreshes its county times and shows "NA/NA".
    std::function<void()> CountyTimersRestarted;
    // After an opening attempt: the multi-contest log split is offered exactly for a multi-contest,
    // and the default GPS log starts at the next GPS refresh.
    std::function<void(bool multiContest)> OpeningAttemptDone;
};

class TfmNewContest : public TForm {
    Q_OBJECT

public:
    static constexpr int kMaxPath = 260;

    explicit TfmNewContest(QWidget* owner = nullptr);
    ~TfmNewContest() override;

    // ---- prepared by the main window before each showing
    void FillCategoryLists(const std::string& definitionFileName);
    void ShowStoredUserInformation();
    // The inside, mobile and full-county-name choices start from the core's; they reach the core only
    // through Ok.
    void TakeChoicesFromCore();
    void BuildClubFilePaths(std::string& stateClubPath, std::string& clubPath);
    void LoadClubList(bool inState);
    void LoadCountyHunterStates();
    void StoreUserInformation();
    // The controls' values as plain data.
    TUserInformationInput UserInformation() const;

    // ---- handlers
    void FormCreate();
    void FormActivate() override;
    void FormDestroy();
    void cbContestsChange();
    void rbInsideClick();
    void rbInsideFixedClick();
    void rbOutsideClick();
    void rbInstateClubsClick();
    void rbAllClubsClick();
    void cbClubChange();
    void bnBonusStnClick();
    void bnChooseStatesClick();
    void bnOpenClick();
    void bnCloseClick();

    // ---- the dialog's own fields
    bool ContestOpened = false;
    bool ModifyOnly = false;
    bool UserInfoAccepted = false;
    std::string StateClubFilePath, ClubFilePath;
    bool StatesChosen = false;
    TStringList CountyHunterStates;
    std::string CountyHunterPolygonFolder, CountyHunterMultFile;
    int StatesChosenCount = 0;
    // The choices Ok gives the core.
    bool ChoiceInside = false, ChoiceMobile = false, ChoiceUseFullCountyName = false;
    bool IsSpecialContest = false;
    TNewContestHooks Hooks;

    // ---- controls
    QGroupBox* gbContest = nullptr;
    QComboBox* cbContests = nullptr;
    QRadioButton *rbInside = nullptr, *rbInsideFixed = nullptr, *rbOutside = nullptr;
    QLabel* lblBonusStn = nullptr;
    QLineEdit* ebBonusStn = nullptr;
    QPushButton* bnBonusStn = nullptr;
    QGroupBox* gbCategory = nullptr;
    QLineEdit *ebCallUsed = nullptr, *ebQTH = nullptr;
    QComboBox *cbOpClass = nullptr, *cbStnType = nullptr, *cbOpMode = nullptr, *cbOpBands = nullptr, *cbPower = nullptr;
    QLabel *lblStnType = nullptr, *lblOpMode = nullptr, *lblBands = nullptr, *lblPower = nullptr;
    QGroupBox* gbOverlay = nullptr;
    QCheckBox *ckbRookie = nullptr, *ckbBandLimited = nullptr, *ckbTBWires = nullptr, *ckbOver50 = nullptr,
              *ckbHQStn = nullptr;
    QComboBox *cbAssistCats = nullptr, *cbTimeCats = nullptr, *cbDXPedCats = nullptr;
    QLabel *lblAssistCats = nullptr, *lblTimeCats = nullptr, *lblDXPedCats = nullptr;
    QCheckBox* ckbSeparateSerial = nullptr;
    QWidget* pnSelectStates = nullptr;
    QPushButton* bnChooseStates = nullptr;
    QGroupBox* gbOperator = nullptr;
    QLineEdit *ebOperators = nullptr, *ebStnCall = nullptr, *ebName = nullptr;
    QLineEdit *ebAddr1 = nullptr, *ebAddr2 = nullptr, *ebCity = nullptr, *ebStateProvince = nullptr,
              *ebPostalCode = nullptr;
    QLineEdit *ebEmailAddr = nullptr, *ebMailSvr = nullptr;
    QLabel *lblEmailAddr = nullptr, *lblMailSvr = nullptr;
    QCheckBox* ckbClub = nullptr;
    QComboBox* cbClub = nullptr;
    QRadioButton *rbInstateClubs = nullptr, *rbAllClubs = nullptr;
    QComboBox *cbSection = nullptr, *cbCounty = nullptr, *cbIsland = nullptr;
    QLabel *lblSec = nullptr, *lblCounty = nullptr, *lblIsland = nullptr;
    // The station's own number the exchange sends, where the contest asks for one; the label is the
    // definition's name of it.
    QLabel* lblStnNumber = nullptr;
    QLineEdit* ebStnNumber = nullptr;
    QCheckBox *ckbIsYL = nullptr, *ckbIsUnder21 = nullptr;
    QWidget* pnButtons = nullptr;
    QLineEdit *ebDLL = nullptr, *ebDefn = nullptr;
    QPushButton *bnOpen = nullptr, *bnClose = nullptr;
    QStatusBar* sbarNewContest = nullptr;

    // The colour a control was given ("red", "lime", "window", "btnface"; "" at rest).
    static std::string ColourOf(const QWidget* control);

private:
    void ShowContestFiles();
    void SelectCoreClub();
    void SetInsideChoice(QRadioButton* button);
    void ShowSeparateSerialForInside();
    bool WriteRestartFile();
    bool PassesChecks();
    // Every field the contest's exchange sends of the station is given; the first that is not turns
    // red, takes the focus and is named in a message.
    bool RequiredFieldsGiven();
    bool ConfirmLogOverwrite();
    void FinishOpeningAttempt();
    std::string SelectedContest() const;
};
