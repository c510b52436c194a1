// The county highlight KML: TfmHighlightCounties ("Preparing County Highlight KML") writes every county
// outline of the state, the ticked counties in a highlight colour and the rest in a background colour,
// each with its own transparency; the ticks come from the list or a file of county names, and the
// chosen set can be saved to such a file.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "contestframework/CountyMapSource.h"
#include "contests/vindle/maps/Qsomaprecords.h"
#include "platform/ui/Form.h"

namespace vindle {

struct THighlightCounty {
    std::string Name, Abbreviation;
    bool Highlighted = false;
};
// The whole document: head, "KMLColorHi" and "KMLColorBg", one placemark per ring of every county.
void WriteHighlightKml(std::ostream& out, std::string_view documentName, const std::vector<THighlightCounty>& counties,
                       const TOverlayStyle& highlight, const TOverlayStyle& background, cfw::TCountyMapSource& outlines);
// The counties whose name equals a line of the file (without case), as ticks in list order.
std::vector<bool> TicksFromNames(const std::vector<std::string>& countyNames, const std::vector<std::string>& lines);

class TfmHighlightCounties : public TForm {
public:
    explicit TfmHighlightCounties(QWidget* parent = nullptr);

    QPlainTextEdit* Memo1;
    QGroupBox *GroupBox1, *GroupBox2, *GroupBox3, *GroupBox4;
    QLineEdit* ebSourceFile;
    QPushButton* bnBrowse;
    QListWidget *cklbCounties, *cklbChosen;
    QPushButton *bbCounties, *bnSaveTo;
    QLabel *shHiColor, *shBgColor;
    QPushButton *bnChoose, *bnBgChoose;
    QSlider *tbTransparency, *tbBgTransparency;
    QLineEdit *ebTransparency, *ebBgTransparency, *ebDestination;
    QPushButton *bnBrowseDest, *bnPrepareKML, *bnCancel;

    bool Prepared = false;
    std::vector<std::string> CountyLines, CountyNames, CountyAbbreviations;
    std::string PolygonDirectory, DestinationPath;
    uint32_t HighlightColour = 0xFFFFFF, BackgroundColour = 0xFFFFFF;

    // Fills the three lists and "All Counties" from the county list's "Name=ABBR" lines.
    void AddCountyLine(const std::string& line);
    void bnBrowseClick();
    void bbCountiesClick();
    void bnSaveToClick();
    void bnChooseClick();
    void bnBgChooseClick();
    void tbTransparencyChange();
    void tbBgTransparencyChange();
    void bnBrowseDestClick();
    void bnPrepareKMLClick();
    void bnCancelClick();
    void LoadSourceFile(const std::string& path);

protected:
    void FormActivate() override { Prepared = false; }
};

// The dialog for the "Highlight a Set of Counties on an Overlay" command; true when it was prepared.
bool HighlightCountiesDialog(const std::vector<std::string>& countyList, const std::string& polygonDirectory);

}  // namespace vindle
