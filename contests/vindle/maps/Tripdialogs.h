// The planned trip's small windows: TfmAssociateMaps (a picture of a map tied to each county of the
// route, kept in "zzTempCtyMaps.txt" and in files the operator saves), TfmStartIMap (the desktop
// route-map program on a new or an existing route map) and TfmPostRoute (the trip notice copied for
// the county hunters' forum).
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "contests/vindle/RouteCommands.h"
#include "platform/ui/Form.h"
#include "platform/ui/RowScrollBox.h"

class QKeyEvent;

namespace vindle {

using TMapAssociation = std::pair<std::string, std::string>;  // county, map file

// Applies association lines ("County=map file", split at the first "=") to the rows: the first row of
// the county (any letter case) takes the map file; lines of other counties are ignored.
void ApplyMapAssociationLines(std::vector<TMapAssociation>& rows, const std::vector<std::string>& lines);
// The rows as association lines, in row order.
std::vector<std::string> MapAssociationLines(const std::vector<TMapAssociation>& rows);
constexpr const char* kWorkingMapAssociationFile = "zzTempCtyMaps.txt";

class TfmAssociateMaps : public TForm {
public:
    explicit TfmAssociateMaps(QWidget* parent = nullptr);
    ~TfmAssociateMaps() override;

    std::unique_ptr<TRowScrollBox> sbAssociateMaps;
    QPushButton *bnLoad, *bnSave, *bnApply, *bnClose;

    std::string MapsFolder;
    bool ApplyRequested = false;

    // One row showing the county and its map file.
    void AddCountyRow(const std::string& county, const std::string& mapFile);
    std::vector<TMapAssociation> Associations() const;
    // The row's county edit, map edit and Browse button (row order).
    QLineEdit* CountyEdit(size_t row) const;
    QLineEdit* MapEdit(size_t row) const;
    QPushButton* BrowseButton(size_t row) const;

    void bnBrowseClick(size_t row);
    void bnLoadClick();
    void bnSaveClick();
    void bnApplyClick();
    void bnCloseClick();
    // Whatever closed the dialog: the rows go to the working file.
    void FormClose();

protected:
    void FormShow() override;

private:
    std::string WorkingFile() const;
    void ApplyLines(const std::vector<std::string>& lines);
};

class TfmStartIMap : public TForm {
public:
    explicit TfmStartIMap(QWidget* parent = nullptr);

    QRadioButton *rbCreateNew, *rbOpenExist;
    QLineEdit* ebOpenFile;
    QPushButton *bnBrowse, *bnStart, *bnCancel;
    std::string MapsFolder;
    bool StartRequested = false;

    void bnBrowseClick();
    void bnStartClick();
    void bnCancelClick();

protected:
    void FormShow() override;
    void keyPressEvent(QKeyEvent* event) override;
};

class TfmPostRoute : public TForm {
public:
    explicit TfmPostRoute(QWidget* parent = nullptr);

    QPlainTextEdit *moInstruct, *moPosting;
    QPushButton *bnConnect, *bnCancel;
    std::string SiteAddress;

    void bnConnectClick();
    void bnCancelClick();
};

// The trip commands' windows.
void ShowPostRoute(const std::string& siteAddress, const std::string& notice);
std::optional<std::vector<TMapAssociation>> AskMapAssociations(const std::string& mapsFolder,
                                                               const std::vector<TMapAssociation>& rows);
bool AskInteractiveMap(const std::string& mapsFolder, TInteractiveMapChoice& choice);

}  // namespace vindle
