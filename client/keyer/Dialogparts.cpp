// Parts that several keyer and message dialogs share.
#include "client/keyer/Dialogparts.h"

#include <QBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>

#include "client/core/Appunit.h"
#include "client/core/Shelldialogs.h"
#include "client/core/Wizardcontrols.h"
#include "platform/core/Paths.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Look.h"

// Builds the parts the keyer dialogs share and finds the folder where their message files are
// kept. A dialog passes its form and layout column and gets back widgets that belong to the form,
// with the buttons already connected to close it. The save prompt starts in the message files
// folder and only fetches a path; writing the file is left to the caller.
QPlainTextEdit* NewInstructionMemo(QWidget* owner, const char* text, int height) {
  auto* memo = NewNamed<QPlainTextEdit>(owner, "moInstruct");
  memo->setReadOnly(true);
  SetLook(memo, "background-color: yellow;");
  memo->setPlainText(JoinContinuedLines(QString::fromUtf8(text)));
  FitNoteToText(memo, height);
  return memo;
}

void AddApplyCancel(TForm* form, QBoxLayout* column, bool& applied, QPushButton*& apply, QPushButton*& cancel,
                    std::function<void()> closing) {
  auto* buttons = new QHBoxLayout;
  apply = NewNamed<QPushButton>(form, "bnApply", "Apply");
  cancel = NewNamed<QPushButton>(form, "bnCancel", "Cancel");
  buttons->addStretch();
  buttons->addWidget(apply);
  buttons->addWidget(cancel);
  column->addLayout(buttons);
  // The flag is captured by reference, so it must live as long as the form. It is set before
  // closing runs, so that step can already tell Apply from Cancel.
  QObject::connect(apply, &QPushButton::clicked, form, [form, &applied, closing] {
    applied = true;
    if (closing) closing();
    form->CloseWithResult(mrOk);
  });
  QObject::connect(cancel, &QPushButton::clicked, form, [form, closing] {
    if (closing) closing();
    form->CloseWithResult(mrCancel);
  });
}

std::string MessageFilesFolder() {
  if (TovraClientApp == nullptr) return std::string();
  const std::string folder = ExtractFilePath(TovraClientApp->GetMessageTemplateFile());
  // A template name without a folder part falls back to the contest definition directory.
  return folder.empty() ? TovraClientApp->GetContestDefinitionDirectory() : folder;
}

bool PromptForMessageFileToSave(QWidget* owner, const std::string& title, std::string& path) {
  TFileDialogRequest request;
  request.StartFolder = MessageFilesFolder();
  request.Kind = TFileDialogKind::Save;
  request.Title = title;
  request.DefaultExtension = "msg";
  request.AskBeforeOverwrite = true;
  request.Filter =
      "Msg files (*.msg)|*.MSG|Text files (*.txt)|*.TXT|Restart files (*.rst)|*.RST|Dat files (*.dat)|*.DAT|"
      "All files (*.*)|*.*";
  return PromptForFile(owner, request, path);
}
