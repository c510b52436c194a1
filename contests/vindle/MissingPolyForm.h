// The window that lists the county polygon files missing at contest opening.
#pragma once

#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>

#include <string>
#include <vector>

#include "platform/ui/Form.h"

namespace vindle {

class TfmMissingPoly : public TForm {
public:
    explicit TfmMissingPoly(const std::vector<std::string>& files, QWidget* parent = nullptr);

    QTextEdit* meExplanation;
    QListWidget* lbFiles;
    QPushButton* bnPrinterSetup;
    QPushButton* bnPrint;
    QPushButton* bnSave;

    void bnSaveClick();
};

// Shows the missing files modally; nothing when the list is empty or the process has no windows.
void ShowMissingPolygonFiles(const std::vector<std::string>& files);

}  // namespace vindle
