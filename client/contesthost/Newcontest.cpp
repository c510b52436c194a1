// TfmNewContest: the controls of the new-contest dialog, its lists and its buttons. The work behind Ok
// that needs no window lives in Startcontest.cpp.
#include "client/contesthost/Newcontest.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include <iterator>
#include <utility>
#include <vector>

#include "client/core/Appunit.h"
#include "client/contesthost/Contestlib.h"
#include "client/radio/Radiolib.h"
#include "client/core/Coretext.h"
#include "strfcns/Strfcns.h"
#include "client/core/Tovraclientmain.h"
#include "client/keyer/Editmsg.h"
#include "platform/core/Diagnostics.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtText.h"
#include "platform/ui/Look.h"

namespace {

// Key of the Qt dynamic property in which SetColour keeps the colour word of a control and from
// which ColourOf reads it back.
constexpr const char kColourProperty[] = "tovraColour";

// The application object must exist before this is called. FormCreate tests the pointer itself;
// the other methods of the dialog come through here without a test.
TTovraClientApp& Core() { return *TovraClientApp; }

// Keeps the colour word on the control and paints it only for "red" and "lime". Other words, such
// as "window" and "btnface", clear the style sheet, so the control gets its normal look back while
// ColourOf still reports the word that was set.
void SetColour(QWidget* control, const char* colour) {
    control->setProperty(kColourProperty, QString::fromLatin1(colour));
    const std::string name = colour;
    if (name == "red" || name == "lime")
        SetLook(control, QString("background-color: %1;").arg(colour));
    else
        SetLook(control, QString());
}

std::string Text(const QLineEdit* edit) { return FromQString(edit->text()); }
std::string Text(const QComboBox* box) { return FromQString(box->currentText()); }

// A box refilled from a list; a single item is selected, otherwise none.
void Fill(QComboBox* box, const TStringList& items) {
    box->clear();
    for (const std::string& item : items) box->addItem(ToQString(item));
    // Qt selects the first item by itself when an empty box receives one, so the index must be set
    // after the loop. Three items end at -1, for which Text gives an empty string; one item ends
    // at 0.
    box->setCurrentIndex(items.Count() == 1 ? 0 : -1);
}

// Selects the item equal to the text without regard to case; none when there is no such item.
void SelectText(QComboBox* box, const std::string& text) {
    // The search stops at the first match. Without one the -1 goes to the box and clears an
    // earlier selection, so a stored text the contest does not offer never leaves a wrong item
    // showing.
    int found = -1;
    for (int i = 0; i < box->count() && found < 0; ++i)
        if (SameText(FromQString(box->itemText(i)), text)) found = i;
    box->setCurrentIndex(found);
}

void SetShown(bool shown, std::initializer_list<QWidget*> controls) {
    for (QWidget* control : controls) control->setVisible(shown);
}

// Lays out captioned controls two to a row of a four-column grid from its first row on: each caption
// (a label, a check box, a radio button) with its control to its right.
void AddPairs(QGridLayout* grid, int firstRow, std::initializer_list<std::pair<QWidget*, QWidget*>> pairs) {
    // The pair number gives the place: pair 3 with firstRow 0 goes to row 0 + 3 / 2 = 1, its
    // caption to column 2 and its control to column 3. An odd number of pairs leaves the right
    // half of the last row empty.
    int i = 0;
    for (const auto& [caption, control] : pairs) {
        grid->addWidget(caption, firstRow + i / 2, (i % 2) * 2);
        grid->addWidget(control, firstRow + i / 2, (i % 2) * 2 + 1);
        ++i;
    }
}

}  // namespace

// Builds the controls group by group, connects them and runs FormCreate last. Each control has a
// Qt parent that deletes it, so the members are plain pointers without ownership.
TfmNewContest::TfmNewContest(QWidget* owner) : TForm(owner) {
    setObjectName("fmNewContest");
    setWindowTitle("Selecting New Contest");
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    auto* column = new QVBoxLayout(this);

    // ---- contest
    gbContest = NewNamed<QGroupBox>(this, "gbContest", "  Select Contest  ");
    auto* contest = new QGridLayout(gbContest);
    cbContests = NewNamed<QComboBox>(gbContest, "cbContests");
    rbInside = NewNamed<QRadioButton>(gbContest, "rbInside", "Inside Mobile");
    rbInside->setToolTip("Check if inside the target area");
    rbInsideFixed = NewNamed<QRadioButton>(gbContest, "rbInsideFixed", "Inside Fixed");
    rbOutside = NewNamed<QRadioButton>(gbContest, "rbOutside", "Outside");
    rbOutside->setToolTip("Check if outside the target area");
    // The group is exclusive: ticking one of the three buttons unticks the other two. The code
    // elsewhere relies on this and only ever ticks a button, never unticks one.
    auto* sides = new QButtonGroup(this);
    for (QRadioButton* button : {rbInside, rbInsideFixed, rbOutside}) sides->addButton(button);
    lblBonusStn = NewNamed<QLabel>(gbContest, "lblBonusStn", "Bonus Station:");
    ebBonusStn = NewNamed<QLineEdit>(gbContest, "ebBonusStn");
    bnBonusStn = NewNamed<QPushButton>(gbContest, "bnBonusStn", "Find");
    bnBonusStn->setToolTip("Requires internet to access rules");
    contest->addWidget(cbContests, 0, 0, 1, 3);
    contest->addWidget(rbInside, 1, 0);
    contest->addWidget(rbInsideFixed, 1, 1);
    contest->addWidget(rbOutside, 1, 2);
    contest->addWidget(lblBonusStn, 2, 0);
    contest->addWidget(ebBonusStn, 2, 1);
    contest->addWidget(bnBonusStn, 2, 2);
    column->addWidget(gbContest);

    // ---- categories
    gbCategory = NewNamed<QGroupBox>(this, "gbCategory", "  Operating Categories and Controls  ");
    auto* category = new QGridLayout(gbCategory);
    ebCallUsed = NewNamed<QLineEdit>(gbCategory, "ebCallUsed");
    ebQTH = NewNamed<QLineEdit>(gbCategory, "ebQTH");
    cbOpClass = NewNamed<QComboBox>(gbCategory, "cbOpClass");
    cbStnType = NewNamed<QComboBox>(gbCategory, "cbStnType");
    cbOpMode = NewNamed<QComboBox>(gbCategory, "cbOpMode");
    cbOpBands = NewNamed<QComboBox>(gbCategory, "cbOpBands");
    cbPower = NewNamed<QComboBox>(gbCategory, "cbPower");
    lblStnType = NewNamed<QLabel>(gbCategory, "lblStnType", "Station:");
    lblOpMode = NewNamed<QLabel>(gbCategory, "lblOpMode", "Mode:");
    lblBands = NewNamed<QLabel>(gbCategory, "lblBands", "Bands:");
    lblPower = NewNamed<QLabel>(gbCategory, "lblPower", "Power:");
    AddPairs(category, 0,
             {{NewNamed<QLabel>(gbCategory, nullptr, "Call Used:"), ebCallUsed},
              {NewNamed<QLabel>(gbCategory, nullptr, "QTH (S/P/C):"), ebQTH},
              {NewNamed<QLabel>(gbCategory, nullptr, "Operator Class:"), cbOpClass},
              {lblStnType, cbStnType},
              {lblOpMode, cbOpMode},
              {lblBands, cbOpBands},
              {lblPower, cbPower}});
    gbOverlay = NewNamed<QGroupBox>(gbCategory, "gbOverlay", "  Overlay  ");
    auto* overlay = new QHBoxLayout(gbOverlay);
    // The captions of these five boxes are also keys: FillCategoryLists compares them with the
    // overlay classes of the contest to decide which boxes are enabled. A changed caption no
    // longer matches its class.
    ckbRookie = NewNamed<QCheckBox>(gbOverlay, "ckbRookie", "Rookie");
    ckbBandLimited = NewNamed<QCheckBox>(gbOverlay, "ckbBandLimited", "Band-limited");
    ckbTBWires = NewNamed<QCheckBox>(gbOverlay, "ckbTBWires", "TB-Wires");
    ckbOver50 = NewNamed<QCheckBox>(gbOverlay, "ckbOver50", "Over-50");
    ckbHQStn = NewNamed<QCheckBox>(gbOverlay, "ckbHQStn", "HQ");
    for (QCheckBox* box : {ckbRookie, ckbBandLimited, ckbTBWires, ckbOver50, ckbHQStn}) overlay->addWidget(box);
    // The seven pairs above fill rows 0 to 3, the last one only half, so the overlay group takes
    // row 4. A further eighth pair would still fit; a ninth would collide with this row.
    category->addWidget(gbOverlay, 4, 0, 1, 4);
    cbAssistCats = NewNamed<QComboBox>(gbCategory, "cbAssistCats");
    // Starting items only: FillCategoryLists replaces them with what the definition offers.
    // ShowStoredUserInformation looks for these same two words, so a list with other words leaves
    // the box without a selection.
    cbAssistCats->addItems({"ASSISTED", "NON-ASSISTED"});
    cbTimeCats = NewNamed<QComboBox>(gbCategory, "cbTimeCats");
    cbDXPedCats = NewNamed<QComboBox>(gbCategory, "cbDXPedCats");
    lblAssistCats = NewNamed<QLabel>(gbCategory, "lblAssistCats", "Assisted Category:");
    lblTimeCats = NewNamed<QLabel>(gbCategory, "lblTimeCats", "Time Category:");
    lblDXPedCats = NewNamed<QLabel>(gbCategory, "lblDXPedCats", "DXpedition Category");
    // Three pairs from row 5 take rows 5 and 6, which leaves row 7 to the serial number box and
    // row 8 to the state selection panel.
    AddPairs(category, 5, {{lblAssistCats, cbAssistCats}, {lblTimeCats, cbTimeCats}, {lblDXPedCats, cbDXPedCats}});
    ckbSeparateSerial = NewNamed<QCheckBox>(gbCategory, "ckbSeparateSerial",
                                            "Use separate serial number sequence for each county");
    ckbSeparateSerial->setToolTip("Check this if you want separate serial number sequence for each county");
    category->addWidget(ckbSeparateSerial, 7, 0, 1, 4);
    pnSelectStates = NewNamed<QWidget>(gbCategory, "pnSelectStates");
    auto* states = new QHBoxLayout(pnSelectStates);
    bnChooseStates = NewNamed<QPushButton>(pnSelectStates, "bnChooseStates",
                                           "Choose States for Cross Country Operations");
    states->addWidget(bnChooseStates);
    category->addWidget(pnSelectStates, 8, 0, 1, 4);
    // These controls stay hidden until FillCategoryLists has read a definition that asks for them;
    // ckbSeparateSerial can also be shown by the two inside buttons.
    for (QWidget* hidden : std::initializer_list<QWidget*>{cbTimeCats, lblTimeCats, cbDXPedCats, lblDXPedCats,
                                                            ckbSeparateSerial})
        hidden->hide();
    column->addWidget(gbCategory);

    // ---- operator
    gbOperator = NewNamed<QGroupBox>(this, "gbOperator", "  Operator Information  ");
    auto* op = new QGridLayout(gbOperator);
    ebOperators = NewNamed<QLineEdit>(gbOperator, "ebOperators");
    ebStnCall = NewNamed<QLineEdit>(gbOperator, "ebStnCall");
    ebName = NewNamed<QLineEdit>(gbOperator, "ebName");
    ebAddr1 = NewNamed<QLineEdit>(gbOperator, "ebAddr1");
    ebAddr1->setMaxLength(75);
    ebAddr2 = NewNamed<QLineEdit>(gbOperator, "ebAddr2");
    ebCity = NewNamed<QLineEdit>(gbOperator, "ebCity");
    ebStateProvince = NewNamed<QLineEdit>(gbOperator, "ebStateProvince");
    ebPostalCode = NewNamed<QLineEdit>(gbOperator, "ebPostalCode");
    ebEmailAddr = NewNamed<QLineEdit>(gbOperator, "ebEmailAddr");
    ebMailSvr = NewNamed<QLineEdit>(gbOperator, "ebMailSvr");
    lblEmailAddr = NewNamed<QLabel>(gbOperator, "lblEmailAddr", "e-mail Addr:");
    lblMailSvr = NewNamed<QLabel>(gbOperator, "lblMailSvr", "Mail Server:");
    ckbClub = NewNamed<QCheckBox>(gbOperator, "ckbClub", "Club:");
    cbClub = NewNamed<QComboBox>(gbOperator, "cbClub");
    // Has no caption until ShowStoredUserInformation gives it the first two letters of the contest
    // name, or hides it when the contest has no such prefix to show.
    rbInstateClubs = NewNamed<QRadioButton>(gbOperator, "rbInstateClubs", "");
    rbAllClubs = NewNamed<QRadioButton>(gbOperator, "rbAllClubs", "All");
    auto* clubs = new QButtonGroup(this);
    clubs->addButton(rbInstateClubs);
    clubs->addButton(rbAllClubs);
    cbSection = NewNamed<QComboBox>(gbOperator, "cbSection");
    cbCounty = NewNamed<QComboBox>(gbOperator, "cbCounty");
    cbIsland = NewNamed<QComboBox>(gbOperator, "cbIsland");
    lblSec = NewNamed<QLabel>(gbOperator, "lblSec", "ARRL Section:");
    lblCounty = NewNamed<QLabel>(gbOperator, "lblCounty", "County:");
    lblIsland = NewNamed<QLabel>(gbOperator, "lblIsland", "Island:");
    ebStnNumber = NewNamed<QLineEdit>(gbOperator, "ebStnNumber");
    lblStnNumber = NewNamed<QLabel>(gbOperator, "lblStnNumber", "");
    ckbIsYL = NewNamed<QCheckBox>(gbOperator, "ckbIsYL", "Operator is a YL");
    ckbIsUnder21 = NewNamed<QCheckBox>(gbOperator, "ckbIsUnder21", "Operator is Under 21 Years Old");
    auto caption = [this](const char* text) { return NewNamed<QLabel>(gbOperator, nullptr, text); };
    AddPairs(op, 0,
             {{caption("Operators:"), ebOperators},
              {caption("Station Call:"), ebStnCall},
              {caption("Name:"), ebName},
              {caption("Address1:"), ebAddr1},
              {caption("Address2:"), ebAddr2},
              {caption("City:"), ebCity},
              {caption("State/Province:"), ebStateProvince},
              {caption("Postal Code:"), ebPostalCode},
              {lblEmailAddr, ebEmailAddr},
              {lblMailSvr, ebMailSvr},
              {ckbClub, cbClub},
              {rbInstateClubs, rbAllClubs},
              {lblSec, cbSection},
              {lblCounty, cbCounty},
              {lblIsland, cbIsland},
              {lblStnNumber, ebStnNumber}});
    // Sixteen pairs fill rows 0 to 7, so the two check boxes share row 8. A pair added above moves
    // them down by a row.
    op->addWidget(ckbIsYL, 8, 0, 1, 2);
    op->addWidget(ckbIsUnder21, 8, 2, 1, 2);
    for (QWidget* hidden : std::initializer_list<QWidget*>{ebEmailAddr, ebMailSvr, lblEmailAddr, lblMailSvr, cbSection,
                                                            lblSec, cbCounty, lblCounty, cbIsland, lblIsland,
                                                            lblStnNumber, ebStnNumber})
        hidden->hide();
    column->addWidget(gbOperator);

    // ---- buttons
    pnButtons = NewNamed<QWidget>(this, "pnButtons");
    auto* buttons = new QGridLayout(pnButtons);
    ebDLL = NewNamed<QLineEdit>(pnButtons, "ebDLL");
    ebDefn = NewNamed<QLineEdit>(pnButtons, "ebDefn");
    // Nobody types here, but the two fields are more than display: ShowContestFiles writes the
    // file names into them, and the club paths, the county list, the rules address and the checks
    // behind Ok read them back.
    for (QLineEdit* edit : {ebDLL, ebDefn}) {
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::NoFocus);
    }
    bnOpen = NewNamed<QPushButton>(pnButtons, "bnOpen", "Ok");
    bnClose = NewNamed<QPushButton>(pnButtons, "bnClose", "Cancel");
    buttons->addWidget(NewNamed<QLabel>(pnButtons, nullptr, "DLL File"), 0, 0);
    buttons->addWidget(ebDLL, 0, 1);
    buttons->addWidget(NewNamed<QLabel>(pnButtons, nullptr, "Definition File"), 1, 0);
    buttons->addWidget(ebDefn, 1, 1);
    buttons->addWidget(bnOpen, 0, 2);
    buttons->addWidget(bnClose, 1, 2);
    column->addWidget(pnButtons);
    sbarNewContest = NewNamed<QStatusBar>(this, "sbarNewContest");
    sbarNewContest->setSizeGripEnabled(false);
    column->addWidget(sbarNewContest);

    // activated comes only from a choice by the user. Fill and SelectText change the index without
    // it, so refilling a box does not start cbContestsChange or cbClubChange again.
    connect(cbContests, qOverload<int>(&QComboBox::activated), this, [this] { cbContestsChange(); });
    // Unlike activated, toggled also comes when code ticks a button, so SetInsideChoice runs the
    // handler too. The button that loses its tick signals as well; the test on the new state keeps
    // its handler from overwriting the choice just made.
    connect(rbInside, &QRadioButton::toggled, this, [this](bool on) { if (on) rbInsideClick(); });
    connect(rbInsideFixed, &QRadioButton::toggled, this, [this](bool on) { if (on) rbInsideFixedClick(); });
    connect(rbOutside, &QRadioButton::toggled, this, [this](bool on) { if (on) rbOutsideClick(); });
    connect(rbInstateClubs, &QRadioButton::toggled, this, [this](bool on) { if (on) rbInstateClubsClick(); });
    connect(rbAllClubs, &QRadioButton::toggled, this, [this](bool on) { if (on) rbAllClubsClick(); });
    connect(cbClub, qOverload<int>(&QComboBox::activated), this, [this] { cbClubChange(); });
    connect(bnBonusStn, &QPushButton::clicked, this, [this] { bnBonusStnClick(); });
    connect(bnChooseStates, &QPushButton::clicked, this, [this] { bnChooseStatesClick(); });
    connect(bnOpen, &QPushButton::clicked, this, [this] { bnOpenClick(); });
    connect(bnClose, &QPushButton::clicked, this, [this] { bnCloseClick(); });
    // Must come after the controls and the connections: ticking the buttons in TakeChoicesFromCore
    // runs their handlers at once, and these use the club box and the serial number box.
    FormCreate();
}

TfmNewContest::~TfmNewContest() { FormDestroy(); }

// Gives the word last passed to SetColour, or an empty string for a control that was never
// coloured.
std::string TfmNewContest::ColourOf(const QWidget* control) {
    return FromQString(control->property(kColourProperty).toString());
}

std::string TfmNewContest::SelectedContest() const { return Text(cbContests); }

void TfmNewContest::FormCreate() {
    if (TovraClientApp != nullptr) TakeChoicesFromCore();
    // The loop below links this array from entry 4, ebOperators, to the last, bnClose. The first
    // four entries are linked by hand because cbPower, which is not in the array, comes between
    // cbOpBands and ebOperators.
    QWidget* order[] = {cbContests, cbOpClass, cbOpMode, cbOpBands, ebOperators, ebStnCall, ebName, ebAddr1,
                        ckbClub,    cbClub,    ebAddr2,  ebEmailAddr, ebMailSvr, bnOpen,    bnClose};
    QWidget::setTabOrder(cbContests, cbOpClass);
    QWidget::setTabOrder(cbOpClass, cbOpMode);
    QWidget::setTabOrder(cbOpMode, cbOpBands);
    QWidget::setTabOrder(cbOpBands, cbPower);
    QWidget::setTabOrder(cbPower, ebOperators);
    for (size_t i = 4; i + 1 < std::size(order); ++i) QWidget::setTabOrder(order[i], order[i + 1]);
    // The list is emptied and set to sorted without duplicates before LoadCountyHunterStates first
    // fills it. It is a member because bnChooseStatesClick hands out its address.
    CountyHunterStates.Clear();
    CountyHunterStates.SetSorted(true);
    CountyHunterStates.SetDuplicates(dupIgnore);
}

void TfmNewContest::FormDestroy() { CountyHunterStates.Clear(); }

// Copies the core's inside, mobile and county name settings into the Choice fields. From then on
// the dialog works on these copies, and bnOpenClick writes the result back, so Cancel leaves those
// settings of the core as they were.
void TfmNewContest::TakeChoicesFromCore() {
    const TTovraClientApp& core = Core();
    ChoiceInside = core.User.Inside;
    ChoiceMobile = core.User.Mobile;
    ChoiceUseFullCountyName = core.UseFullCountyName;
    // The buttons show the core's state; their handlers then keep the choices.
    SetInsideChoice(core.IsInsideMobile() ? rbInside : core.IsInsideFixed() ? rbInsideFixed : rbOutside);
    if (rbInside->isChecked()) rbInstateClubs->setChecked(true);
    if (rbOutside->isChecked()) rbAllClubs->setChecked(true);
}

// Ticking a button that is already ticked sends no signal, so its handler does not run and neither
// the Choice fields nor the club list change. Otherwise the handler has finished before this
// returns.
void TfmNewContest::SetInsideChoice(QRadioButton* button) { button->setChecked(true); }

// Clears the results of an earlier showing before the user can act, then refreshes what belongs to
// a selected contest. ShowContestFiles has to come first, since BuildClubFilePaths reads the
// definition name it writes into ebDefn.
void TfmNewContest::FormActivate() {
    ContestOpened = false;
    UserInfoAccepted = false;
    if (cbContests->currentIndex() >= 0) {
        ShowContestFiles();
        BuildClubFilePaths(StateClubFilePath, ClubFilePath);
        LoadClubList(rbInside->isChecked());
        SelectCoreClub();
    }
    // bnChooseStatesClick works with these two cut copies and not with the core's paths, so a path
    // changed in the core takes effect there only after the next activation.
    CountyHunterPolygonFolder = CutText(Core().Files().MaracPolygonDir, kMaxPath);
    CountyHunterMultFile = CutText(Core().Files().MaracMultFile, kMaxPath);
}

// The module and definition names of the selected contest, red when the file is missing.
void TfmNewContest::ShowContestFiles() {
    const TTovraClientApp& core = Core();
    // Both names start empty and the lookups leave them untouched when no entry matches. An
    // unknown contest, or a core without a contest list, therefore empties the fields and does not
    // leave the previous contest's files standing.
    std::string module, definition;
    if (core.ContestStartup) {
        core.ContestStartup->GetModuleFileName(SelectedContest(), module);
        core.ContestStartup->GetDefinitionFileName(SelectedContest(), definition);
    }
    ebDLL->setText(ToQString(module));
    ebDefn->setText(ToQString(definition));
    SetColour(ebDLL, ContestModuleFileExists(core, module) ? "window" : "red");
    SetColour(ebDefn, core.ContestFileExists(definition) ? "window" : "red");
}

// The order matters: ShowContestFiles writes the definition name that the next steps read,
// FillCategoryLists fills the boxes, and only then can ShowStoredUserInformation select in them.
// That step may tick side buttons whose handlers reload the club list, so the list is loaded once
// more at the end to follow the club buttons.
void TfmNewContest::cbContestsChange() {
    const bool crossCountry = SelectedContest().find("Cross-Country") != std::string::npos;
    if (crossCountry) SetInsideChoice(rbInside);
    for (QRadioButton* button : {rbInside, rbInsideFixed, rbOutside}) button->setEnabled(!crossCountry);
    ShowContestFiles();
    FillCategoryLists(Text(ebDefn));
    ShowStoredUserInformation();
    BuildClubFilePaths(StateClubFilePath, ClubFilePath);
    LoadClubList(rbInstateClubs->isChecked());
    SelectCoreClub();
    update();
}

// Reads the definition into the core, then fills the boxes and shows or hides controls by its
// flags. The club paths and the county list use the name in ebDefn, not the parameter, so
// ShowContestFiles must have run for the same contest.
void TfmNewContest::FillCategoryLists(const std::string& definitionFileName) {
    TTovraClientApp& core = Core();
    core.ReadHostContestDefinition(definitionFileName);
    const TTovraClientApp::THostContestDefinition& def = core.HostDefinition;
    TStringList list;
    // Pairs each box with the core getter that supplies its list. A new category box needs only a
    // line here, plus its visibility rule below.
    const std::pair<QComboBox*, void (TTovraClientApp::*)(TStringList&) const> lists[] = {
        {cbOpClass, &TTovraClientApp::GetOperatorClasses},   {cbOpMode, &TTovraClientApp::GetModeClasses},
        {cbOpBands, &TTovraClientApp::GetBandClasses},       {cbPower, &TTovraClientApp::GetPowerClasses},
        {cbStnType, &TTovraClientApp::GetStationTypes},      {cbTimeCats, &TTovraClientApp::GetTimeCategories},
        {cbDXPedCats, &TTovraClientApp::GetDXpeditionCategories},
        {cbAssistCats, &TTovraClientApp::GetAssistedCategories}};
    for (const auto& [box, get] : lists) {
        (core.*get)(list);
        Fill(box, list);
    }
    BuildClubFilePaths(StateClubFilePath, ClubFilePath);
    LoadClubList(rbInside->isChecked());
    SelectCoreClub();
    if (def.RequiresCountyOfQth) {
        core.GetCountyList(list, Text(ebDefn));
        Fill(cbCounty, list);
    }
    // These three boxes have no flag in the definition: an empty list after the filling above is
    // what hides a box and its label.
    SetShown(cbTimeCats->count() > 0, {cbTimeCats, lblTimeCats});
    SetShown(cbDXPedCats->count() > 0, {cbDXPedCats, lblDXPedCats});
    SetShown(cbAssistCats->count() > 0, {cbAssistCats, lblAssistCats});

    gbOverlay->setVisible(!core.OverlayClasses.Empty());
    if (!core.OverlayClasses.Empty())
        for (QCheckBox* box : {ckbRookie, ckbBandLimited, ckbTBWires, ckbOver50, ckbHQStn}) {
            // A box is enabled when some offered class equals its caption without regard to case,
            // so "TB-WIRES" enables "TB-Wires". ShowStoredUserInformation ticks enabled boxes only
            // and therefore has to run after this.
            bool offered = false;
            for (const std::string& overlay : core.OverlayClasses)
                offered = offered || SameText(overlay, FromQString(box->text()));
            box->setEnabled(offered);
        }

    SetShown(def.RequiresArrlSection, {lblSec, cbSection});
    SetShown(!core.StationNumberCaption.empty(), {lblStnNumber, ebStnNumber});
    lblStnNumber->setText(ToQString(core.StationNumberCaption + ":"));
    ckbIsYL->setVisible(def.RequiresYlIndicator);
    ckbIsUnder21->setVisible(def.RequiresUnder21Indicator);
    SetShown(def.RequiresCountyOfQth, {lblCounty, cbCounty});
    SetShown(def.RequiresIslandName, {lblIsland, cbIsland});
    SetShown(def.RequiresModeClass, {lblOpMode, cbOpMode});
    SetShown(def.RequiresBandClass, {lblBands, cbOpBands});
    SetShown(def.RequiresPowerClass, {lblPower, cbPower});
    SetShown(def.RequiresStationTypes, {lblStnType, cbStnType});
    ckbSeparateSerial->setVisible(def.AllowsSeparateSerial);
    if (def.RequiresArrlSection) {
        core.GetSectionNames(list);
        // RequiredFieldsGiven refuses an empty section when the contest requires one. This extra
        // item is a nonempty answer for a station that has no section.
        list.Add("N/A");
        Fill(cbSection, list);
    }
    // With HasInsideOutside alone all three buttons show. With HasOutsideOnly just Outside shows,
    // and with neither flag none does. PassesChecks takes a hidden rbInside to mean that no side
    // has to be chosen.
    const bool insideShown = def.HasInsideOutside && !def.HasOutsideOnly;
    rbInside->setVisible(insideShown);
    rbInsideFixed->setVisible(insideShown);
    rbOutside->setVisible(def.HasInsideOutside || def.HasOutsideOnly);
    SetShown(core.SpecialStationCallVaries, {lblBonusStn, ebBonusStn, bnBonusStn});
    // When the contest lets the station vary, the field shows the operator's own entry. Otherwise
    // it holds the call from the definition while hidden, and UserInformation still reads it from
    // there.
    if (core.SpecialStationCallVaries) {
        ebBonusStn->setText(ToQString(core.OperatorSpecialStationCall));
    } else {
        ebBonusStn->setText(ToQString(core.DefinitionSpecialStationCall));
    }
    if (def.HasOutsideOnly) {
        SetInsideChoice(rbOutside);
        for (QRadioButton* button : {rbInside, rbInsideFixed, rbOutside}) button->setEnabled(false);
    } else if (def.HasInsideOutside) {
        for (QRadioButton* button : {rbInside, rbInsideFixed, rbOutside}) button->setEnabled(true);
    }
    update();
}

// Puts the stored user data into controls that FillCategoryLists has already filled. A stored text
// that this contest does not offer, say a power class missing from its list, leaves that box
// without a selection.
void TfmNewContest::ShowStoredUserInformation() {
    const TTovraClientApp& core = Core();
    const std::pair<QComboBox*, const std::string*> stored[] = {
        {cbOpClass, &core.User.Class},     {cbOpMode, &core.User.Mode},      {cbOpBands, &core.User.Bands},
        {cbPower, &core.User.Power},       {cbStnType, &core.User.StationType},  {cbClub, &core.User.Club},
        {cbSection, &core.User.Section},   {cbCounty, &core.User.County},    {cbIsland, &core.User.Island},
        {cbTimeCats, &core.User.TimeCat}};
    for (const auto& [box, text] : stored) SelectText(box, *text);

    // Uses the choice made in this dialog, not the core's setting, so a side picked before a
    // change of contest is kept. Inside with mobile gives rbInside, inside without it
    // rbInsideFixed, and anything else rbOutside.
    SetInsideChoice(ChoiceInside && ChoiceMobile ? rbInside : ChoiceInside ? rbInsideFixed : rbOutside);

    const std::pair<QLineEdit*, const std::string*> edits[] = {
        {ebOperators, &core.User.Ops},        {ebStnCall, &core.User.StnCall},     {ebCallUsed, &core.User.CallUsed},
        {ebQTH, &core.User.Qth},              {ebName, &core.User.SubName},        {ebAddr1, &core.User.Addr1},
        {ebAddr2, &core.User.Addr2},          {ebCity, &core.User.AddrCity},       {ebStateProvince, &core.User.AddrState},
        {ebPostalCode, &core.User.AddrPostal}, {ebEmailAddr, &core.User.EmailAddr}, {ebMailSvr, &core.User.EmailSrvr},
        {ebStnNumber, &core.User.StationNumber}};
    for (const auto& [edit, text] : edits) edit->setText(ToQString(*text));

    ckbClub->setChecked(core.User.HasClub);
    const std::pair<QCheckBox*, bool> flags[] = {{ckbRookie, core.User.Rookie},     {ckbBandLimited, core.User.BandLimited},
                                                 {ckbTBWires, core.User.TbWires},   {ckbOver50, core.User.Over50},
                                                 {ckbHQStn, core.User.IsHQStation}, {ckbIsUnder21, core.User.Under21},
                                                 {ckbIsYL, core.User.IsYL}};
    // A stored flag ticks its box only when the contest offers it. An overlay kept from an earlier
    // contest thus does not show as ticked on a disabled box.
    for (const auto& [box, flag] : flags) box->setChecked(flag && box->isEnabled());
    SelectText(cbAssistCats, core.User.Assisted ? "ASSISTED" : "NON-ASSISTED");
    SelectText(cbDXPedCats, core.User.DXpedition ? "DXPEDITION" : "NON-DXPEDITION");

    // With nothing selected in the box, the contest name held by the core decides the club caption
    // and the special handling below.
    const std::string contest = SelectedContest().empty() ? core.GetContestName() : SelectedContest();
    if (contest.find("QSO-PARTY") != std::string::npos || contest.find("SALMON") != std::string::npos) {
        // The first two characters of the name become the caption, so "PA-QSO-PARTY" gives "PA".
        // The search above is case-sensitive and expects the name in capitals.
        rbInstateClubs->setText(ToQString(UpperCase(contest.substr(0, 2))));
        rbInstateClubs->setEnabled(true);
        rbInstateClubs->show();
    } else {
        // No in-state club list to offer: no captionless button beside "All".
        rbInstateClubs->setEnabled(false);
        rbInstateClubs->hide();
        rbAllClubs->setEnabled(true);
        rbAllClubs->setChecked(true);
    }
    (core.User.InStateClubChecked ? rbInstateClubs : rbAllClubs)->setChecked(true);

    const TSpecialContest special = SpecialContestKind(contest);
    IsSpecialContest = special != TSpecialContest::None;
    if (IsSpecialContest) {
        // A special contest is worked as inside mobile whatever was chosen before. The tick runs
        // rbInsideClick when the button was not yet set, so ChoiceInside and ChoiceMobile follow;
        // the buttons are then locked.
        SetInsideChoice(rbInside);
        for (QRadioButton* button : {rbInside, rbInsideFixed, rbOutside}) button->setEnabled(false);
        if (special == TSpecialContest::GridChase)
            bnChooseStates->setText("Choose States for GRID-CHASE operation");
        else if (special == TSpecialContest::CrossCountry)
            bnChooseStates->setText("Choose States for Cross Country operation");
        bnChooseStates->setToolTip("Click here and specify the states you will operate from");
        bnChooseStates->show();
        bnChooseStates->setEnabled(true);
    } else {
        for (QRadioButton* button : {rbInside, rbInsideFixed, rbOutside}) button->setEnabled(true);
        bnChooseStates->hide();
        bnChooseStates->setEnabled(false);
        // Drops a selection made for a special contest. bnOpenClick passes this flag to
        // SetCrossCountryMode, so leaving it set would carry that mode into an ordinary contest.
        StatesChosen = false;
    }
    // Takes effect with Ok, like the inside and mobile choice.
    ChoiceUseFullCountyName = IsSpecialContest;
    // isHidden looks at the button's own state. isVisible would also be false because the panel
    // around it is hidden, and a panel once hidden would then never come back.
    pnSelectStates->setVisible(!bnChooseStates->isHidden());
}

// The leading colons reach the free function of the same name; without them the call would look up
// this member. The paths follow the definition named in ebDefn at the moment of the call.
void TfmNewContest::BuildClubFilePaths(std::string& stateClubPath, std::string& clubPath) {
    ::BuildClubFilePaths(Core(), Text(ebDefn), stateClubPath, clubPath);
}

void TfmNewContest::LoadClubList(bool inState) {
    // Both paths must be known, although one file is read. Until BuildClubFilePaths has supplied
    // them, the handlers of the buttons can call this without effect.
    if (StateClubFilePath.empty() || ClubFilePath.empty()) return;
    std::vector<std::string> clubs;
    // A club file that can not be read keeps the list as it is.
    if (!ReadClubList(inState ? StateClubFilePath : ClubFilePath, clubs)) return;
    cbClub->clear();
    for (const std::string& club : clubs) cbClub->addItem(ToQString(club));
    // Undoes Qt's own selection of the first club. Callers follow with SelectCoreClub to bring the
    // stored club back, and when the new list lacks it the box stays unselected.
    cbClub->setCurrentIndex(-1);
}

void TfmNewContest::SelectCoreClub() { SelectText(cbClub, Core().User.Club); }

// Goes by the definition last read into the core, so the box appears only for a contest that
// allows separate serial numbers.
void TfmNewContest::ShowSeparateSerialForInside() {
    ckbSeparateSerial->setVisible(Core().HostDefinition.AllowsSeparateSerial);
}

void TfmNewContest::rbInsideClick() {
    ChoiceInside = true;
    ChoiceMobile = true;
    ShowSeparateSerialForInside();
    SetColour(rbInside, "btnface");
    SetColour(rbOutside, "btnface");
    // Choosing a side also switches the club list, here to the in-state clubs, without moving the
    // tick between the two club buttons.
    LoadClubList(true);
    SelectCoreClub();
}

void TfmNewContest::rbInsideFixedClick() {
    ChoiceInside = true;
    ChoiceMobile = false;
    ShowSeparateSerialForInside();
    for (QRadioButton* button : {rbInside, rbInsideFixed, rbOutside}) SetColour(button, "btnface");
    LoadClubList(true);
    SelectCoreClub();
}

// Outside means neither inside nor mobile, and it brings the list of all clubs. It also runs when
// code ticks the button, as in TakeChoicesFromCore.
void TfmNewContest::rbOutsideClick() {
    ChoiceInside = false;
    ChoiceMobile = false;
    // Hiding the box is not enough: UserInformation reads its tick even when it is hidden, so a
    // tick left from an inside choice would still be stored.
    ckbSeparateSerial->setChecked(false);
    ckbSeparateSerial->hide();
    SetColour(rbOutside, "btnface");
    SetColour(rbInside, "btnface");
    LoadClubList(false);
    SelectCoreClub();
}

void TfmNewContest::rbInstateClubsClick() {
    LoadClubList(true);
    SelectCoreClub();
}

void TfmNewContest::rbAllClubsClick() {
    LoadClubList(false);
    SelectCoreClub();
}

void TfmNewContest::cbClubChange() {
    setToolTip(cbClub->currentText());
    cbClub->setToolTip(cbClub->currentText());
}

void TfmNewContest::bnBonusStnClick() {
    // Only a web address is opened: the definition is outside input.
    const std::string url = Trim(DefinitionValue(Core(), Text(ebDefn), "RULES_URL_CW"));
    // A value with neither prefix, an empty one included, opens nothing and gives no message.
    if (StartsTextAscii("http://", url) || StartsTextAscii("https://", url)) ShellOpen(url);
}

void TfmNewContest::bnCloseClick() {
    ContestOpened = false;
    UserInfoAccepted = false;
    SetModalResult(mrCancel);
    close();
}

// Takes a snapshot of the controls and changes nothing in the core; StoreUserInformation passes it
// on. Hidden boxes are read as well, apart from the station number.
TUserInformationInput TfmNewContest::UserInformation() const {
    TUserInformationInput in;
    in.CallUsed = Text(ebCallUsed);
    in.Qth = Text(ebQTH);
    in.OperatorClass = Text(cbOpClass);
    in.ModeClass = Text(cbOpMode);
    in.BandClass = Text(cbOpBands);
    in.PowerClass = Text(cbPower);
    in.StationType = Text(cbStnType);
    in.Inside = rbInside->isChecked() || rbInsideFixed->isChecked();
    in.Mobile = rbInside->isChecked();
    // Carries the tick and the enabled state together, so the receiver can tell a box left
    // unticked from one the contest does not offer.
    auto check = [](const QCheckBox* box) { return TCheckState{box->isChecked(), box->isEnabled()}; };
    in.Rookie = check(ckbRookie);
    in.BandLimited = check(ckbBandLimited);
    in.TbWires = check(ckbTBWires);
    in.Over50 = check(ckbOver50);
    in.Under21 = check(ckbIsUnder21);
    in.IsYL = check(ckbIsYL);
    in.HQStation = check(ckbHQStn);
    in.Operators = Text(ebOperators);
    in.StationCall = Text(ebStnCall);
    in.Name = Text(ebName);
    in.Address1 = Text(ebAddr1);
    in.Address2 = Text(ebAddr2);
    in.City = Text(ebCity);
    in.StateProvince = Text(ebStateProvince);
    in.PostalCode = Text(ebPostalCode);
    in.EmailAddress = Text(ebEmailAddr);
    in.MailServer = Text(ebMailSvr);
    in.Section = Text(cbSection);
    // A number the contest does not ask for is not the station's.
    if (!ebStnNumber->isHidden()) in.StationNumber = Trim(Text(ebStnNumber));
    in.County = Text(cbCounty);
    in.Island = Text(cbIsland);
    in.TimeCategory = Text(cbTimeCats);
    in.DXpeditionCategory = Text(cbDXPedCats);
    in.AssistedCategory = Text(cbAssistCats);
    in.HasClub = ckbClub->isChecked();
    in.Club = Text(cbClub);
    in.InStateClubs = rbInstateClubs->isChecked();
    in.SeparateSerial = ckbSeparateSerial->isChecked();
    in.BonusStation = Text(ebBonusStn);
    return in;
}

void TfmNewContest::StoreUserInformation() { ::StoreUserInformation(UserInformation(), Core()); }

void TfmNewContest::LoadCountyHunterStates() { ReadCountyHunterStates(CountyHunterMultFile, CountyHunterStates); }

// Asks for the states to operate from and records the outcome in StatesChosen and
// StatesChosenCount, which PassesChecks tests for contests that need a selection. If the states
// file is missing, an earlier outcome stays as it is.
void TfmNewContest::bnChooseStatesClick() {
    TTovraClientApp& core = Core();
    const std::string statesFile = ExistingPath(core.Files().CrossCountryStatesFile);
    if (core.Files().CrossCountryStatesFile.empty() || !FileExists(statesFile)) {
        WriteDiagnostic("DEBUG:Could not find the CrossCountryStates file");
        return;
    }
    LoadCountyHunterStates();
    TStateSelectionRequest request;
    // The request holds only the address of the list. The list belongs to the dialog and outlives
    // the call below.
    request.CountyHunterStates = &CountyHunterStates;
    request.PolygonFolder = CountyHunterPolygonFolder;
    request.StatesFile = statesFile;
    request.StateRangesFile = core.Files().StateLatLonRangesFile;
    request.StateAbbreviationFile = core.Files().StateFullToAbbrevFile;
    request.MapsFolder = core.GetMapsDir();
    // Room for 20 characters and the terminator. Starting with zeros keeps the text valid even if
    // the core writes nothing into it.
    char separator[21] = {};
    core.GetCountyStateSeparatorName(separator, 20);
    request.SeparatorName = separator;
    // The selection starts with no state ticked.
    ClearStateTicks(statesFile);
    // Without a hook the count is 0 and the contest counts as having no states. A result of 0 also
    // cancels an earlier selection, which fits the ticks just cleared in the file.
    StatesChosenCount = Hooks.SelectStates ? Hooks.SelectStates(request) : 0;
    StatesChosen = StatesChosenCount > 0;
    if (StatesChosen) core.SetCountyStateSeparator(request.SeparatorName);
}

// The window fields have to reach the core first, because the core writes the file from what it
// holds. The result is true in every case and says nothing about the writing.
bool TfmNewContest::WriteRestartFile() {
    if (fmTovraClientMain != nullptr) fmTovraClientMain->StoreWindowFieldsInCore();
    Core().WriteRestartFile();
    return true;
}

// Runs the checks from the files through the side and the required fields to the states, and stops
// at the first that fails, after its message. It changes colours and focus only, so the user can
// correct the entry and press Ok again.
bool TfmNewContest::PassesChecks() {
    const TTovraClientApp& core = Core();
    // Looks at the disk again: the colour from ShowContestFiles may be out of date if the file was
    // removed or added since.
    if (!ContestModuleFileExists(core, Text(ebDLL))) {
        SetColour(ebDLL, "red");
        ShowMessage("Cannot open this contest: DLL file does not exist");
        return false;
    }
    if (!core.ContestFileExists(Text(ebDefn))) {
        SetColour(ebDefn, "red");
        ShowMessage("Cannot open this contest: Definition file does not exist");
        return false;
    }
    if (!rbInside->isHidden() && !rbInside->isChecked() && !rbInsideFixed->isChecked() && !rbOutside->isChecked()) {
        SetColour(rbInside, "red");
        SetColour(rbOutside, "red");
        ShowMessage("Specify operation from either Inside or Outside the state");
        return false;
    }
    if (!RequiredFieldsGiven()) return false;
    if (NeedsStateSelection(SelectedContest())) {
        if (!StatesChosen || StatesChosenCount < 1) {
            MessageDlg(StatesChosen ? "Please select at least one state to be included"
                                    : "Please select the states to be included",
                       "Input Required", mbOK, mrOk, mtWarning);
            // The lime panel points to the button still to be pressed. It goes back to normal in
            // the next check that finds a selection.
            SetColour(pnSelectStates, "lime");
            return false;
        }
        SetColour(pnSelectStates, "window");
    }
    return true;
}

// Finds out which values the contest's exchange needs and refuses the first one left empty.
// PassesChecks uses it for a new contest; bnOpenClick calls it directly when only the user data is
// being changed.
bool TfmNewContest::RequiredFieldsGiven() {
    TTovraClientApp& core = Core();
    const TTovraClientApp::THostContestDefinition& def = core.HostDefinition;
    // What the contest's exchange sends of this kind of station, as its default messages hold it.
    const int kind = rbInside->isChecked() ? 0 : rbInsideFixed->isChecked() ? 1 : 2;
    // A missing or unreadable message file does not stop the check: the lines stay empty, and the
    // call, the section and the station number are still judged by the definition.
    TStringList defaults;
    std::vector<std::string> lines;
    const std::string file = ExistingPath(core.HostDefaultMessageFile(kind));
    if (!file.empty() && FileIsReadable(file) && defaults.LoadFromFile(file))
        for (const std::string& line : defaults) lines.push_back(line);
    const TOperatorExchange sent = ExchangeValuesSent(lines);
    // A null control means the value is not needed. The QTH is asked for only when no ARRL section
    // is required and the messages send a location, so one contest never demands both.
    const std::pair<QWidget*, std::string> fields[] = {
        {ebCallUsed, "Call Used"},
        {def.RequiresArrlSection ? cbSection : nullptr, "ARRL Section"},
        {!def.RequiresArrlSection && !sent.Location.empty() ? ebQTH : nullptr, "QTH"},
        {!sent.Name.empty() ? ebName : nullptr, "Name"},
        {core.StationNumberCaption.empty() ? nullptr : ebStnNumber, core.StationNumberCaption},
    };
    for (const auto& [control, word] : fields) {
        if (control == nullptr) continue;
        const auto* edit = qobject_cast<const QLineEdit*>(control);
        const auto* box = qobject_cast<const QComboBox*>(control);
        // Both casts give null for a control of another kind, so the value comes from whichever
        // one fits. Trimming makes a field of blanks count as empty.
        const std::string value = Trim(edit != nullptr ? Text(edit) : box != nullptr ? Text(box) : std::string());
        if (!value.empty()) {
            SetColour(control, "window");
            continue;
        }
        SetColour(control, "red");
        // Only the first empty field gets the focus and a message. Fields after it are not looked
        // at in this round and keep their colour.
        control->setFocus();
        ShowMessage("Please give the " + word + ": " + (ModifyOnly ? core.GetContestName() : SelectedContest()) +
                    " sends it in every QSO");
        return false;
    }
    return true;
}

// Answers true when the opening may go on. A log without QSO lines is never asked about. A hook,
// when set, takes the decision; otherwise only Ok in the message counts as consent.
bool TfmNewContest::ConfirmLogOverwrite() {
    const TTovraClientApp& core = Core();
    const std::string logPath = core.GetLogViewFileName();
    if (strfcns::CountQsoLines(logPath.c_str()) < 1) return true;
    // The main restart file was written at the start of this Ok: its contest is the core's.
    const std::string text =
        OverwriteWarningText(logPath, core.GetContestName(), strfcns::FileModifiedTime(logPath.c_str()));
    if (Hooks.ConfirmOverwrite) return Hooks.ConfirmOverwrite(logPath, core.Files().HomeDir, text);
    return MessageDlg(text, "Warning", mbOK | mbCancel, mrCancel, mtWarning) == mrOk;
}

// Resets what belongs to a single contest. bnOpenClick calls it after a failed opening too, so the
// soap box file and the list of greetings are cleared in either case.
void TfmNewContest::FinishOpeningAttempt() {
    TTovraClientApp& core = Core();
    const std::string soapBox = ExistingPath(core.Files().SoapBoxFile);
    if (!soapBox.empty() && FileExists(soapBox)) DeleteFileAt(soapBox);
    core.InitQsoIdNumber();
    if (Hooks.OpeningAttemptDone) Hooks.OpeningAttemptDone(core.HostDefinition.IsMultiContest);
    // Cleared before saving, so that the file too is left without the greetings of the previous
    // contest.
    core.GreetingsSent.Clear();
    if (!core.Files().GreetingsSentFile.empty()) core.GreetingsSent.SaveToFile(core.Files().GreetingsSentFile);
}

// Changes the user data of the current contest, or opens a new one. The second path runs in a
// fixed order: checks, consent to overwrite, closing the old contest, storing name and user data,
// and opening. An early return leaves the dialog on the screen.
void TfmNewContest::bnOpenClick() {
    TTovraClientApp& core = Core();
    // The choices of this showing reach the core now, and only now.
    const bool inside = rbInside->isChecked() || rbInsideFixed->isChecked();
    core.SetInsideOutside(inside ? "Inside" : "Outside");
    core.SetMobile(rbInside->isChecked());
    core.UseFullCountyName = ChoiceUseFullCountyName;

    // This path needs no contest files and leaves an open contest running. It reports through
    // UserInfoAccepted and leaves ContestOpened alone, so the caller can tell the two outcomes
    // apart.
    if (ModifyOnly) {
        if (!RequiredFieldsGiven()) return;
        UserInfoAccepted = true;
        StoreUserInformation();
        WriteRestartFile();
        SetModalResult(mrOk);
        close();
        return;
    }

    if (Hooks.ForgetReceivedExchangeColumn) Hooks.ForgetReceivedExchangeColumn();
    // Has to come before SetContestName: the core still names the previous contest here, and
    // ConfirmLogOverwrite quotes that name as the owner of the log.
    WriteRestartFile();
    SetColour(ebDLL, "window");
    SetColour(ebDefn, "window");
    if (!PassesChecks()) return;
    if (!ConfirmLogOverwrite()) {
        ContestOpened = false;
        return;
    }
    // The running contest is closed only after every check and the consent, so a refused Ok does
    // not end it. Its restart file is written before the closing, while the contest is still open.
    if (core.IsContestOpen()) {
        WriteRestartFile();
        core.CloseContest();
    }
    const std::string name = SelectedContest();
    // The name and the user data go into the core before the restart file is written again, so
    // that file describes the new contest by the time OpenContest runs.
    core.SetContestName(name);
    StoreUserInformation();
    WriteRestartFile();
    core.StartCountyTimers("");
    if (Hooks.CountyTimersRestarted) Hooks.CountyTimersRestarted();
    ContestOpened = false;
    core.SetCrossCountryMode(StatesChosen);
    sbarNewContest->showMessage(ToQString(
        "Please Standby: Loading data for " + name + (IsSpecialContest ? " this may take a few minutes" : "")));

    // Keeps the buttons from being pressed again during the opening. Qt gives the controls back
    // afterwards except those disabled one by one, so locked side buttons stay locked.
    setEnabled(false);
    const bool opened = core.OpenContest();
    // Event handles and the operator's location are set only for a contest that is open, and
    // before the dialog accepts input again.
    if (opened) {
        core.SetContestEventHandles();
        core.ApplyOperatorLocation();
    }
    setEnabled(true);
    FinishOpeningAttempt();
    // After a failure the dialog stays up with ContestOpened false, so another contest can be
    // tried. The previous one has already been closed by then.
    if (!opened) return;
    ContestOpened = true;
    sbarNewContest->clearMessage();
    SetModalResult(mrOk);
    close();
}
