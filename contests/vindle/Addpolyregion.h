// Adding a ring of vertices to one county's polygon files (a long bridge over water that no county
// outline covers), with backups of both files and a way back to them.
#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Form.h"

namespace vindle {

// The value under a name in "<name>=<value>" lines; "" when the name is not there.
std::string ValueOfName(const std::vector<std::string>& lines, const std::string& name);
// Deletes "<prefix>*.txt" in the folder when it exists, else creates it; false when it cannot be created.
bool ClearOrCreateFolder(const std::string& folder, std::string_view prefix);

struct TPolygonVertexEntry {
    std::string Description, Latitude, Longitude;  // the position as typed
};

// Reads "<description> <latitude>,<longitude>" (blanks or commas between); an empty answer is the row,
// otherwise the message to show.
std::string ParsePolygonVertex(std::string_view text, TPolygonVertexEntry& row);

// Copies the county's outline (without separator lines) to "<maps>RoutePolygons/ModifyPoly_<abbrev>.txt"
// after deleting every earlier ModifyPoly file there. "" or the error to report.
std::string ExportCountyOutline(const std::string& mapsDirectory, const std::string& polygonDirectory,
                                const std::string& abbreviation);

// Appends the ring to both polygon files, each rewritten whole after its first backup exists. "" or the
// message to show; on any failure neither file changes.
std::string AddPolygonRing(const std::string& polygonDirectory, const std::string& abbreviation,
                           const std::vector<TPolygonVertexEntry>& rows);

// Puts the backups back over the polygon files where they exist. "" or the message to show.
std::string RestoreCountyPolygons(const std::string& polygonDirectory, const std::string& abbreviation);

class TfmAddPolygon : public TForm {
public:
    // counties: "<county name>=<abbreviation>" lines.
    TfmAddPolygon(std::vector<std::string> counties, std::string mapsDirectory, std::string polygonDirectory,
                  QWidget* parent = nullptr);

    QTextEdit* moInstruct;
    QGroupBox* gbSelectCounty;
    QComboBox* cbSelectCounty;
    QPushButton* bnExport;
    QGroupBox* gbUseMap;
    QGroupBox* gbAddPoint;
    QLineEdit* ebAddPoint;
    QPushButton* bbAddVertex;
    QTreeWidget* lvAddPolyVertices;
    QPushButton* bnModify;
    QPushButton* bnCancel;
    QPushButton* bnRestore;

    void cbSelectCountyChange();
    void bnExportClick();
    void bbAddVertexClick();
    void bnModifyClick();
    void bnRestoreClick();
    std::string SelectedAbbreviation() const;

protected:
    void FormActivate() override;

private:
    std::vector<std::string> counties_;
    std::string mapsDirectory_, polygonDirectory_;
};

// The tools-menu command: the form over the open contest's counties.
void ShowAddPolygonRegion();

}  // namespace vindle
