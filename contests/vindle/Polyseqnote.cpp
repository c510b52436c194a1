// The polygon sequence note (see Polyseqnote.h).
#include "contests/vindle/Polyseqnote.h"

#include <QLabel>
#include <QTextEdit>
#include <QVBoxLayout>

#include "platform/ui/Messages.h"
#include "platform/ui/Look.h"

namespace vindle {

// Builds a read-only modal note that names the folder of a saved polygon sequence and lists its
// files, with the widgets left public so that ShowPolygonSequenceSaved can fill them before
// showing it.
TfmPolySeqSaved::TfmPolySeqSaved(QWidget* parent) : TForm(parent)
{
    setWindowTitle("Polygon Sequence Has Been Saved");
    auto* note = new QTextEdit(this);
    note->setReadOnly(true);
    SetLook(note, "background-color: yellow;");
    note->setPlainText("The sequence of polygons for this route has been saved as the following files ");
    note->setMaximumHeight(50);
    ebDirectory = new QLineEdit(this);
    ebDirectory->setReadOnly(true);
    lbPolyFiles = new QListWidget(this);
    bnClose = new QPushButton("Close", this);
    connect(bnClose, &QPushButton::clicked, this, [this] { CloseWithResult(mrOk); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addWidget(new QLabel("Directory", this));
    layout->addWidget(ebDirectory);
    layout->addWidget(new QLabel("Polygon Sequence File List", this));
    layout->addWidget(lbPolyFiles);
    layout->addWidget(bnClose);
    resize(520, 360);
}

// The files are listed in the order given, which the caller keeps as route order. The form lives
// on the stack: ShowModal returns only after it is closed, and its child widgets are then
// destroyed with it.
void ShowPolygonSequenceSaved(const std::string& folder, const std::vector<std::string>& files)
{
    TfmPolySeqSaved saved;
    saved.ebDirectory->setText(QString::fromStdString(folder));
    for (const auto& file : files) saved.lbPolyFiles->addItem(QString::fromStdString(file));
    saved.CenterOnMainWindow();
    saved.ShowModal();
}

}  // namespace vindle
