// The dupe sheet dialog of the Field Day tools: the source log (the contest's own or another Field Day
// log), the band and mode choice, the sheet in a table and its printing to a text file.
#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <optional>
#include <string>
#include <vector>

#include "contestframework/FwText.h"
#include "contests/caldor/DupeSheet.h"
#include "platform/ui/Form.h"

namespace caldor {

class TfmPrepareDupeSheet : public TForm {
public:
    explicit TfmPrepareDupeSheet(QWidget* parent = nullptr);

    QGroupBox* gbSource;
    QRadioButton* rbInternal;
    QRadioButton* rbExternal;
    QPushButton* bnBrowse;
    QLineEdit* ebSource;
    QGroupBox* gbBandModes;
    QComboBox* cbBands;
    QComboBox* cbModes;
    QPushButton* bnProcess;
    QTableWidget* sgDupeSheet;
    QPushButton* bnPrintToFile;
    QPushButton* bnClose;

    // What the menu hands in.
    std::string SourceLog;
    std::string InternalLog;
    std::vector<TDupeBand> Bands;

    // Fills the band list: "All Bands", then the bands in list order.
    void SetBands(std::vector<TDupeBand> bands);

    void rbInternalClick();
    void rbExternalClick();
    void bnBrowseClick();
    void bnProcessClick();
    void bnPrintToFileClick();

    const std::optional<TDupeSheet>& Sheet() const { return sheet_; }

protected:
    void FormShow() override;

private:
    void ShowSheet();

    std::optional<TDupeSheet> sheet_;
    bool shown_ = false;
};

struct TDupeSheetDialogInput {
    std::string SourceLog;  // the remembered source
    bool External = false;  // the remembered choice
    std::string InternalLog;
    std::vector<TDupeBand> Bands;
    cfw::TFormsRect CenteredForms;
};

struct TDupeSheetDialogOutcome {
    std::string SourceLog;
    bool External = false;
};

// "Prepare Dupe Sheet": the dialog shown modally; what the menu remembers when it closes (the input's
// choice again without forms).
TDupeSheetDialogOutcome ShowDupeSheet(const TDupeSheetDialogInput& input);

}  // namespace caldor
