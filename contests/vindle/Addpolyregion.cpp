// The Add Polygon Region window and the file work behind it (see Addpolyregion.h).
#include "contests/vindle/Addpolyregion.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <iomanip>
#include <sstream>

#include "contests/vindle/ContestMenu.h"
#include "contests/vindle/MapCommands.h"
#include "contests/vindle/Polyunit.h"
#include "contests/vindle/RouteChecks.h"
#include "contests/vindle/VindleState.h"
#include "contests/vindle/Yesnobox.h"
#include "polygons/Polygons.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Look.h"

namespace vindle {

namespace {

// The whole text must be a number within plus or minus limit, the limit included: "29.5" passes,
// "29.5N" fails because parsing stops before the end. A "nan" parses, but fails the comparison
// with the limit. On failure value must not be used.
bool ReadDegrees(std::string_view text, double limit, double& value)
{
    if (text.empty() || text.size() > 14) return false;
    // std::from_chars takes a minus sign but no plus sign, so "+29.5" would be refused without
    // this.
    if (text.front() == '+') text.remove_prefix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && std::fabs(value) <= limit;
}

// A county's file in the polygon folder; "" for an abbreviation (from a multiplier source) that would
// lead out of it, so that nothing is read or written elsewhere.
std::string PolyPath(const std::string& dir, const std::string& abbrev, std::string_view suffix)
{
    return ConfinePath(dir, dir + abbrev + std::string(suffix));
}

// The backup exists afterwards: made now from the file when it did not.
bool EnsureBackup(const std::string& file, const std::string& backup)
{
    // A backup already there is left alone, so after several added rings it still holds the
    // outline from before the first one.
    return FileExists(backup) || CopyFileTo(file, backup, true);
}

// The county's files changed on disk: the county search reads them anew.
void RebindGeography()
{
    // The old data is dropped before the binding is made again. The open window is not affected,
    // since it works with its own copy of the polygon directory.
    State().Geography.Clear();
    BindCountyGeography(State());
}

}  // namespace

// The part before the first '=' must equal name exactly, case included: with "Bell=BEL", "Bell"
// gives "BEL" and "Be" gives "". The first matching line wins, and a further '=' belongs to the
// value.
std::string ValueOfName(const std::vector<std::string>& lines, const std::string& name)
{
    for (const auto& line : lines) {
        const auto eq = line.find('=');
        if (eq != std::string::npos && line.compare(0, eq, name) == 0) return line.substr(eq + 1);
    }
    return "";
}

// Deleting is best effort: a listing or removal error lands in ec and the answer is still true.
// Only a folder that is absent and cannot be made gives false.
bool ClearOrCreateFolder(const std::string& folder, std::string_view prefix)
{
    namespace fs = std::filesystem;
    if (!DirectoryExists(folder)) return ForceDirectories(folder);
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // The rfind from position 0 is a "starts with" test. Other files in the folder stay, among
        // them the TempLatLong.txt that ExportCountyOutline writes.
        if (name.rfind(prefix, 0) == 0 && name.size() > 4 && name.substr(name.size() - 4) == ".txt")
            fs::remove(entry.path(), ec);
    }
    return true;
}

// Splits the text into items and reads it from the end: the last item is the longitude, the one
// before it the latitude, and what remains is the description. "bridge 1 29.5,-94.9" gives "bridge
// 1", "29.5" and "-94.9".
std::string ParsePolygonVertex(std::string_view text, TPolygonVertexEntry& row)
{
    std::vector<std::string> items;
    std::string item;
    for (char c : text) {
        if (c == ' ' || c == ',' || c == '\r' || c == '\n' || c == '\t') {
            // Runs of separators yield no empty items, so "29.5, -94.9" splits the same way as
            // "29.5,-94.9". The clear after the move puts item back into a known state.
            if (!item.empty()) items.push_back(std::move(item));
            item.clear();
        } else {
            item += c;
        }
    }
    if (!item.empty()) items.push_back(std::move(item));
    if (items.size() < 2) return "Please provide a latitude and longitude";
    // Two items are a position alone. The description is required because AddPolygonRing passes
    // over rows that have none.
    if (items.size() == 2) return "Please provide a brief description e.g. 1 2 3 ...";
    // The row is filled before the check, so after an error message it may hold refused text and
    // the caller must not use it.
    row.Longitude = items.back();
    row.Latitude = items[items.size() - 2];
    double lat = 0, lon = 0;
    // The numbers serve only for the check; the row keeps the typed text, which later goes into
    // the polygon file digit for digit.
    if (!ReadDegrees(row.Latitude, 90, lat) || !ReadDegrees(row.Longitude, 180, lon))
        return "Latitude and longitude must be decimal degrees (e.g. 29.5 -94.9)";
    row.Description.clear();
    // Stops before the last two items and joins the others with single blanks, whatever separators
    // were typed between them.
    for (size_t i = 0; i + 2 < items.size(); ++i) row.Description += (i ? " " : "") + items[i];
    return "";
}

// Clears out earlier exports first, then copies in two steps: the outline without its separators
// goes to TempLatLong.txt, and that file is copied to the name that carries the county. The
// temporary file stays in the folder.
std::string ExportCountyOutline(const std::string& mapsDirectory, const std::string& polygonDirectory,
                                const std::string& abbreviation)
{
    const std::string folder = NormalizePath(mapsDirectory + "/RoutePolygons") + "/";
    if (!ClearOrCreateFolder(folder, "ModifyPoly_")) return "Cannot create Polygon directory.";
    const std::string temp = folder + "TempLatLong.txt";
    // The second copy runs only when the first succeeded, so a leftover temporary file from
    // another county is not exported under this name.
    if (!CopyWithoutSeparators(PolyPath(polygonDirectory, abbreviation, "_Poly.txt"), temp) ||
        !CopyFileTo(temp, folder + "ModifyPoly_" + abbreviation + ".txt", false))
        return "Cannot export the polygon of " + abbreviation + ".";
    return "";
}

// Everything that can fail without touching the polygon files comes first: the row check, reading
// both files, the reference check and the backups. Only then are the new texts built in memory and
// written, longitude and latitude first, plane coordinates second. Both files must get the same
// ring, so a failed second write undoes the first.
std::string AddPolygonRing(const std::string& polygonDirectory, const std::string& abbreviation,
                           const std::vector<TPolygonVertexEntry>& rows)
{
    // The pointers refer into rows, which stays unchanged for the whole call. Rows without a
    // description are left out of the ring.
    std::vector<const TPolygonVertexEntry*> ring;
    for (const auto& row : rows)
        if (!row.Description.empty()) ring.push_back(&row);
    if (ring.empty()) return "No vertices have been added -- use Add Vertex first";

    const std::string poly = PolyPath(polygonDirectory, abbreviation, "_Poly.txt");
    const std::string xy = PolyPath(polygonDirectory, abbreviation, "_PolyXY.txt");
    std::string polyText, xyText;
    if (!ReadFileText(poly, polyText) || !ReadFileText(xy, xyText))
        return "Cannot read the polygon files of " + abbreviation + ".";
    // Without its reference the ring would be projected about latitude 0, longitude 0.
    if (xyText.find(polygons::kReferenceKey) == std::string::npos)
        return "The polygon file " + xy + " has no reference line; the polygon was not modified.";

    // Both backups must exist before either file is written, or RestoreCountyPolygons could bring
    // back only one of the pair.
    if (!EnsureBackup(poly, PolyPath(polygonDirectory, abbreviation, "_Poly_Orig.txt")) ||
        !EnsureBackup(xy, PolyPath(polygonDirectory, abbreviation, "_PolyXY_Orig.txt")))
        return "Cannot make a backup of the polygon files of " + abbreviation + "; the polygon was not modified.";

    const TCountyPolygon polygon(abbreviation, polygonDirectory, false);
    // A last line without a newline would otherwise run together with the first vertex of the new
    // ring.
    if (!polyText.empty() && polyText.back() != '\n') polyText += '\n';
    if (!xyText.empty() && xyText.back() != '\n') xyText += '\n';
    std::ostringstream lonLat, plane;
    long double firstX = 0, firstY = 0;
    for (size_t i = 0; i < ring.size(); ++i) {
        // The file has longitude before latitude, the reverse of the order in which the user types
        // them and in which Project takes them.
        lonLat << ring[i]->Longitude << ',' << ring[i]->Latitude << '\n';
        long double x = 0, y = 0;
        polygon.Project(std::strtold(ring[i]->Latitude.c_str(), nullptr),
                        std::strtold(ring[i]->Longitude.c_str(), nullptr), x, y);
        // The first projected point is kept because it is written once more at the end to close
        // the ring.
        if (i == 0) firstX = x, firstY = y;
        plane << static_cast<double>(x) << ',' << static_cast<double>(y) << '\n';
    }
    // The first vertex is repeated and a zero pair follows: vertices A, B, C become the lines A,
    // B, C, A and "0.0,0.0". The plane file gets the same sequence, with "0,0" at its end.
    lonLat << ring[0]->Longitude << ',' << ring[0]->Latitude << "\n0.0,0.0\n";
    plane << std::fixed << std::setprecision(3) << static_cast<double>(firstX) << ','
          << static_cast<double>(firstY) << "\n0,0\n";
    if (!WriteFileAtomic(poly, polyText + lonLat.str()))
        return "Cannot write " + poly + "; the polygon was not modified.";
    if (!WriteFileAtomic(xy, xyText + plane.str())) {
        // The first file already has the ring at this point; writing the old text takes it out
        // again, so that the two files do not describe different outlines.
        WriteFileAtomic(poly, polyText);
        return "Cannot write " + xy + "; the polygon was not modified.";
    }
    return "";
}

// Each file is restored only if its own backup exists; with no backup at all nothing is written
// and the answer is still "". The backups are read and copied back, not moved, so a later restore
// can use them again.
std::string RestoreCountyPolygons(const std::string& polygonDirectory, const std::string& abbreviation)
{
    const std::string poly = PolyPath(polygonDirectory, abbreviation, "_Poly.txt");
    const std::string xy = PolyPath(polygonDirectory, abbreviation, "_PolyXY.txt");
    std::string polyBackup, xyBackup;
    const bool hasPoly = FileExists(PolyPath(polygonDirectory, abbreviation, "_Poly_Orig.txt"));
    const bool hasXy = FileExists(PolyPath(polygonDirectory, abbreviation, "_PolyXY_Orig.txt"));
    // Both backups are read before anything is written, so an unreadable one stops the restore
    // while the polygon files are still untouched.
    if ((hasPoly && !ReadFileText(PolyPath(polygonDirectory, abbreviation, "_Poly_Orig.txt"), polyBackup)) ||
        (hasXy && !ReadFileText(PolyPath(polygonDirectory, abbreviation, "_PolyXY_Orig.txt"), xyBackup)))
        return "Cannot read the backup polygon files of " + abbreviation + "; nothing was restored.";
    std::string polyNow;
    if (hasPoly) ReadFileText(poly, polyNow);
    if (hasPoly && !WriteFileAtomic(poly, polyBackup))
        return "Cannot restore " + poly + "; nothing was restored.";
    if (hasXy && !WriteFileAtomic(xy, xyBackup)) {
        if (hasPoly) WriteFileAtomic(poly, polyNow);
        return "Cannot restore " + xy + "; nothing was restored.";
    }
    return "";
}

// ---- the window

TfmAddPolygon::TfmAddPolygon(std::vector<std::string> counties, std::string mapsDirectory,
                             std::string polygonDirectory, QWidget* parent)
    : TForm(parent), counties_(std::move(counties)), mapsDirectory_(std::move(mapsDirectory)),
      polygonDirectory_(std::move(polygonDirectory))
{
    setWindowTitle("Add Polygon Region");
    // The controls get the form or one of its group boxes as parent, so Qt deletes them along with
    // the form.
    moInstruct = new QTextEdit(this);
    moInstruct->setReadOnly(true);
    SetLook(moInstruct, "background-color: yellow;");
    moInstruct->setPlainText(
        "1. Select the county to modify.\n"
        "2. Press Export Polygon to create a boundary file of the county.\n"
        "3. Import that file into a desktop route-map program to see the region the county outline covers.\n"
        "4. Where a long bridge (or other road over water) is not covered, define enough vertices around it.\n"
        "5. Enter the vertices in sequence, clockwise or counter-clockwise, with Add Vertex.\n"
        "6. Press Modify Polygon to finish.");
    gbSelectCounty = new QGroupBox("1. Select County to Modify  ", this);
    cbSelectCounty = new QComboBox(gbSelectCounty);
    // The box shows only the part before '='; SelectedAbbreviation later finds the line again by
    // that text. Of two lines with the same name, the first one therefore supplies the
    // abbreviation for both.
    for (const auto& line : counties_) cbSelectCounty->addItem(QString::fromStdString(line.substr(0, line.find('='))));
    (new QHBoxLayout(gbSelectCounty))->addWidget(cbSelectCounty);
    bnExport = new QPushButton("2. Export Polygon", this);
    gbUseMap = new QGroupBox("  Steps 3/4 . Use Mapping Program to Define Added Polygon (Example) ", this);
    (new QHBoxLayout(gbUseMap))->addWidget(new QLabel("Outline exported to the RoutePolygons folder of the maps directory", gbUseMap));
    gbAddPoint = new QGroupBox("  5. Add Polygon Vertex (Description Lat,Long) ", this);
    ebAddPoint = new QLineEdit(gbAddPoint);
    bbAddVertex = new QPushButton("Add Vertex", gbAddPoint);
    auto* addRow = new QHBoxLayout(gbAddPoint);
    addRow->addWidget(ebAddPoint);
    addRow->addWidget(bbAddVertex);
    lvAddPolyVertices = new QTreeWidget(this);
    lvAddPolyVertices->setRootIsDecorated(false);
    lvAddPolyVertices->setHeaderLabels({"Description", "Latitude", "Longitude"});
    lvAddPolyVertices->setColumnWidth(0, 150);
    lvAddPolyVertices->setColumnWidth(1, 75);
    lvAddPolyVertices->headerItem()->setTextAlignment(1, Qt::AlignRight);
    lvAddPolyVertices->headerItem()->setTextAlignment(2, Qt::AlignRight);
    lvAddPolyVertices->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Rows cannot be edited in place, so what bnModifyClick reads back has passed
    // ParsePolygonVertex.
    lvAddPolyVertices->setEditTriggers(QAbstractItemView::NoEditTriggers);
    bnModify = new QPushButton("Modify Polygon", this);
    bnCancel = new QPushButton("Cancel", this);
    bnRestore = new QPushButton("Restore Original", this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bnModify);
    buttons->addWidget(bnRestore);
    buttons->addStretch();
    buttons->addWidget(bnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(moInstruct);
    layout->addWidget(gbSelectCounty);
    layout->addWidget(bnExport);
    layout->addWidget(gbUseMap);
    layout->addWidget(gbAddPoint);
    layout->addWidget(lvAddPolyVertices);
    layout->addLayout(buttons);
    resize(520, 600);

    // Connected only after the box is filled: the first item added changes the index, and the
    // handler would then use the vertex list before it was created.
    connect(cbSelectCounty, &QComboBox::currentIndexChanged, this, [this] { cbSelectCountyChange(); });
    connect(bnExport, &QPushButton::clicked, this, [this] { bnExportClick(); });
    connect(bbAddVertex, &QPushButton::clicked, this, [this] { bbAddVertexClick(); });
    connect(bnModify, &QPushButton::clicked, this, [this] { bnModifyClick(); });
    connect(bnRestore, &QPushButton::clicked, this, [this] { bnRestoreClick(); });
    connect(bnCancel, &QPushButton::clicked, this, [this] { CloseWithResult(mrCancel); });
}

// With no county in the box the text is empty, and the lookup normally ends in "".
std::string TfmAddPolygon::SelectedAbbreviation() const
{
    return ValueOfName(counties_, cbSelectCounty->currentText().toStdString());
}

// Runs at each activation, also after a question has closed, and unlocks the box that
// bnExportClick locked. Qt signals the index only when it changes: a list of vertices stays if the
// first county was selected already and is cleared if another one was.
void TfmAddPolygon::FormActivate()
{
    cbSelectCounty->setEnabled(true);
    if (cbSelectCounty->count() > 0) cbSelectCounty->setCurrentIndex(0);
}

// The vertices belong to the county they were entered for and must not end up in the files of
// another.
void TfmAddPolygon::cbSelectCountyChange() { lvAddPolyVertices->clear(); }

void TfmAddPolygon::bnExportClick()
{
    const std::string error = ExportCountyOutline(mapsDirectory_, polygonDirectory_, SelectedAbbreviation());
    if (!error.empty()) {
        ShowMessage(error);
        return;
    }
    // Holds the selection on the exported county while its vertices are worked out; FormActivate
    // releases it.
    cbSelectCounty->setEnabled(false);
}

void TfmAddPolygon::bbAddVertexClick()
{
    TPolygonVertexEntry row;
    const std::string message = ParsePolygonVertex(ebAddPoint->text().toStdString(), row);
    // On an error the typed text stays in the field, ready to be corrected.
    if (!message.empty()) {
        ShowMessage(message);
        return;
    }
    // Constructing the item with the tree as parent appends it, so the rows keep the order of
    // entry, which is the order of the ring. The tree owns the item.
    auto* item = new QTreeWidgetItem(lvAddPolyVertices, {QString::fromStdString(row.Description),
                                                         QString::fromStdString(row.Latitude),
                                                         QString::fromStdString(row.Longitude)});
    item->setTextAlignment(1, Qt::AlignRight);
    item->setTextAlignment(2, Qt::AlignRight);
    ebAddPoint->clear();
    ebAddPoint->setFocus();
}

void TfmAddPolygon::bnModifyClick()
{
    std::vector<TPolygonVertexEntry> rows;
    for (int i = 0; i < lvAddPolyVertices->topLevelItemCount(); ++i) {
        const auto* item = lvAddPolyVertices->topLevelItem(i);
        // The columns are in the order of the members of TPolygonVertexEntry; changing one without
        // the other would swap the values silently.
        rows.push_back({item->text(0).toStdString(), item->text(1).toStdString(), item->text(2).toStdString()});
    }
    const std::string error = AddPolygonRing(polygonDirectory_, SelectedAbbreviation(), rows);
    if (!error.empty()) {
        ShowMessage(error);
        return;
    }
    // With the list emptied, a second press cannot append the same ring again: AddPolygonRing
    // finds no vertices and answers with its message.
    lvAddPolyVertices->clear();
    RebindGeography();
}

void TfmAddPolygon::bnRestoreClick()
{
    // Closing the question activates this form again, which selects the first county: take the county now.
    const std::string abbreviation = SelectedAbbreviation();
    const std::string question = "This action will restore polygon models for " +
                                 cbSelectCounty->currentText().toStdString() + " county. Continue?";
    // The question is cut to 119 bytes. Its fixed text takes 62, so a county name of up to 57
    // bytes leaves it whole.
    if (!AskYesNo(question.substr(0, 119))) return;
    const std::string error = RestoreCountyPolygons(polygonDirectory_, abbreviation);
    if (!error.empty()) {
        ShowMessage(error);
        return;
    }
    // The files may have changed on disk, so the county search must not go on with the outlines it
    // had loaded.
    RebindGeography();
}

// Does nothing where no forms can be shown. The form takes copies of the county list and both
// directories, and lives on the stack until ShowModal returns.
void ShowAddPolygonRegion()
{
    if (!FormsAvailable()) return;
    TfmAddPolygon form(CountyAbbrevList(), State().Def.MapsFolder, State().Geography.PolygonDirectory);
    form.CenterOnMainWindow();
    form.ShowModal();
}

namespace {
// The constant exists only for its initializer, which registers the command when the program's
// static objects are set up; nothing calls it explicitly.
const bool registered = [] {
    SetMenuService("AddPolygonRegion", [](TMenuCall&) { ShowAddPolygonRegion(); });
    return true;
}();
}  // namespace

}  // namespace vindle
