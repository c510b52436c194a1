// The crossing and waypoint file samples (see Samplefiles.h).
#include "contests/vindle/results/Samplefiles.h"

#include <QFontDatabase>
#include <QLabel>
#include <QVBoxLayout>

#include "contests/vindle/ContestMenu.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Look.h"

namespace vindle {

namespace {

// Shows a modal help window with an explanation and a sample for each of two text file formats.
// The form's constructor builds its four read-only panels through Memo and stacks them above a
// Close button. ShowSampleFiles creates the form for one showing, and the initializer at the end
// registers it as a menu service when the program loads.
QPlainTextEdit* Memo(QWidget* parent, const char* name, const QString& text, bool yellow)
{
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(name);
    memo->setReadOnly(true);
    // A fixed-width font with wrapping turned off keeps one record on one line, as it stands in a
    // real file.
    memo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    if (yellow) SetLook(memo, "background-color: yellow;");
    // Read-only stops typing by the user, not text set by the program, so the order of the two
    // calls does not matter.
    memo->setPlainText(text);
    return memo;
}

}  // namespace

// The widgets are children of the form and Qt deletes them with it, so the member pointers must
// not be deleted by hand.
TfmSample::TfmSample(QWidget* parent) : TForm(parent)
{
    setObjectName("fmSample");
    setWindowTitle("Sample Waypoint and County Line Crossing Files");
    // The adjacent literals join into one text, so each line but the last must bring its own line
    // break.
    moCrossingNote = Memo(this, "moCrossingNote",
                          "A county line crossings file consists of the following items separated by spaces:\n"
                          "1. From County-To County\n"
                          "2. Highway Indicator\n"
                          "3. Latitude of the crossing (North +)\n"
                          "4. Longitude of the crossing (West -)\n"
                          "The items can contain no spaces: a name of two words is written as one (NewCastle).",
                          true);
    // The first two lines give one point on US13 for both directions of travel, NCC to KEN and KEN
    // to NCC. The longitude is negative because it lies west.
    moCrossingSample = Memo(this, "moCrossingSample",
                            "NCC-KEN US13 39.3912 -75.6641\n"
                            "KEN-NCC US13 39.3912 -75.6641\n"
                            "KEN-SUS US13 38.8608 -75.5712\n"
                            "SUS-KEN US13 38.8608 -75.5712\n"
                            "NCC-KEN DE1 39.3801 -75.6390\n"
                            "KEN-SUS DE1 38.8829 -75.4261\n"
                            "SUS-KEN US113 38.8733 -75.4302\n"
                            "KEN-NCC DE9 39.3741 -75.5813\n"
                            "NCC-KEN US301 39.3690 -75.7542\n"
                            "KEN-SUS DE15 38.8598 -75.6290",
                            false);
    moWaypointNote = Memo(this, "moWaypointNote",
                          "A waypoint file consists of the following items separated by spaces:\n"
                          "1. Label or name of the waypoint\n"
                          "2. Latitude of the waypoint (North +)\n"
                          "3. Longitude of the waypoint (West -)\n"
                          "Do not include spaces in the label.",
                          true);
    moWaypointSample = Memo(this, "moWaypointSample",
                            " Wilmington 39.7391 -75.5398\n"
                            " Newark 39.6837 -75.7497\n"
                            " Middletown 39.4496 -75.7163\n"
                            " Smyrna 39.2998 -75.6047\n"
                            " Dover 39.1582 -75.5244\n"
                            " Harrington 38.9237 -75.5777\n"
                            " Milford 38.9126 -75.4277\n"
                            " Georgetown 38.6901 -75.3855\n"
                            " Seaford 38.6412 -75.6110\n"
                            " Rehoboth 38.7209 -75.0760",
                            false);
    bnClose = new QPushButton("Close", this);
    bnClose->setObjectName("bnClose");
    // Closing with a result ends the modal run in ShowModal.
    connect(bnClose, &QPushButton::clicked, this, [this] { CloseWithResult(mrOk); });
    // The order of the calls below is the order on the screen: heading, note and sample for each
    // format.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("County Line Crossings File", this));
    layout->addWidget(moCrossingNote);
    layout->addWidget(moCrossingSample);
    layout->addWidget(new QLabel("Waypoint File", this));
    layout->addWidget(moWaypointNote);
    layout->addWidget(moWaypointSample);
    layout->addWidget(bnClose);
    resize(780, 660);
}

void ShowSampleFiles()
{
    // Where no forms can be shown the call returns without any message.
    if (!FormsAvailable()) return;
    TfmSample form;
    form.ShowModal();
}

namespace {
// The constant exists only for its initializer, which runs during start-up. The service name is
// the link to the menu, so both must spell it alike.
const bool registered = [] {
    SetMenuService("ShowSampleFiles", [](TMenuCall&) { ShowSampleFiles(); });
    return true;
}();
}  // namespace

}  // namespace vindle
