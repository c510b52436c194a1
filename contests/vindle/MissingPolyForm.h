// The window that lists the county polygon files missing at contest opening, with save and print.
#pragma once

#include <QPushButton>
#include <QStringList>
#include <QTextEdit>

#include <string>
#include <vector>

#include "platform/ui/Form.h"

namespace vindle {

class TfmMissingPoly : public TForm {
public:
    explicit TfmMissingPoly(const std::vector<std::string>& files, QWidget* parent = nullptr);

    QTextEdit* moWarn;
    QTextEdit* moMissing;
    QPushButton* bnPrinterSetup;
    QPushButton* bnPrint;
    QPushButton* bnSave;

    void bnSaveClick();
    void bnPrintClick();
    void bnPrinterSetupClick();

    // What Save writes and what Print prints.
    std::string SaveText() const;
    QStringList PrintLines() const;
};

// Shows the missing files modally; nothing when the list is empty or the process has no windows.
void ShowMissingPolygonFiles(const std::vector<std::string>& files);

}  // namespace vindle
