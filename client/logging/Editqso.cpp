// TfmEditQso: the dialog that revises one logged QSO.
#include "client/logging/Editqso.h"

#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "client/core/Coretext.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtText.h"

namespace {
constexpr int kRememberedColumns = 10;
constexpr int kParsedLength = 20;

// The revised entry takes the focus as the entry line does: the caret at the end, nothing selected,
// so that the first key typed adds to the QSO's text. (A dialog shown again hands its remembered
// focus widget a tab focus, which would select the whole text.)
class TRevisedEntry : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

 protected:
  void focusInEvent(QFocusEvent* event) override {
    QLineEdit::focusInEvent(event);
    if (event->reason() != Qt::MouseFocusReason) {
      deselect();
      end(false);
    }
  }
};
}  // namespace

TfmEditQso::TfmEditQso(QWidget* owner) : TForm(owner) {
  setObjectName("fmEditQso");
  setWindowTitle("Revising a Log Entry");
  auto* form = new QVBoxLayout(this);
  form->addWidget(new QLabel("Original Log Entry", this));
  ebEntry = NewNamed<QLineEdit>(this, "ebEntry");
  ebEntry->setReadOnly(true);
  form->addWidget(ebEntry);
  form->addWidget(new QLabel("Check", this));
  sgEditCheck = NewNamed<QTableWidget>(this, "sgEditCheck");
  sgEditCheck->setRowCount(3);
  sgEditCheck->setColumnCount(1);
  sgEditCheck->horizontalHeader()->hide();
  sgEditCheck->verticalHeader()->hide();
  sgEditCheck->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // All three rows whole, with room for the scroll bar that a long exchange brings.
  sgEditCheck->setFixedHeight(3 * sgEditCheck->verticalHeader()->defaultSectionSize() + 2 * sgEditCheck->frameWidth() +
                              sgEditCheck->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, sgEditCheck));
  const char* rows[] = {"Version", "Original", "Revised"};
  for (int r = 0; r < 3; ++r) sgEditCheck->setItem(r, 0, new QTableWidgetItem(rows[r]));
  form->addWidget(sgEditCheck);
  form->addWidget(new QLabel("Revised QSO Entry", this));
  ebRevQso = NewNamed<TRevisedEntry>(this, "ebRevQso");
  QFont large = ebRevQso->font();
  large.setBold(true);
  large.setPointSize(large.pointSize() + 4);
  ebRevQso->setFont(large);
  form->addWidget(ebRevQso);
  lblNote = NewNamed<QLabel>(this, "lblNote", "Note: Append R to the end of a signal report to enter it (e.g. 579R)");
  form->addWidget(lblNote);
  auto* edit = NewNamed<QGroupBox>(this, "gbEditBandMode", "  Edit Band/Mode  ");
  auto* editRow = new QHBoxLayout(edit);
  cbNewBand = NewNamed<QComboBox>(edit, "cbNewBand");
  cbNewModes = NewNamed<QComboBox>(edit, "cbNewModes");
  editRow->addWidget(new QLabel("New Band", edit));
  editRow->addWidget(cbNewBand);
  editRow->addWidget(new QLabel("New Mode", edit));
  editRow->addWidget(cbNewModes);
  form->addWidget(edit);
  auto* buttons = new QHBoxLayout;
  bnSave = NewNamed<QPushButton>(this, "bnSave", "Save");
  bnCancel = NewNamed<QPushButton>(this, "bnCancel", "Cancel");
  buttons->addStretch();
  buttons->addWidget(bnSave);
  buttons->addWidget(bnCancel);
  form->addLayout(buttons);
  bnSave->setAutoDefault(false);
  bnCancel->setAutoDefault(false);
  connect(ebRevQso, &QLineEdit::textChanged, this, [this] { ebRevQsoChange(); });
  connect(ebRevQso, &QLineEdit::returnPressed, this, [this] { bnSaveClick(); });
  connect(bnSave, &QPushButton::clicked, this, [this] { bnSaveClick(); });
  connect(bnCancel, &QPushButton::clicked, this, [this] { CloseWithResult(mrCancel); });
  resize(560, 300);
}

void TfmEditQso::SetExchangeColumns(const std::vector<std::string>& captions, const std::vector<std::string>& values,
                                    const std::string& entry) {
  const int columns = static_cast<int>(captions.size());
  sgEditCheck->setColumnCount(columns + 1);
  logged_.assign(columns, "");
  loggedParsed_.assign(columns, "");
  const std::string upper = UpperCase(entry);
  for (int c = 0; c < columns; ++c) {
    if (c < static_cast<int>(values.size())) logged_[c] = values[c];
    if (ParseColumn) loggedParsed_[c] = CutText(ParseColumn(c, upper), kParsedLength);
    sgEditCheck->setItem(0, c + 1, new QTableWidgetItem(ToQString(captions[c])));
    sgEditCheck->setItem(1, c + 1, new QTableWidgetItem(ToQString(logged_[c])));
    sgEditCheck->setItem(2, c + 1, new QTableWidgetItem(ToQString(logged_[c])));
  }
  const QSignalBlocker quiet(ebRevQso);
  ebRevQso->setText(ToQString(entry));
}

std::vector<std::string> TfmEditQso::RevisedValues() const {
  std::vector<std::string> values;
  for (int c = 1; c < sgEditCheck->columnCount(); ++c) {
    const QTableWidgetItem* item = sgEditCheck->item(2, c);
    values.push_back(item != nullptr ? Trim(FromQString(item->text())) : std::string());
  }
  return values;
}

std::vector<std::string> TfmEditQso::Captions() const {
  std::vector<std::string> captions;
  for (int c = 1; c < sgEditCheck->columnCount(); ++c) {
    const QTableWidgetItem* item = sgEditCheck->item(0, c);
    captions.push_back(item != nullptr ? FromQString(item->text()) : std::string());
  }
  return captions;
}

void TfmEditQso::FormActivate() {
  accepted = false;
  const int columns = sgEditCheck->columnCount();
  bool remembered = false;
  for (int w : columnWidths_) remembered = remembered || w > 0;
  for (int c = 0; c < columns; ++c) {
    const int width = remembered && c < static_cast<int>(columnWidths_.size()) && columnWidths_[c] > 0
                          ? columnWidths_[c]
                          : sgEditCheck->viewport()->width() / std::max(1, columns);
    sgEditCheck->setColumnWidth(c, width);
  }
  bool hasRst = false;
  // The log's own captions name the report "RcvdRST".
  for (const std::string& caption : Captions()) hasRst = hasRst || UpperCase(caption).find("RST") != std::string::npos;
  lblNote->setVisible(hasRst);
  ebRevQsoChange();
  ebRevQso->setFocus();
  ebRevQso->setCursorPosition(static_cast<int>(ebRevQso->text().size()));
}

void TfmEditQso::ebRevQsoChange() {
  if (!ParseColumn) return;
  const std::string text = UpperCase(FromQString(ebRevQso->text()));
  for (int c = 1; c < sgEditCheck->columnCount(); ++c) {
    QTableWidgetItem* item = sgEditCheck->item(2, c);
    if (item == nullptr) sgEditCheck->setItem(2, c, item = new QTableWidgetItem);
    const std::string parsed = CutText(ParseColumn(c - 1, text), kParsedLength);
    // A column whose reading the edit left as it was keeps its logged value (a phone QSO's report
    // of 59 stays 59 whatever the contest makes of an entry without a report).
    const size_t k = static_cast<size_t>(c - 1);
    const bool unchanged = k < logged_.size() && parsed == loggedParsed_[k];
    item->setText(ToQString(unchanged ? logged_[k] : parsed));
  }
}

void TfmEditQso::bnSaveClick() {
  accepted = true;
  CloseWithResult(mrOk);
}

void TfmEditQso::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    bnSaveClick();
    return;
  }
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12) {
    const std::string name = "F" + std::to_string(key - Qt::Key_F1 + 1);
    if (SendKeyMessage) SendKeyMessage(name);
    else if (key != Qt::Key_F7) ShowMessage("Function pFindAndSendMsg not available");
    return;
  }
  TForm::keyPressEvent(event);
}

void TfmEditQso::hideEvent(QHideEvent* event) {
  columnWidths_.clear();
  for (int c = 0; c < std::min(kRememberedColumns, sgEditCheck->columnCount()); ++c)
    columnWidths_.push_back(sgEditCheck->columnWidth(c));
  TForm::hideEvent(event);
}
