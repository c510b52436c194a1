// The APRS track links and their dialog (see Aprstracks.h).
#include "contests/vindle/maps/Aprstracks.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

#include "contestframework/FwText.h"
#include "contestframework/KmlPieces.h"
#include "contests/vindle/maps/Logonmap.h"
#include "platform/core/DateTime.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "contests/vindle/maps/Mapforms.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Messages.h"

namespace vindle {

void WriteAprsFragment(std::ostream& out, const std::vector<TAprsTrack>& tracks)
{
    for (const TAprsTrack& track : tracks) {
        const std::string id = Trim(track.Id);
        if (!id.empty() && id.find('-') != std::string::npos) out << cfw::TAddAprs(id) << " \n";
        if (!Trim(track.PathFile).empty() && cfw::FileIsReadable(track.PathFile))
            out << cfw::TAddGooglePath(track.PathFile) << " \n";
    }
}

TfmDefineAprsTracks::TfmDefineAprsTracks(QWidget* parent) : TForm(parent)
{
    setObjectName("fmDefineAprsTracks");
    setWindowTitle("Defining APRS Track IDs and Google Map Planned Paths");
    moInstruct = NewNamed<QPlainTextEdit>(this, "moInstruct");
    moInstruct->setPlainText(
        "Both of the entries below are optional and may be left blank. If you do not have APRS capability you "
        "should, of course, leave the APRS ID blank. If you do not wish to publish your planned route the file "
        "specificaiton should be left blank.");
    moInstruct->setReadOnly(true);
    FillBackground(moInstruct, Qt::yellow);
    moInstruct->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    moInstruct->setFixedHeight(64);
    gbNewAprs = NewNamed<QGroupBox>(this, "gbNewAprs", "  New APRS Track ID and Planned Path  ");
    ebAprsID = NewNamed<QLineEdit>(gbNewAprs, "ebAprsID");
    ebPathFile = NewNamed<QLineEdit>(gbNewAprs, "ebPathFile");
    ebPathFile->setReadOnly(true);
    bnBrowse = NewNamed<QPushButton>(gbNewAprs, "bnBrowse", "Browse");
    bbAdd = NewNamed<QPushButton>(gbNewAprs, "bbAdd", "Add ");
    bbAdd->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    bbAdd->setLayoutDirection(Qt::RightToLeft);
    lvAprsTracks = NewNamed<QTreeWidget>(this, "lvAprsTracks");
    lvAprsTracks->setColumnCount(2);
    lvAprsTracks->setHeaderLabels({"APRS Track ID", "File Defining Planned Path"});
    lvAprsTracks->setRootIsDecorated(false);
    lvAprsTracks->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvAprsTracks->header()->resizeSection(0, 140);
    bnApply = NewNamed<QPushButton>(this, "bnApply", "Apply");
    bnClose = NewNamed<QPushButton>(this, "bnClose", "Close");

    auto* entry = new QVBoxLayout(gbNewAprs);
    entry->addWidget(new QLabel("APRS ID            File Defining Planned Path ", gbNewAprs));
    auto* row = new QHBoxLayout;
    row->addWidget(ebAprsID);
    row->addWidget(ebPathFile, 1);
    row->addWidget(bnBrowse);
    row->addWidget(bbAdd);
    entry->addLayout(row);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bnApply);
    buttons->addWidget(bnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(moInstruct);
    layout->addWidget(gbNewAprs);
    layout->addWidget(lvAprsTracks, 1);
    layout->addLayout(buttons);
    resize(620, 420);

    connect(bbAdd, &QPushButton::clicked, this, [this] { bbAddClick(); });
    connect(bnBrowse, &QPushButton::clicked, this, [this] { bnBrowseClick(); });
    connect(bnApply, &QPushButton::clicked, this, [this] { bnApplyClick(); });
    connect(bnClose, &QPushButton::clicked, this, [this] { bnCloseClick(); });
}

void TfmDefineAprsTracks::bbAddClick()
{
    auto* item = new QTreeWidgetItem(lvAprsTracks);
    item->setText(0, ebAprsID->text());
    item->setText(1, ebPathFile->text());
    // The file's time rides along unseen, as a third sub-item the two columns do not show.
    const TDateTime written = cfw::FileDateTime(ebPathFile->text().toStdString());
    item->setData(1, Qt::UserRole, QString::fromStdString(FormatDateTime("mmm dd yyyy hh:nn:ss", written)));
    ebAprsID->clear();
    ebPathFile->clear();
}

void TfmDefineAprsTracks::bnBrowseClick()
{
    TFileDialogRequest request;
    request.Title = "Locating a Source File Defining a Google Map Path";
    request.StartFolder = BrowseDirectory;
    request.Filter = "KML files (*.kml)|*.kml|All files|*";
    std::string path;
    if (PromptForFile(this, request, path)) ebPathFile->setText(QString::fromStdString(path));
}

std::vector<TAprsTrack> TfmDefineAprsTracks::Tracks() const
{
    std::vector<TAprsTrack> tracks;
    for (int i = 0; i < lvAprsTracks->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lvAprsTracks->topLevelItem(i);
        tracks.push_back({item->text(0).toStdString(), item->text(1).toStdString()});
    }
    return tracks;
}

void TfmDefineAprsTracks::bnApplyClick()
{
    FragmentPath = IncludeTrailingPathDelimiter(NormalizePath(OutputDirectory)) + kAprsFragmentFile;
    const std::vector<TAprsTrack> tracks = Tracks();
    Applied = WriteStreamedFile(FragmentPath, [&tracks](std::ostream& out) { WriteAprsFragment(out, tracks); });
    if (!Applied) ShowMessage("Cannot write " + FragmentPath);
    CloseWithResult(Applied ? mrOk : mrCancel);
}

void TfmDefineAprsTracks::bnCloseClick() { CloseWithResult(mrCancel); }

bool DefineAprsTracks(const std::string& browseDirectory, const std::string& outputDirectory, std::string& fragmentPath)
{
    if (!FormsAvailable()) return false;
    TfmDefineAprsTracks form;
    form.BrowseDirectory = browseDirectory;
    form.OutputDirectory = outputDirectory;
    form.CenterOnMainWindow();
    form.ShowModal();
    if (!form.Applied) return false;
    fragmentPath = form.FragmentPath;
    return true;
}

}  // namespace vindle
