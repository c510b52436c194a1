// The county log viewer (see Viewctylog.h).
#include "contests/vindle/results/Viewctylog.h"

#include <QVBoxLayout>

#include "platform/core/Files.h"
#include "platform/ui/Messages.h"

namespace vindle {

// Shows one county log read-only, with its path above it. `ShowCountyLogFile` calls `LoadFile`
// first and opens the form modally only if the file could be read. The widgets are children of the
// form, which frees them.
TfmViewCtyLog::TfmViewCtyLog(QWidget* parent) : TForm(parent)
{
    setWindowTitle("Viewing County Log File");
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel("Viewing File", this);
    ebFileName = new QLineEdit(this);
    ebFileName->setReadOnly(true);
    Label2 = new QLabel("County Log", this);
    moCtyLog = new QPlainTextEdit(this);
    moCtyLog->setReadOnly(true);
    moCtyLog->setLineWrapMode(QPlainTextEdit::NoWrap);
    moCtyLog->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    moCtyLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font("Courier New");
    font.setStyleHint(QFont::Monospace);
    moCtyLog->setFont(font);
    layout->addWidget(Label1);
    layout->addWidget(ebFileName);
    layout->addWidget(Label2);
    layout->addWidget(moCtyLog, 1);
    resize(720, 480);
}

bool TfmViewCtyLog::LoadFile(const std::string& path)
{
    ebFileName->setText(QString::fromStdString(path));
    std::string text;
    if (!ReadFileText(path, text)) {
        // Keeps an earlier file's text from standing under the new path.
        moCtyLog->clear();
        return false;
    }
    QString shown = QString::fromStdString(text);
    // Line ends are unified first so that the check below finds the last one; left in, it would
    // show as an empty line. "a\r\nb\r\n" becomes "a\nb".
    shown.replace("\r\n", "\n");
    if (shown.endsWith('\n')) shown.chop(1);
    moCtyLog->setPlainText(shown);
    return true;
}

void ShowCountyLogFile(const std::string& path)
{
    if (!FormsAvailable()) return;
    TfmViewCtyLog form;
    if (!form.LoadFile(path)) {
        ShowMessage("Unable to open " + path);
        return;
    }
    form.CenterOnMainWindow();
    form.ShowModal();
}

}  // namespace vindle
