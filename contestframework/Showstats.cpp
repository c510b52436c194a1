// The results viewer of the statistics reports.
#include "contestframework/Showstats.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "contestframework/FwMessages.h"
#include "contestframework/ModuleForms.h"
#include "contestframework/Selectstats.h"
#include "platform/core/Paths.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"
#include "platform/ui/FileDialogs.h"

namespace cfw {

namespace {

std::function<bool(std::string&)>& SaveHook()
{
    static std::function<bool(std::string&)> hook;
    return hook;
}

}  // namespace

std::string MemoTextOfFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    if (in) text << in.rdbuf();
    std::string s = text.str();
    // A memo holds lines: the last line end makes no empty line of its own.
    if (!s.empty() && s.back() == '\n') s.pop_back();
    if (!s.empty() && s.back() == '\r') s.pop_back();
    return s;
}

QPlainTextEdit* NewReportMemo(QWidget* parent, const char* name)
{
    auto* memo = NewNamed<QPlainTextEdit>(parent, name);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont fixed("Courier New");
    fixed.setStyleHint(QFont::Monospace);
    fixed.setPixelSize(13);
    memo->setFont(fixed);
    return memo;
}

bool AskStatisticsSaveFile(QWidget* owner, const std::string& current, std::string& path)
{
    if (SaveHook()) return SaveHook()(path);
    TFileDialogRequest request{.Kind = TFileDialogKind::Save, .Title = "Save As", .StartFolder = ExtractFilePath(current),
                               .FileName = ExtractFileName(current), .AskBeforeOverwrite = true};
    std::string chosen;
    if (!PromptForFile(owner, request, chosen) || chosen.empty()) return false;
    path = chosen;
    return true;
}

void SetStatisticsSaveDialogHookForTests(std::function<bool(std::string& path)> hook) { SaveHook() = std::move(hook); }

TfmShowStats::TfmShowStats(QWidget* parent) : TForm(parent)
{
    setWindowTitle("Results of Log Analysis");
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
    gbViewFile = NewNamed<QGroupBox>(this, "gbViewFile", "  Viewing File  ");
    ebViewFile = NewNamed<QLineEdit>(gbViewFile, "ebViewFile");
    moView = NewReportMemo(this, "moView");
    bnCopyToClipboard = NewNamed<QPushButton>(this, "bnCopyToClipboard", "Copy to Clipboard");
    bnSaveAs = NewNamed<QPushButton>(this, "bnSaveAs", "Save As");
    bnClose = NewNamed<QPushButton>(this, "bnClose", "Close");
    for (QPushButton* b : {bnCopyToClipboard, bnSaveAs, bnClose}) b->setAutoDefault(false);

    auto* fileBox = new QVBoxLayout(gbViewFile);
    fileBox->addWidget(ebViewFile);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bnCopyToClipboard);
    buttons->addWidget(bnSaveAs);
    buttons->addWidget(bnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbViewFile);
    layout->addWidget(moView, 1);
    layout->addLayout(buttons);
    setFixedSize(767, 606);

    connect(bnCopyToClipboard, &QPushButton::clicked, this, [this] { bnCopyToClipboardClick(); });
    connect(bnSaveAs, &QPushButton::clicked, this, [this] { bnSaveAsClick(); });
    connect(bnClose, &QPushButton::clicked, this, [this] { bnCloseClick(); });
}

void TfmShowStats::LoadViewFile()
{
    ebViewFile->setText(QString::fromStdString(ViewFileName));
    moView->setPlainText(QString::fromStdString(MemoTextOfFile(ViewFileName)));
}

void TfmShowStats::bnCopyToClipboardClick()
{
    moView->selectAll();
    QApplication::clipboard()->setText(moView->toPlainText());
}

void TfmShowStats::bnSaveAsClick()
{
    setWindowState(Qt::WindowMinimized);
    std::string path;
    if (AskStatisticsSaveFile(this, ViewFileName, path)) {
        std::string text = moView->toPlainText().toStdString();
        if (!text.empty()) text += "\n";
        WriteReportFile(path, text);
    }
    setWindowState(Qt::WindowNoState);
    LoadViewFile();
}

void TfmShowStats::bnCloseClick() { CloseWithResult(mrCancel); }

void ShowStatisticsResults(const std::string& file, const TFormsRect& rect)
{
    if (!FormsAvailable() || !std::filesystem::exists(file)) return;
    TfmShowStats viewer;
    viewer.ViewFileName = file.substr(0, 260);
    CenterInRect(viewer, rect);
    viewer.ShowModal();
}

}  // namespace cfw
