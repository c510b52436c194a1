// The trip windows: choosing a trip for playback, keeping the trips file, and the map picture viewer.
#pragma once

#include <string>

#include "platform/ui/Form.h"
#include "roamer/sim/Trips.h"

class QImage;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;

namespace roamer {

class TfmSelectTrip : public TForm {
    Q_OBJECT
public:
    explicit TfmSelectTrip(QWidget* parent = nullptr);
    void SetTripsFile(const std::string& file) { tripsFile_ = file; }
    // The trip chosen by the last showing; nullptr when it closed without one.
    const TTrip* ChosenTrip() const;

    void bnSelectClick();

    QLabel* lblInstructions;
    QListWidget* lbAvailableTrips;
    QPushButton *bnSelect, *bnCancel;

protected:
    void FormActivate() override;

private:
    std::string tripsFile_;
    TTripList trips_;
    bool result_ = false;
    int chosen_ = -1;
};

class TfmAddTrip : public TForm {
    Q_OBJECT
public:
    explicit TfmAddTrip(QWidget* parent = nullptr);
    void SetFiles(const std::string& tripsFile, const std::string& programFolder) {
        tripsFile_ = tripsFile.substr(0, 260);
        programFolder_ = programFolder.substr(0, 260);
    }
    const std::vector<TTrip>& Trips() const { return trips_.Trips; }

    void bnGPSBrowseClick();
    void bnWPBrowseClick();
    void bnMapBrowseClick();
    void bbAddClick();
    void bbModifyClick();
    void bnDeleteClick();
    void bnApplyClick();

    QLineEdit *ebTitle, *ebGPSFile, *ebWaypointFile, *ebMapImageFile;
    QPushButton *bnGPSBrowse, *bnWPBrowse, *bnMapBrowse;
    QPushButton *bbAdd, *bbModify;
    QListWidget* lbAvailableAdd;
    QPushButton *bnDelete, *bnApply, *bnCancel;

protected:
    void FormActivate() override;

private:
    bool Browse(QLineEdit* field, const std::string& title, const std::string& extension);
    void ShowTitles();

    std::string tripsFile_;
    std::string programFolder_;
    TTripList trips_;
    bool modify_ = false;
    int modifyIndex_ = -1;
};

class TfmViewMap : public TForm {
    Q_OBJECT
public:
    explicit TfmViewMap(QWidget* parent = nullptr);
    // Loads a bitmap and sizes the window to it; false after its message.
    bool LoadMap(const std::string& file);

    QScrollArea* sbMapImage;
    QLabel* imViewMap;
};

}  // namespace roamer
