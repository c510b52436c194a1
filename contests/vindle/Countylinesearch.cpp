// The county-line search panel (see Countylinesearch.h) and the export that shows it.
#include "contests/vindle/Countylinesearch.h"

#include <QGridLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "interfaces/ContestExports.h"
#include "platform/ui/Look.h"

namespace vindle {

// Builds the search panel with its explanation, a row of range choices and a dark results area,
// and shows it modally through the exported function. The child widgets belong to the panel
// through their Qt parents and are deleted with it.
TfmCountyLineSearch::TfmCountyLineSearch(QWidget* parent) : TForm(parent)
{
    setWindowTitle("County Line Search");
    moExplain = new QTextEdit(this);
    moExplain->setReadOnly(true);
    SetLook(moExplain, "background-color: yellow;");
    moExplain->setPlainText(
        "This capability is meant for off-road county expeditions looking for a county line for a multi-county "
        "operation. It is best done from a stationary or slowly moving vehicle. The search is performed at ten "
        "equally spaced points over the selected range in the direction of the vehicle heading. For safety, do "
        "not perform it on a normal roadway.");
    rgSearchRange = new QGroupBox("  Search Range ", this);
    rangeButtons = new QButtonGroup(this);
    auto* ranges = new QGridLayout(rgSearchRange);
    const char* choices[] = {".1 mile", ".5 mile", "1 mile", "5 miles", "10 miles"};
    for (int i = 0; i < 5; ++i) {
        auto* choice = new QRadioButton(choices[i], rgSearchRange);
        // The index serves as button id and grid column, so the id follows the order of the texts:
        // "1 mile" is 2. No button is checked at the start, and checkedId() gives -1 until the
        // user picks one.
        rangeButtons->addButton(choice, i);
        ranges->addWidget(choice, 0, i);
    }
    pbResults = new QWidget(this);
    pbResults->setAutoFillBackground(true);
    SetLook(pbResults, "background-color: navy;");
    pbResults->setMinimumHeight(120);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(moExplain);
    layout->addWidget(rgSearchRange);
    layout->addWidget(pbResults);
    resize(460, 360);
}

}  // namespace vindle

void PERFORMCOUNTYLINESEARCH()
{
    // Leaves before any widget is built when forms are not available.
    if (!FormsAvailable()) return;
    vindle::TfmCountyLineSearch form;
    form.CenterOnMainWindow();
    form.ShowModal();
}
