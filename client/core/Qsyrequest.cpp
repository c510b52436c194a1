// TfmQSYRequest: the rows of band and mode buttons of the QSY request dialog.
#include "client/core/Qsyrequest.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/ui/Controls.h"
#include "platform/ui/QtText.h"

namespace {

constexpr int kRowHeight = 25;
constexpr int kRowGap = 1;

// A row like the template: a band-and-mode button and an edit field.
QWidget* NewRow(QWidget* parent, const char* panel, const char* button, const char* edit, QPushButton** buttonOut,
                QLineEdit** editOut) {
  auto* row = NewNamed<QWidget>(parent, panel);
  row->setFixedHeight(kRowHeight);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* b = NewNamed<QPushButton>(row, button);
  b->setFixedWidth(70);
  auto* e = NewNamed<QLineEdit>(row, edit);
  layout->addWidget(b);
  layout->addWidget(e);
  if (buttonOut != nullptr) *buttonOut = b;
  if (editOut != nullptr) *editOut = e;
  return row;
}

}  // namespace

TfmQSYRequest::TfmQSYRequest(QWidget* owner) : TForm(owner) {
  setObjectName("fmQSYRequest");
  setWindowTitle("Request QSY");
  auto* column = new QVBoxLayout(this);
  pnsbQsyBands = NewRow(this, "pnsbQsyBands", "bnsbQsyBands", "ebsbQsyBands", &bnsbQsyBands, &ebsbQsyBands);
  pnsbQsyBands->hide();
  sbQsyBands = NewNamed<QScrollArea>(this, "sbQsyBands");
  sbQsyBands->setWidgetResizable(true);
  sbQsyBands->setFrameShape(QFrame::NoFrame);
  sbQsyBands->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  content_ = new QWidget(sbQsyBands);
  rows_ = new QVBoxLayout(content_);
  rows_->setContentsMargins(0, 0, 0, 0);
  rows_->setSpacing(kRowGap);
  rows_->addStretch();
  sbQsyBands->setWidget(content_);
  sbQsyBands->setFixedHeight(ScrollBoxHeightFor(1));
  column->addWidget(sbQsyBands);
}

void TfmQSYRequest::AddBandRow(const std::string& label, const std::string& hint) {
  QPushButton* button = nullptr;
  QWidget* row = NewRow(content_, "", "", "", &button, nullptr);
  row->setFont(pnsbQsyBands->font());
  button->setText(ToQString(label));
  button->setToolTip(ToQString(hint));
  rows_->insertWidget(rows_->count() - 1, row);
  BandRows.push_back(row);
}

void TfmQSYRequest::ClearBandRows() {
  for (QWidget* row : BandRows) delete row;
  BandRows.clear();
}

std::string TfmQSYRequest::BandRowLabel(int index) const {
  if (index < 0 || index >= BandRowCount()) return std::string();
  const auto* button = BandRows[index]->findChild<QPushButton*>();
  return button != nullptr ? FromQString(button->text()) : std::string();
}

int TfmQSYRequest::ScrollBoxHeightFor(int rows) const {
  const int n = std::clamp(rows, 0, kVisibleRows);
  return n == 0 ? 0 : pnsbQsyBands->height() * n + (n - 1);
}
