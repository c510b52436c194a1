// The module's own Yes/No question box.
#pragma once

#include <QPushButton>
#include <QTextEdit>

#include <string>
#include <string_view>

#include "platform/ui/Form.h"

namespace vindle {

class TfmYesNo : public TForm {
public:
    explicit TfmYesNo(QWidget* parent = nullptr);

    QTextEdit* moMessage;
    QPushButton* bnYes;
    QPushButton* bnNo;
    std::string Message;  // up to 199 characters
    bool Result = false;

protected:
    void FormActivate() override;
    void keyPressEvent(QKeyEvent* event) override;
};

// Shows the question titled "Warning", centred; true when the user chose Yes.
bool AskYesNo(std::string_view message);

}  // namespace vindle
