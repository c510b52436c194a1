// The entry's Cabrillo categories: the choices a Cabrillo definition file offers, the information file
// that remembers the last choices, and the dialog in which the operator makes them.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/ui/Form.h"

class QButtonGroup;
class QComboBox;
class QPushButton;

namespace tovra::logging {

inline constexpr std::array<const char*, 9> kCabrilloSponsors = {"ARRL", "CQ",  "DARC",     "JARL", "NCJ",
                                                                  "RDXC", "SAC", "State QP", "Other"};
// The category keys in the order of the information file.
inline constexpr std::array<const char*, 9> kCabrilloCategoryKeys = {
    "CATEGORY-ASSISTED", "CATEGORY-BAND",        "CATEGORY-MODE",   "CATEGORY-OPERATOR", "CATEGORY-POWER",
    "CATEGORY-STATION",  "CATEGORY-TIME",        "CATEGORY-TRANSMITTER", "CATEGORY-OVERLAY"};

// The last choices, each cut to the width the information file keeps.
struct TCabrilloInfo {
    std::string version, tovraVersion;
    std::array<std::string, 9> categories;  // by kCabrilloCategoryKeys
    std::string contest, location, sponsor;

    // The whole file, rewritten in one step; false when it could not be written.
    bool WriteInfoFile(const std::string& path) const;
    // The values of an existing file (an empty record when it can not be read).
    static TCabrilloInfo ReadInfoFile(const std::string& path);
};

// What a Cabrillo definition file offers, in file order.
struct TCabrilloDefinition {
    std::string version, tovraVersion;
    std::array<std::vector<std::string>, 9> categories;  // by kCabrilloCategoryKeys
    std::array<std::vector<std::string>, 9> contests;    // by kCabrilloSponsors
    bool Load(const std::string& path);
};

// A KEY=VALUE line: the key before the first "=", the value up to the next "=" or the line's end.
bool SplitCabrilloLine(const std::string& line, std::string& key, std::string& value);

}  // namespace tovra::logging

// "Cabrillo Information": created for one use with the definition and information files.
class TfmCabrilloData : public TForm {
 public:
    TfmCabrilloData(const std::string& definitionFile, const std::string& infoFile, QWidget* owner = nullptr);
    std::string LocationFile;                    // set by the caller
    bool TimeCategoryAllowed = false, OverlayAllowed = false;  // the contest's definition lists them
    bool accepted = false;

    QButtonGroup* rgSponsor = nullptr;
    QComboBox* cbContest = nullptr;
    std::array<QComboBox*, 9> categoryLists{};  // cbAssistance, cbBand, cbMode, cbOperator, cbPower, cbStation, cbTime, cbTransmitter, cbOverlay
    QComboBox *cbTime = nullptr, *cbOverlay = nullptr, *cbLocation = nullptr;
    QPushButton *bnAccept = nullptr, *bnCancel = nullptr;

    void rgSponsorClick(int index);
    tovra::logging::TCabrilloInfo Info() const;

 protected:
    void FormShow() override;
    void hideEvent(QHideEvent* event) override;

 private:
    std::string definitionFile_, infoFile_;
    tovra::logging::TCabrilloDefinition definition_;
};
