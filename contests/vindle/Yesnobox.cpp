// The module's Yes/No question box (see Yesnobox.h).
#include "contests/vindle/Yesnobox.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "platform/ui/Messages.h"
#include "platform/ui/Look.h"

namespace vindle {

// Puts a Yes/No question in a small modal form and returns the answer as a bool. AskYesNo sets
// Message before showing the form, and FormActivate copies it into the text box and clears Result.
// Yes, by click or by Enter, sets Result and closes with mrYes; No closes with mrNo and leaves
// Result false.
TfmYesNo::TfmYesNo(QWidget* parent) : TForm(parent)
{
    moMessage = new QTextEdit(this);
    moMessage->setReadOnly(true);
    SetLook(moMessage, "background-color: yellow;");
    bnYes = new QPushButton("Yes", this);
    bnNo = new QPushButton("No", this);
    connect(bnYes, &QPushButton::clicked, this, [this] {
        Result = true;
        CloseWithResult(mrYes);
    });
    connect(bnNo, &QPushButton::clicked, this, [this] { CloseWithResult(mrNo); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bnYes);
    buttons->addWidget(bnNo);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(moMessage);
    layout->addLayout(buttons);
    resize(360, 160);
}

void TfmYesNo::FormActivate()
{
    Result = false;
    // With the focus on Yes, pressing Enter straight away accepts the question.
    bnYes->setFocus();
    moMessage->setPlainText(QString::fromStdString(Message));
}

void TfmYesNo::keyPressEvent(QKeyEvent* event)
{
    // Enter means Yes only while that button has the focus; other keys go to the base form.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && bnYes->hasFocus()) {
        Result = true;
        CloseWithResult(mrYes);
        return;
    }
    TForm::keyPressEvent(event);
}

bool AskYesNo(std::string_view message)
{
    // Without forms the answer is the same as No, so callers do not proceed unasked.
    if (!FormsAvailable()) return false;
    TfmYesNo form;
    form.setWindowTitle("Warning");
    // Only the first 199 characters are kept; a shorter message is taken whole.
    form.Message = std::string(message.substr(0, 199));
    form.CenterOnMainWindow();
    const int answer = form.ShowModal();
    return form.Result || answer == mrYes;
}

}  // namespace vindle
