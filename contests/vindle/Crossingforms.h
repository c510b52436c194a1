// The crossing table editor window over TCrossingTable: one row panel of ten controls per crossing,
// the legend, the miles statistics, the exports, Apply and Close with the save question; the small
// OK box it warns with. The crossing windows choose files through the platform's chooser.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>

#include <memory>

#include "platform/ui/RowScrollBox.h"
#include <QStatusBar>
#include <QTextEdit>
#include <QToolButton>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "contests/vindle/Crossingtable.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Form.h"

namespace vindle {

// ---- the OK box

class TfmOk : public TForm {
public:
    explicit TfmOk(QWidget* parent = nullptr);
    QTextEdit* moOkBox;
    QPushButton* bnOk;
};
// Shows the lines in the box with the caption, centred, modally.
void ShowOkBox(const std::string& caption, const std::vector<std::string>& lines);

// ---- the crossing table editor

class TfmCrossing : public TForm {
public:
    explicit TfmCrossing(QWidget* parent = nullptr);

    TCrossingTable Table;

    QLabel *shSequence, *lblSequence, *shName, *lblName, *shLatLon, *lblLatLon;
    QLabel *lblFrom, *lblTo, *lblHwy, *lblId, *lblLatitude, *lblLongitude, *lblMiles;
    QScrollArea* sbCrossings;
    QWidget* pnGenCross;  // the template row; never a row itself
    QLineEdit *ebFromCty, *ebToCty, *ebHwy, *ebSerial, *ebCrossLat, *ebCrossLong, *ebCrossMiles;
    QToolButton *bbFrToExchange, *bbLatPlusMinus, *bbLongPlusMinus;
    QLabel* lblMilesToNextType;
    QLineEdit *ebMin, *ebAve, *ebMax;
    QGroupBox* rgExportOptions;
    QButtonGroup* ExportChoices;
    QPushButton *bnExport, *bnApply, *bnClose;
    QStatusBar* StatusBar1;

    // The run-time rows: each panel's ten controls in column order.
    const std::vector<QWidget*>& Rows() const { return rows_->Rows(); }
    QWidget* RowControl(int row, int index) const;
    QLineEdit* RowEdit(int row, TCrossingColumn column) const;

    void SetColumnCaptions(const std::string& from, const std::string& to);
    void AddCrossingRow(const std::string& from, const std::string& to, const std::string& highway,
                        const std::string& latitude, const std::string& longitude, const std::string& milesText,
                        int nameHighlight, bool editable);
    void UpdateMilesToNext(bool recomputePathMiles);
    void ValidateRows();
    void SetStatusText(const std::string& text);

    // Handlers.
    void bnApplyClick();
    void bnCloseClick();
    void bnExportClick();
    void ebFromCtyDblClick(int row);
    void ebFromCtyChange(int row);
    void ebToCtyChange(int row);
    void ebHwyChange(int row);
    void ebCrossLatChange(int row);
    void ebCrossLongChange(int row);
    void bbFrToExchangeClick(int row);
    void bbLatPlusMinusClick(int row);
    void bbLongPlusMinusClick(int row);
    // False keeps the dialog open.
    bool FormCloseQuery();

    void done(int result) override;

protected:
    void FormActivate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowTable();
    void ShowLegend();
    void CellEdited(int row, TCrossingColumn column);
    void Refuse(const std::string& text);
    std::unique_ptr<TRowScrollBox> rows_;
};

}  // namespace vindle
