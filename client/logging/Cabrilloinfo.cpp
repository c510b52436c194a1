// Cabrillo definition and information files, and the dialog of the entry's categories.
#include "client/logging/Cabrilloinfo.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHideEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

#include "client/logging/LogText.h"
#include "client/logging/Logforms.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Messages.h"

namespace tovra::logging {

namespace {
constexpr std::array<size_t, 9> kCategoryWidths = {14, 4, 5, 9, 4, 13, 8, 9, 11};
constexpr std::array<const char*, 9> kContestKeys = {"ARRL_CONTEST", "CQ_CONTEST",  "DARC_CONTEST",
                                                     "JARL_CONTEST", "NCJ_CONTEST", "RDXC_CONTEST",
                                                     "SAC_CONTEST",  "SQP_CONTEST", "CONTEST"};

template <size_t N>
int IndexOfKey(const std::array<const char*, N>& keys, const std::string& key) {
    for (size_t i = 0; i < N; ++i)
        if (SameText(keys[i], key)) return static_cast<int>(i);
    return -1;
}
}  // namespace

bool SplitCabrilloLine(const std::string& line, std::string& key, std::string& value) {
    const size_t eq = line.find('=');
    if (eq == std::string::npos || eq == 0) return false;
    key = line.substr(0, eq);
    const size_t next = line.find('=', eq + 1);
    value = line.substr(eq + 1, next == std::string::npos ? std::string::npos : next - eq - 1);
    return !value.empty();
}

bool TCabrilloInfo::WriteInfoFile(const std::string& path) const {
    std::vector<std::string> lines = {"VERSION=" + Cut(version, 4), "TovraVERSION=" + Cut(tovraVersion, 10)};
    for (size_t i = 0; i < categories.size(); ++i)
        lines.push_back(std::string(kCabrilloCategoryKeys[i]) + "=" + Cut(categories[i], kCategoryWidths[i]));
    lines.push_back("CONTEST=" + Cut(contest, 19));
    lines.push_back("LOCATION=" + Cut(location, 19));
    lines.push_back("SELECTED-SPONSOR=" + Cut(sponsor, 10));
    return RewriteLinesWhole(path, lines);
}

TCabrilloInfo TCabrilloInfo::ReadInfoFile(const std::string& path) {
    TCabrilloInfo info;
    std::vector<std::string> lines;
    ReadLines(path, lines);
    std::string key, value;
    for (const std::string& line : lines) {
        if (!SplitCabrilloLine(line, key, value)) continue;
        if (const int i = IndexOfKey(kCabrilloCategoryKeys, key); i >= 0) info.categories[i] = value;
        else if (SameText(key, "VERSION")) info.version = value;
        else if (SameText(key, "TovraVERSION")) info.tovraVersion = value;
        else if (SameText(key, "CONTEST")) info.contest = value;
        else if (SameText(key, "LOCATION")) info.location = value;
        else if (SameText(key, "SELECTED-SPONSOR")) info.sponsor = value;
    }
    return info;
}

bool TCabrilloDefinition::Load(const std::string& path) {
    *this = TCabrilloDefinition();
    std::vector<std::string> lines;
    if (!ReadLines(path, lines)) return false;
    std::string key, value;
    for (const std::string& line : lines) {
        if (!SplitCabrilloLine(line, key, value)) continue;
        if (const int i = IndexOfKey(kCabrilloCategoryKeys, key); i >= 0) categories[i].push_back(value);
        else if (const int s = IndexOfKey(kContestKeys, key); s >= 0) contests[s].push_back(value);
        else if (SameText(key, "VERSION")) version = Cut(value, 4);
        else if (SameText(key, "TovraVERSION")) tovraVersion = Cut(value, 10);
    }
    return true;
}

}  // namespace tovra::logging

using namespace tovra::logging;

namespace {
constexpr std::array<const char*, 9> kListNames = {"cbAssistance", "cbBand",  "cbMode",        "cbOperator", "cbPower",
                                                   "cbStation",    "cbTime",  "cbTransmitter", "cbOverlay"};
constexpr std::array<const char*, 9> kListCaptions = {"Assistance:", "Band:", "Mode:",        "Operator:", "Power:",
                                                      "Station:",    "Time:", "Transmitter:", "Overlay:"};

void FillList(QComboBox* list, const std::vector<std::string>& items) {
    list->clear();
    for (const std::string& item : items) list->addItem(ToQString(item));
    list->setCurrentIndex(-1);
}

void SelectText(QComboBox* list, const std::string& text) {
    list->setCurrentIndex(list->findText(ToQString(text), Qt::MatchFixedString));
}
}  // namespace

TfmCabrilloData::TfmCabrilloData(const std::string& definitionFile, const std::string& infoFile, QWidget* owner)
    : TForm(owner), definitionFile_(definitionFile), infoFile_(infoFile) {
    setObjectName("fmCabrilloData");
    auto* column = new QVBoxLayout(this);
    auto* contestBox = new QGroupBox("  Contest  ", this);
    auto* contestLayout = new QVBoxLayout(contestBox);
    auto* sponsorBox = new QGroupBox("  Sponsor  ", contestBox);
    auto* sponsorGrid = new QGridLayout(sponsorBox);
    rgSponsor = new QButtonGroup(this);
    rgSponsor->setObjectName("rgSponsor");
    for (int i = 0; i < static_cast<int>(kCabrilloSponsors.size()); ++i) {
        auto* button = new QRadioButton(kCabrilloSponsors[i], sponsorBox);
        rgSponsor->addButton(button, i);
        sponsorGrid->addWidget(button, i / 3, i % 3);
    }
    contestLayout->addWidget(sponsorBox);
    contestLayout->addWidget(new QLabel("Contest:", contestBox));
    cbContest = NewNamed<QComboBox>(contestBox, "cbContest");
    contestLayout->addWidget(cbContest);
    column->addWidget(contestBox);

    auto* categoryBox = new QGroupBox("  Category  ", this);
    auto* grid = new QGridLayout(categoryBox);
    for (size_t i = 0; i < kListNames.size(); ++i) {
        grid->addWidget(new QLabel(kListCaptions[i], categoryBox), static_cast<int>(i), 0);
        categoryLists[i] = NewNamed<QComboBox>(categoryBox, kListNames[i]);
        grid->addWidget(categoryLists[i], static_cast<int>(i), 1);
    }
    cbTime = categoryLists[6];
    cbOverlay = categoryLists[8];
    column->addWidget(categoryBox);
    auto* locationBox = new QGroupBox("  Location  ", this);
    auto* locationLayout = new QVBoxLayout(locationBox);
    cbLocation = NewNamed<QComboBox>(locationBox, "cbLocation");
    locationLayout->addWidget(cbLocation);
    column->addWidget(locationBox);
    QHBoxLayout* buttons = forms::AddRow(column);
    bnAccept = forms::AddButton(buttons, this, "bnAccept", "Accept");
    bnCancel = forms::AddButton(buttons, this, "bnCancel", "Cancel");
    connect(rgSponsor, &QButtonGroup::idClicked, this, [this](int id) { rgSponsorClick(id); });
    connect(bnAccept, &QPushButton::clicked, this, [this] {
        accepted = true;
        CloseWithResult(mrOk);
    });
    connect(bnCancel, &QPushButton::clicked, this, [this] { CloseWithResult(mrCancel); });
}

void TfmCabrilloData::rgSponsorClick(int index) {
    if (index < 0 || index >= static_cast<int>(definition_.contests.size())) return;
    if (QAbstractButton* button = rgSponsor->button(index)) button->setChecked(true);
    FillList(cbContest, definition_.contests[index]);
}

void TfmCabrilloData::FormShow() {
    accepted = false;
    definition_.Load(definitionFile_);
    for (size_t i = 0; i < categoryLists.size(); ++i) FillList(categoryLists[i], definition_.categories[i]);
    const TCabrilloInfo last = TCabrilloInfo::ReadInfoFile(infoFile_);
    for (size_t i = 0; i < categoryLists.size(); ++i) SelectText(categoryLists[i], last.categories[i]);
    for (int i = 0; i < static_cast<int>(kCabrilloSponsors.size()); ++i)
        if (SameText(kCabrilloSponsors[i], last.sponsor)) rgSponsorClick(i);
    SelectText(cbContest, last.contest);
    // The location list: the file's lines sorted, without blanks or repeats.
    std::vector<std::string> lines;
    ReadLines(LocationFile, lines);
    std::set<std::string> locations;
    for (const std::string& line : lines)
        if (!Trim(line).empty()) locations.insert(line);
    FillList(cbLocation, std::vector<std::string>(locations.begin(), locations.end()));
    SelectText(cbLocation, last.location);
    setWindowTitle(ToQString("Cabrillo Information - Version " + definition_.version));
    cbTime->setEnabled(TimeCategoryAllowed);
    if (!TimeCategoryAllowed) cbTime->setCurrentIndex(-1);
    cbOverlay->setEnabled(OverlayAllowed);
    if (!OverlayAllowed) cbOverlay->setCurrentIndex(-1);
}

TCabrilloInfo TfmCabrilloData::Info() const {
    TCabrilloInfo info;
    info.version = definition_.version;
    info.tovraVersion = definition_.tovraVersion;
    for (size_t i = 0; i < categoryLists.size(); ++i) info.categories[i] = FromQString(categoryLists[i]->currentText());
    info.contest = FromQString(cbContest->currentText());
    info.location = FromQString(cbLocation->currentText());
    if (rgSponsor->checkedId() >= 0) info.sponsor = kCabrilloSponsors[rgSponsor->checkedId()];
    return info;
}

// Every way of closing keeps the choices, so the next showing offers them again.
void TfmCabrilloData::hideEvent(QHideEvent* event) {
    Info().WriteInfoFile(infoFile_);
    TForm::hideEvent(event);
}
