// The sheet viewer: the finished sheet in a fixed-pitch font, with printer set-up and printing.
#pragma once

#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QStringList>

#include <memory>
#include <string>

#include "platform/ui/Form.h"

namespace tallet {

class TfmViewSum : public TForm {
    Q_OBJECT

public:
    explicit TfmViewSum(QWidget* parent = nullptr);
    ~TfmViewSum() override;

    QPlainTextEdit* moView;
    QPushButton* bnSetup;
    QPushButton* bnPrint;
    QPushButton* bnClose;

    void LoadSheet(const std::string& path);
    // The lines that Print prints.
    QStringList Lines() const;
    QFont PrintFont() const { return moView->font(); }

    void bnSetupClick();
    void bnPrintClick();
    void bnCloseClick();

private:
    std::unique_ptr<QPrinter> printer_;
};

// Shows the sheet file modally in the viewer.
void ShowSummarySheet(const std::string& path);

}  // namespace tallet
