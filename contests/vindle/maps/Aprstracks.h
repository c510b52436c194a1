// APRS track links: the dialog TfmDefineAprsTracks ("Defining APRS Track IDs and Google Map Planned
// Paths") lists mobiles to follow on the activity map, each an APRS track ID and a file holding the
// network link of its planned route; Apply writes the KML fragment "zzTempAprsKml.txt" (one tracking
// link per ID with a "-", then the network links of each planned-path file) for the activity KML.
#pragma once

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/Form.h"

namespace vindle {

inline constexpr const char* kAprsFragmentFile = "zzTempAprsKml.txt";

struct TAprsTrack {
    std::string Id, PathFile;
};
// The fragment of the tracks, in list order.
void WriteAprsFragment(std::ostream& out, const std::vector<TAprsTrack>& tracks);

class TfmDefineAprsTracks : public TForm {
public:
    explicit TfmDefineAprsTracks(QWidget* parent = nullptr);

    QPlainTextEdit* moInstruct;
    QGroupBox* gbNewAprs;
    QLineEdit *ebAprsID, *ebPathFile;
    QPushButton *bnBrowse, *bbAdd;
    QTreeWidget* lvAprsTracks;
    QPushButton *bnApply, *bnClose;

    bool Applied = false;
    std::string OutputDirectory, BrowseDirectory, FragmentPath;

    std::vector<TAprsTrack> Tracks() const;
    void bbAddClick();
    void bnBrowseClick();
    void bnApplyClick();
    void bnCloseClick();

protected:
    void FormActivate() override { Applied = false; }
};

// Runs the dialog; true with the fragment's path when it was applied and written.
bool DefineAprsTracks(const std::string& browseDirectory, const std::string& outputDirectory, std::string& fragmentPath);

}  // namespace vindle
