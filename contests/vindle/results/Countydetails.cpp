// The county details dialog (see Countydetails.h).
#include "contests/vindle/results/Countydetails.h"

#include <algorithm>

#include <QHeaderView>
#include <QPageLayout>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "platform/core/Files.h"
#include "platform/sys/Shell.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Messages.h"

namespace vindle {

std::string CountyDetailsCsv(const std::vector<std::vector<std::string>>& rows)
{
    std::string text;
    for (const auto& row : rows) {
        for (size_t i = 0; i < row.size(); ++i) text += (i > 0 ? "," : "") + row[i];
        text += "\n";
    }
    return text;
}

uint32_t CountyDetailsCellColour(int column, int row, int rowCount, int highlightedRow, uint32_t fixedColour)
{
    if (column == 0 || row == 0) return fixedColour;
    if (row == rowCount - 1) return 0xFFFF00;
    if (row == highlightedRow) return 0xFFFFFF;
    return 0x808080;
}

namespace {

// Draws each cell on its background with the text right-aligned 2 pixels inside the cell.
class TDetailsDelegate : public QStyledItemDelegate {
public:
    explicit TDetailsDelegate(TfmCountyDetails* form) : QStyledItemDelegate(form), form_(form) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QColor fixed = form_->sgDetails->palette().color(QPalette::Button);
        const uint32_t colour = CountyDetailsCellColour(index.column(), index.row(), form_->sgDetails->rowCount(),
                                                        form_->HighlightedRow, fixed.rgb() & 0xFFFFFF);
        painter->save();
        painter->fillRect(option.rect, QColor::fromRgb(colour));
        painter->setPen(Qt::black);
        painter->setFont(option.font);
        const QString text = index.data().toString();
        const QFontMetrics metrics(option.font);
        const int x = option.rect.right() - metrics.horizontalAdvance(text) - 2;
        painter->drawText(QPoint(x, option.rect.top() + 2 + metrics.ascent()), text);
        painter->restore();
    }

private:
    TfmCountyDetails* form_;
};

}  // namespace

TfmCountyDetails::TfmCountyDetails(QWidget* parent) : TForm(parent)
{
    setWindowTitle("County Details");
    sgDetails = new QTableWidget(this);
    sgDetails->setObjectName("sgDetails");
    sgDetails->setColumnCount(9);
    sgDetails->horizontalHeader()->hide();
    sgDetails->verticalHeader()->hide();
    sgDetails->horizontalHeader()->setDefaultSectionSize(50);
    sgDetails->verticalHeader()->setDefaultSectionSize(17);
    sgDetails->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    sgDetails->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    sgDetails->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgDetails->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgDetails->setSelectionMode(QAbstractItemView::NoSelection);
    sgDetails->setShowGrid(true);
    QFont bold = sgDetails->font();
    bold.setBold(true);
    sgDetails->setFont(bold);
    sgDetails->setToolTip("Right click for options");
    sgDetails->setItemDelegate(new TDetailsDelegate(this));

    puCountyDetails = new QMenu(this);
    ExporttoSpreadsheet1 = puCountyDetails->addAction("Export to Spreadsheet");
    SaveasCSV1 = puCountyDetails->addAction("Save as CSV");
    Print1 = puCountyDetails->addAction("Print");
    sgDetails->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(sgDetails, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { puCountyDetails->popup(sgDetails->viewport()->mapToGlobal(at)); });
    connect(ExporttoSpreadsheet1, &QAction::triggered, this, [this] { ExporttoSpreadsheet1Click(); });
    connect(SaveasCSV1, &QAction::triggered, this, [this] { SaveasCSV1Click(); });
    connect(Print1, &QAction::triggered, this, [this] { Print1Click(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(sgDetails);
}

void TfmCountyDetails::SetRows(const std::vector<std::vector<std::string>>& rows)
{
    sgDetails->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < 9; ++c) {
            const auto& row = rows[static_cast<size_t>(r)];
            const std::string text = c < static_cast<int>(row.size()) ? row[static_cast<size_t>(c)] : std::string();
            sgDetails->setItem(r, c, new QTableWidgetItem(QString::fromStdString(text)));
        }
    // Columns of 50 pixels, wider where a text needs it ("TOTALS" in bold); room for every row up to
    // twenty, then the scroll bar does the rest.
    const QFontMetrics metrics(sgDetails->font());
    int width = 0;
    for (int c = 0; c < 9; ++c) {
        int column = 50;
        for (int r = 0; r < sgDetails->rowCount(); ++r)
            column = std::max(column, metrics.horizontalAdvance(sgDetails->item(r, c)->text()) + 6);
        sgDetails->setColumnWidth(c, column);
        width += column;
    }
    const int shown = std::min(static_cast<int>(rows.size()), 20);
    resize(width + sgDetails->verticalScrollBar()->sizeHint().width() + 4, shown * 17 + 4);
}

std::vector<std::vector<std::string>> TfmCountyDetails::Rows() const
{
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < sgDetails->rowCount(); ++r) {
        std::vector<std::string> row;
        for (int c = 0; c < sgDetails->columnCount(); ++c) {
            const QTableWidgetItem* item = sgDetails->item(r, c);
            row.push_back(item ? item->text().toStdString() : std::string());
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void TfmCountyDetails::ExporttoSpreadsheet1Click()
{
    if (!WriteFileAtomic(SpreadsheetFile, CountyDetailsCsv(Rows()))) {
        ShowMessage("Unable to write " + SpreadsheetFile);
        return;
    }
    OpenDocument(SpreadsheetFile);
}

void TfmCountyDetails::SaveasCSV1Click()
{
    TFileDialogRequest request;
    request.Kind = TFileDialogKind::Save;
    request.StartFolder = SaveFolder;
    request.Filter = "CSV files (*.csv)|*.CSV|All files (*.*)|*.*";
    request.DefaultExtension = "csv";
    std::string path;
    if (!PromptForFile(this, request, path)) return;
    if (!WriteFileAtomic(path, CountyDetailsCsv(Rows()))) ShowMessage("Unable to write " + path);
    raise();
    activateWindow();
}

bool TfmCountyDetails::PrintTo(QPagedPaintDevice& device)
{
    const QPixmap picture = sgDetails->grab();
    QPainter painter;
    if (picture.isNull() || !painter.begin(&device)) return false;
    const QRect page = painter.viewport();
    const double scale = std::min(static_cast<double>(page.width()) / picture.width(),
                                  static_cast<double>(page.height()) / picture.height());
    painter.drawPixmap(QRect(0, 0, static_cast<int>(picture.width() * scale), static_cast<int>(picture.height() * scale)),
                       picture);
    return painter.end();
}

void TfmCountyDetails::Print1Click()
{
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    printer.setDocName("Tovra County Details");
    PrintTo(printer);
}

void ShowCountyDetails(const TCountyDetails& details)
{
    if (!FormsAvailable()) return;
    TfmCountyDetails form;
    form.SetRows(details.Rows);
    form.HighlightedRow = details.MarkedRow;
    form.SpreadsheetFile = details.ExportFile;
    form.SaveFolder = details.ExportFolder;
    form.CenterOnMainWindow();
    form.ShowModal();
}

}  // namespace vindle
