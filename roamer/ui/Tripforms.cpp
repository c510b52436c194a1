/*
 * Runs the trip windows over the trips file. TfmSelectTrip and TfmAddTrip each read the file into
 * their own trip list when activated and show its titles, and a row number in the list box serves
 * as the index into that list. TfmSelectTrip remembers the chosen row for ChosenTrip. TfmAddTrip
 * changes its list in memory through Add, Modify and Delete, and Apply writes it back to the file,
 * so Cancel leaves the file as it was. TfmViewMap stands apart: it loads one bitmap and fits the
 * window to it.
 */
#include "roamer/ui/Tripforms.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtText.h"
#include "platform/ui/Look.h"

namespace roamer {

namespace {
// This text is put into the list box as an ordinary row, so the user can select it although no
// trip stands behind it. Code that turns a row into a trip has to check the row against the trip
// list first.
constexpr const char* kNoTrips = "No trips have been defined";

std::string Text(const QLineEdit* edit) { return FromQString(edit->text()); }

bool ReadTripsShown(const std::string& file, TTripList& trips) {
    if (ReadTripsFile(file, trips)) return true;
    ShowMessage("Can not open the trips file " + file);
    return false;
}

// Adds the titles in the order of trips.Trips, which is what lets the handlers use the current row
// as an index. When HasLines is true but there are no trips, the box stays empty without the
// placeholder.
void FillTitles(QListWidget* list, const TTripList& trips) {
    list->clear();
    if (!trips.HasLines) {
        list->addItem(kNoTrips);
        return;
    }
    for (const TTrip& trip : trips.Trips) list->addItem(ToQString(trip.Title));
}
}  // namespace

// ---- selecting a trip

TfmSelectTrip::TfmSelectTrip(QWidget* parent) : TForm(parent) {
    setObjectName("fmSelectTrip");
    setWindowTitle("Selecting a Trip for Playback");
    auto* column = new QVBoxLayout(this);
    lblInstructions = NewNamed<QLabel>(
        this, "lblInstructions",
        "Choose a trip from the list below. Select copies its file names to the playback area and, where the "
        "trip has a waypoint file, loads its waypoints. Then choose the start and end points of the playback "
        "before pressing Play to start the trip.");
    lblInstructions->setWordWrap(true);
    SetLook(lblInstructions, "QLabel { color: yellow; background: #404040; }");
    column->addWidget(lblInstructions);
    column->addWidget(new QLabel("Available Trips", this));
    lbAvailableTrips = NewNamed<QListWidget>(this, "lbAvailableTrips");
    column->addWidget(lbAvailableTrips);
    auto* buttons = new QHBoxLayout;
    bnSelect = NewNamed<QPushButton>(this, "bnSelect", "Select");
    bnCancel = NewNamed<QPushButton>(this, "bnCancel", "Cancel");
    buttons->addStretch();
    buttons->addWidget(bnSelect);
    buttons->addWidget(bnCancel);
    column->addLayout(buttons);
    connect(bnSelect, &QPushButton::clicked, this, [this] { bnSelectClick(); });
    // A double click does the same as Select: the clicked row has become the current one, which
    // bnSelectClick reads.
    connect(lbAvailableTrips, &QListWidget::itemDoubleClicked, this, [this] { bnSelectClick(); });
    connect(bnCancel, &QPushButton::clicked, this, [this] { CloseWithResult(mrCancel); });
}

// The old choice is dropped before the file is read, so ChosenTrip returns nullptr until Select is
// pressed again and can not apply an earlier row to a newly read list.
void TfmSelectTrip::FormActivate() {
    result_ = false;
    chosen_ = -1;
    ReadTripsShown(tripsFile_, trips_);
    FillTitles(lbAvailableTrips, trips_);
}

void TfmSelectTrip::bnSelectClick() {
    const int row = lbAvailableTrips->currentRow();
    // Qt gives -1 as the current row when no item is current.
    if (row < 0) {
        ShowMessage("Please select a trip");
        return;
    }
    // With only the placeholder in the list its row can still be selected. The window then closes
    // with mrOk, but result_ is false and ChosenTrip returns nullptr, so a caller has to test the
    // pointer and not only the window's result.
    result_ = trips_.HasLines;
    chosen_ = row;
    CloseWithResult(mrOk);
}

// The pointer leads into trips_, so it must be used or copied before the next activation reads the
// list again. With three trips, chosen_ 2 gives the last one and 3 gives nullptr.
const TTrip* TfmSelectTrip::ChosenTrip() const {
    if (!result_ || chosen_ < 0 || chosen_ >= static_cast<int>(trips_.Trips.size())) return nullptr;
    return &trips_.Trips[static_cast<size_t>(chosen_)];
}

// ---- keeping the trips file

TfmAddTrip::TfmAddTrip(QWidget* parent) : TForm(parent) {
    setObjectName("fmAddTrip");
    setWindowTitle("Adding/Modifying/Deleting a Trip");
    auto* grid = new QGridLayout(this);
    // Lays out one row of the form: label, edit box and, where a name for it is given, a Browse
    // button stored through the last argument. That argument may be nullptr only when browse is
    // nullptr too, as in the title row.
    auto field = [&](int row, const char* label, const char* name, const char* browse, QPushButton** button) {
        grid->addWidget(new QLabel(label, this), row, 0);
        auto* edit = NewNamed<QLineEdit>(this, name);
        grid->addWidget(edit, row, 1);
        if (browse != nullptr) {
            *button = NewNamed<QPushButton>(this, browse, "Browse");
            grid->addWidget(*button, row, 2);
        }
        return edit;
    };
    ebTitle = field(0, "Trip Title", "ebTitle", nullptr, nullptr);
    // The title is limited while it is typed; the three paths are cut at 260 characters when the
    // trip is added.
    ebTitle->setMaxLength(static_cast<int>(kTripTitleLength));
    ebGPSFile = field(1, "GPS Data File", "ebGPSFile", "bnGPSBrowse", &bnGPSBrowse);
    ebWaypointFile = field(2, "Waypoint File (optional)", "ebWaypointFile", "bnWPBrowse", &bnWPBrowse);
    ebMapImageFile = field(3, "Map Image File (optional)", "ebMapImageFile", "bnMapBrowse", &bnMapBrowse);
    bbAdd = NewNamed<QPushButton>(this, "bbAdd", "Add/Replace");
    bbModify = NewNamed<QPushButton>(this, "bbModify", "Modify");
    for (QPushButton* b : {bbAdd, bbModify}) {
        QFont bold = b->font();
        bold.setBold(true);
        b->setFont(bold);
    }
    auto* editButtons = new QHBoxLayout;
    editButtons->addWidget(bbAdd);
    editButtons->addWidget(bbModify);
    grid->addLayout(editButtons, 4, 1);
    grid->addWidget(new QLabel("Available Trips", this), 5, 0);
    lbAvailableAdd = NewNamed<QListWidget>(this, "lbAvailableAdd");
    grid->addWidget(lbAvailableAdd, 6, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    bnDelete = NewNamed<QPushButton>(this, "bnDelete", "Delete");
    bnApply = NewNamed<QPushButton>(this, "bnApply", "Apply");
    bnCancel = NewNamed<QPushButton>(this, "bnCancel", "Cancel");
    buttons->addWidget(bnDelete);
    buttons->addStretch();
    buttons->addWidget(bnApply);
    buttons->addWidget(bnCancel);
    grid->addLayout(buttons, 7, 0, 1, 3);
    connect(bnGPSBrowse, &QPushButton::clicked, this, [this] { bnGPSBrowseClick(); });
    connect(bnWPBrowse, &QPushButton::clicked, this, [this] { bnWPBrowseClick(); });
    connect(bnMapBrowse, &QPushButton::clicked, this, [this] { bnMapBrowseClick(); });
    connect(bbAdd, &QPushButton::clicked, this, [this] { bbAddClick(); });
    connect(bbModify, &QPushButton::clicked, this, [this] { bbModifyClick(); });
    connect(bnDelete, &QPushButton::clicked, this, [this] { bnDeleteClick(); });
    connect(bnApply, &QPushButton::clicked, this, [this] { bnApplyClick(); });
    connect(bnCancel, &QPushButton::clicked, this, [this] { CloseWithResult(mrCancel); });
    resize(560, 420);
}

// trips_ is the working copy that the buttons change. An index kept from an earlier showing could
// point at another trip in the list just read, so modify mode is ended here.
void TfmAddTrip::FormActivate() {
    ReadTripsShown(tripsFile_, trips_);
    ShowTitles();
    modify_ = false;
    modifyIndex_ = -1;
    ebWaypointFile->setText("None");
    ebMapImageFile->setText("None");
}

// HasLines is raised here and not lowered again: after a first trip is added and then deleted, the
// box is empty and the placeholder does not return.
void TfmAddTrip::ShowTitles() {
    // The placeholder stands only while nothing was ever in the list.
    if (!trips_.Trips.empty()) trips_.HasLines = true;
    FillTitles(lbAvailableAdd, trips_);
}

// The field changes only when true is returned; a cancelled dialog or a refused image leaves its
// text alone. The extension also picks the filter: "bmp" gets the bitmap one, and other values get
// the text one.
bool TfmAddTrip::Browse(QLineEdit* field, const std::string& title, const std::string& extension) {
    TFileDialogRequest request;
    request.Title = title;
    request.StartFolder = programFolder_;
    request.DefaultExtension = extension;
    request.Filter = extension == "bmp" ? "Bitmap files (*.bmp)|*.bmp|All files (*.*)|*"
                                        : "Text files (*.txt)|*.txt|All files (*.*)|*";
    std::string path;
    if (!PromptForFile(this, request, path)) return false;
    // The filter also offers all files, so the dialog alone does not ensure that a bitmap was
    // picked.
    if (extension == "bmp" && path.find(".bmp") == std::string::npos) {
        MessageDlg("Image file must be a bmp file", "Warning", mbOK, mrOk, mtWarning);
        return false;
    }
    field->setText(ToQString(path));
    return true;
}

void TfmAddTrip::bnGPSBrowseClick() { Browse(ebGPSFile, "Selecting GPS Data File", "txt"); }
void TfmAddTrip::bnWPBrowseClick() { Browse(ebWaypointFile, "Selecting Trip Waypoint File", "txt"); }
void TfmAddTrip::bnMapBrowseClick() { Browse(ebMapImageFile, "Selecting Trip Map Image File", "bmp"); }

// Builds the trip in a local variable and checks it step by step, so a refusal at any point leaves
// both the list and the typed text as they were. The list changes only in memory; bnApplyClick
// writes the file.
void TfmAddTrip::bbAddClick() {
    TTrip trip;
    trip.Title = Trim(Text(ebTitle));
    if (trip.Title.empty()) {
        ShowMessage("Please provide a trip title");
        return;
    }
    // The paths are cut before the checks, so the text that is tested is the text that is stored.
    trip.GpsFile = Text(ebGPSFile).substr(0, 260);
    trip.WaypointFile = Text(ebWaypointFile).substr(0, 260);
    trip.MapFile = Text(ebMapImageFile).substr(0, 260);
    // The trips file is split at "," and "=": a title or a path holding one could not be read back.
    for (const std::string* text : {&trip.Title, &trip.GpsFile, &trip.WaypointFile, &trip.MapFile})
        if (!TripTextStorable(*text)) {
            ShowMessage("A trip title or file name can not hold \",\" or \"=\"");
            return;
        }
    // The GPS file is required, so a missing one ends the step; the two optional files only raise
    // a question.
    if (trip.GpsFile.empty() || !FileExists(NormalizePath(trip.GpsFile))) {
        ShowMessage("The indicated GPS data file does not exist");
        return;
    }
    // A No returns to the form with the boxes still filled. A Yes stores "None" in place of the
    // path that was not found.
    if (!FileExists(NormalizePath(trip.WaypointFile))) {
        if (!AskYesNo("The Waypoint file does not exist. Continue?", "Warning")) return;
        trip.WaypointFile = "None";
    }
    if (!FileExists(NormalizePath(trip.MapFile))) {
        if (!AskYesNo("The map image file does not exist. Continue?", "Warning")) return;
        trip.MapFile = "None";
    }
    // With modifyIndex_ at 2 and five trips, the third is replaced. An index of -1, as left by
    // deleting the row under change, fails the test and the trip is appended instead.
    if (modify_ && modifyIndex_ >= 0 && modifyIndex_ < static_cast<int>(trips_.Trips.size()))
        trips_.Trips[static_cast<size_t>(modifyIndex_)] = trip;
    else
        trips_.Trips.push_back(trip);
    ShowTitles();
    for (QLineEdit* e : {ebTitle, ebGPSFile, ebWaypointFile, ebMapImageFile}) e->clear();
}

// Copies the selected trip into the boxes and remembers its row. The list itself changes only when
// bbAddClick stores the edited text.
void TfmAddTrip::bbModifyClick() {
    const int row = lbAvailableAdd->currentRow();
    if (row < 0) {
        ShowMessage("Please select an item to modify");
        return;
    }
    if (row >= static_cast<int>(trips_.Trips.size())) return;  // the placeholder line
    modify_ = true;
    modifyIndex_ = row;
    const TTrip& trip = trips_.Trips[static_cast<size_t>(row)];
    ebTitle->setText(ToQString(trip.Title));
    ebGPSFile->setText(ToQString(trip.GpsFile));
    ebWaypointFile->setText(ToQString(trip.WaypointFile));
    ebMapImageFile->setText(ToQString(trip.MapFile));
}

void TfmAddTrip::bnDeleteClick() {
    const int row = lbAvailableAdd->currentRow();
    if (row < 0) {
        ShowMessage("Please select an item to delete");
        return;
    }
    if (row >= static_cast<int>(trips_.Trips.size())) return;  // the placeholder line
    trips_.Trips.erase(trips_.Trips.begin() + row);
    // Keeps modifyIndex_ on the same trip after the erase has moved the later ones up. While row 3
    // is being modified, deleting row 1 makes the index 2, and deleting row 3 makes it -1.
    if (modify_ && modifyIndex_ == row) modifyIndex_ = -1;
    else if (modify_ && modifyIndex_ > row) --modifyIndex_;
    ShowTitles();
}

void TfmAddTrip::bnApplyClick() {
    // When the write fails the window stays open with the changed list, so Apply can be pressed
    // again without repeating the edits.
    if (!WriteTripsFile(tripsFile_, trips_.Trips)) {
        ShowMessage("Can not write the trips file " + tripsFile_);
        return;
    }
    CloseWithResult(mrOk);
}

// ---- the map picture

TfmViewMap::TfmViewMap(QWidget* parent) : TForm(parent) {
    setObjectName("fmViewMap");
    setWindowTitle("Viewing the map associated with this trip");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    sbMapImage = NewNamed<QScrollArea>(this, "sbMapImage");
    sbMapImage->setFrameShape(QFrame::NoFrame);
    imViewMap = NewNamed<QLabel>(sbMapImage, "imViewMap");
    // The scroll area takes ownership of the label and shows it at the label's own size, since its
    // widget is not resized by default.
    sbMapImage->setWidget(imViewMap);
    column->addWidget(sbMapImage, 0, Qt::AlignLeft | Qt::AlignTop);
}

// The title, picture and sizes are touched only after the load has succeeded, so a failed load
// leaves the earlier map on show.
bool TfmViewMap::LoadMap(const std::string& file) {
    // Bitmaps only: the picture is read as BMP whatever its name says.
    const std::string found = FindFileCaseInsensitive(NormalizePath(file));
    QImage image;
    if (found.empty() || !image.load(ToQString(found), "BMP")) {
        ShowMessage("Can not load the map image file " + file);
        return false;
    }
    setWindowTitle(ToQString("Viewing file " + file));
    imViewMap->setPixmap(QPixmap::fromImage(image));
    // The label has to be given the picture's size by hand, because the scroll area does not do
    // it; that size decides how far one can scroll.
    imViewMap->resize(image.size());
    // Each side of the visible part is capped at 600. A picture of 1024 by 480 gets an area of 600
    // by 480 in a window of 620 by 540, and the rest is reached by scrolling.
    const int width = std::min(image.width(), 600);
    const int height = std::min(image.height(), 600);
    sbMapImage->setFixedSize(width, height);
    setFixedSize(width + 20, height + 60);
    return true;
}

}  // namespace roamer
