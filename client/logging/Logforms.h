// Small building blocks of the logging tools' dialogs: labelled memos and lists, button rows, the yellow
// instruction memos, and moving lines between a memo and a list of texts.
#pragma once

#include <QBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>

#include <initializer_list>
#include <string>
#include <vector>

#include "client/core/Shelldialogs.h"
#include "platform/ui/Controls.h"
#include "platform/ui/QtText.h"
#include "platform/ui/Look.h"

namespace tovra::logging::forms {

inline std::vector<std::string> MemoLines(const QPlainTextEdit* memo) {
    std::vector<std::string> lines;
    const QString text = memo->toPlainText();
    if (text.isEmpty()) return lines;
    for (const QString& line : text.split('\n')) lines.push_back(FromQString(line));
    return lines;
}

inline void SetMemoLines(QPlainTextEdit* memo, const std::vector<std::string>& lines) {
    QStringList list;
    for (const std::string& line : lines) list << ToQString(line);
    memo->setPlainText(list.join('\n'));
}

// A memo under its caption, added to the column.
inline QPlainTextEdit* AddMemo(QBoxLayout* column, QWidget* owner, const char* name, const char* caption,
                               bool wrap = true) {
    if (caption != nullptr) column->addWidget(new QLabel(caption, owner));
    auto* memo = NewNamed<QPlainTextEdit>(owner, name);
    if (!wrap) memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    column->addWidget(memo);
    return memo;
}

inline void UseFixedPitch(QPlainTextEdit* memo) {
    SetLook(memo, "QPlainTextEdit { font-family: monospace; }");
}

// A read-only yellow memo holding the lines of an instruction.
inline QPlainTextEdit* AddInstruction(QBoxLayout* column, QWidget* owner, const char* name,
                                      std::initializer_list<const char*> lines, bool bold = false) {
    auto* memo = NewNamed<QPlainTextEdit>(owner, name);
    memo->setReadOnly(true);
    SetLook(memo, bold ? "QPlainTextEdit { background-color: yellow; font-weight: bold; }"
                       : "QPlainTextEdit { background-color: yellow; }");
    QStringList text;
    for (const char* line : lines) text << QString::fromLatin1(line);
    memo->setPlainText(text.join('\n'));
    column->addWidget(memo);
    return memo;
}

// A push button added to the row.
inline QPushButton* AddButton(QBoxLayout* row, QWidget* owner, const char* name, const char* caption) {
    auto* button = NewNamed<QPushButton>(owner, name, caption);
    row->addWidget(button);
    return button;
}

inline QHBoxLayout* AddRow(QBoxLayout* column) {
    auto* row = new QHBoxLayout;
    column->addLayout(row);
    return row;
}

// A save dialog that asks before it replaces a file; true with the chosen path.
inline bool PromptSaveFile(QWidget* owner, const char* title, const std::string& folder, const char* extension,
                           std::string& path, const char* filter = "") {
    TFileDialogRequest request;
    request.Kind = TFileDialogKind::Save;
    request.Title = title;
    request.StartFolder = folder;
    request.AskBeforeOverwrite = true;
    request.DefaultExtension = extension;
    request.Filter = filter;
    return PromptForFile(owner, request, path);
}

}  // namespace tovra::logging::forms
