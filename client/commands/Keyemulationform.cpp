// TfmKeyEmulation: the NA key selection dialog, at the places and sizes of its design.
#include "client/commands/Keyemulationform.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "client/commands/Keyemulation.h"
#include "client/core/Appunit.h"
#include "client/core/Coretext.h"
#include "platform/core/TStringList.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtText.h"

namespace {

// A fixed line's item shows its tick greyed: selectable (Enter still inverts it) but never ticked by
// the mouse or the space bar.
constexpr Qt::ItemFlags kFixedItemFlags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
// The checkable flag is more than the mouse's permission to tick: IsItemEnabled uses it to tell a
// choice line from a fixed one.
constexpr Qt::ItemFlags kChoiceItemFlags = kFixedItemFlags | Qt::ItemIsUserCheckable;

void Place(QWidget* control, int left, int top, int width, int height) { control->setGeometry(left, top, width, height); }

}  // namespace

TfmKeyEmulation::TfmKeyEmulation(QWidget* owner) : TForm(owner) {
  setObjectName("fmKeyEmulation");
  setFixedSize(449, 313);
  // The places below are those of an 8-point font.
  QFont small = font();
  // Set before the label is made, since adjustSize measures the text with the font in force at
  // that moment.
  small.setPointSize(8);
  setFont(small);
  Label1 = NewNamed<QLabel>(this, "Label1", "Check the keys you wish to emulate");
  Label1->move(40, 24);
  Label1->adjustSize();
  bnCheckAll = NewNamed<QPushButton>(this, "bnCheckAll", "Check All");
  Place(bnCheckAll, 224, 21, 75, 19);
  bnUncheckAll = NewNamed<QPushButton>(this, "bnUncheckAll", "Uncheck All");
  Place(bnUncheckAll, 304, 21, 75, 19);
  cklKeyEmulation = NewNamed<QListWidget>(this, "cklKeyEmulation");
  cklKeyEmulation->setSelectionMode(QAbstractItemView::ExtendedSelection);
  Place(cklKeyEmulation, 32, 40, 369, 217);
  // The list would otherwise receive Enter itself while it has the focus; eventFilter takes the
  // key first.
  cklKeyEmulation->installEventFilter(this);
  bnDisable = NewNamed<QPushButton>(this, "bnDisable", "Disable Emulator");
  Place(bnDisable, 75, 280, 99, 19);
  bnEnable = NewNamed<QPushButton>(this, "bnEnable", "Enable Emulator");
  Place(bnEnable, 187, 280, 99, 19);
  bnCancel = NewNamed<QPushButton>(this, "bnCancel", "Cancel");
  Place(bnCancel, 299, 280, 75, 19);
  // Enter belongs to the list's toggling, never to a default button.
  for (QPushButton* button : {bnCheckAll, bnUncheckAll, bnDisable, bnEnable, bnCancel}) button->setAutoDefault(false);
  connect(bnCheckAll, &QPushButton::clicked, this, [this] { bnCheckAllClick(); });
  connect(bnUncheckAll, &QPushButton::clicked, this, [this] { bnUncheckAllClick(); });
  connect(bnDisable, &QPushButton::clicked, this, [this] { bnDisableClick(); });
  connect(bnEnable, &QPushButton::clicked, this, [this] { bnEnableClick(); });
  connect(bnCancel, &QPushButton::clicked, this, [this] { bnCancelClick(); });
}

void TfmKeyEmulation::SetLines(const std::vector<std::string>& lines) {
  setWindowTitle("Selecting NA Key Emulations");
  cklKeyEmulation->clear();
  for (const std::string& line : lines) {
    // Building the item with the list as its parent appends it and hands over ownership. Item i
    // therefore shows lines[i], which LoadNAKeyList relies on.
    auto* item = new QListWidgetItem(ToQString(line), cklKeyEmulation);
    const bool selectable = TKeyEmulatorNA::IsSelectableNALine(line);
    item->setFlags(selectable ? kChoiceItemFlags : kFixedItemFlags);
    if (!selectable) item->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
    item->setCheckState(selectable ? Qt::Unchecked : Qt::Checked);
  }
}

int TfmKeyEmulation::ItemCount() const { return cklKeyEmulation->count(); }

std::string TfmKeyEmulation::ItemText(int index) const { return FromQString(cklKeyEmulation->item(index)->text()); }

// Like the other item accessors, this needs an index from 0 to ItemCount() - 1, because the item
// pointer is used untested.
bool TfmKeyEmulation::IsChecked(int index) const { return cklKeyEmulation->item(index)->checkState() == Qt::Checked; }

void TfmKeyEmulation::SetChecked(int index, bool on) {
  cklKeyEmulation->item(index)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

bool TfmKeyEmulation::IsItemEnabled(int index) const {
  // Tests the checkable flag because a fixed item also carries Qt::ItemIsEnabled, so that flag
  // would answer true for both kinds.
  return cklKeyEmulation->item(index)->flags().testFlag(Qt::ItemIsUserCheckable);
}

bool TfmKeyEmulation::LoadNAKeyList(const TKeyEmulatorNA& emulator) {
  std::vector<std::string> lines;
  // Read into a local vector before the list is touched, so a failed read leaves the old items and
  // ticks in place.
  if (!ReadNAKeyEmulationFile(lines)) return false;
  SetLines(lines);
  for (int i = 0; i < ItemCount(); ++i)
    if (IsItemEnabled(i)) SetChecked(i, emulator.GetKeyByNAName(lines[static_cast<size_t>(i)]));
  return true;
}

void TfmKeyEmulation::ApplyNAKeyList(TKeyEmulatorNA& emulator) const {
  // Fixed lines are passed along too, but no NA key name begins with their first characters, so
  // their ticks reach no switch. If two lines name the same key, the later one decides.
  for (int i = 0; i < ItemCount(); ++i) emulator.SetKeyByNAName(IsChecked(i), ItemText(i));
}

void TfmKeyEmulation::FormActivate() {
  Applied = false;
  EnableChosen = false;
  // Fixed lines get their ticks back here, because Disable Emulator or Enter may have removed them
  // in an earlier showing.
  for (int i = 0; i < ItemCount(); ++i)
    if (!IsItemEnabled(i)) SetChecked(i, true);
}

void TfmKeyEmulation::bnEnableClick() {
  // Both flags are set before closing, since pnKeyEmulationClick reads them, not the modal result,
  // once ShowModal returns.
  Applied = true;
  EnableChosen = true;
  CloseWithResult(mrOk);
}

void TfmKeyEmulation::bnDisableClick() {
  EnableChosen = false;
  Applied = true;
  // Clears the fixed lines as well. The caller then applies the list, so every key that a line
  // names is switched off along with the emulation.
  for (int i = 0; i < ItemCount(); ++i) SetChecked(i, false);
  CloseWithResult(mrOk);
}

void TfmKeyEmulation::bnCancelClick() {
  Applied = false;
  CloseWithResult(mrCancel);
}

void TfmKeyEmulation::bnCheckAllClick() {
  for (int i = 0; i < ItemCount(); ++i)
    if (IsItemEnabled(i)) SetChecked(i, true);
}

void TfmKeyEmulation::bnUncheckAllClick() {
  for (int i = 0; i < ItemCount(); ++i)
    if (IsItemEnabled(i)) SetChecked(i, false);
}

void TfmKeyEmulation::ToggleSelectedItems() {
  // Each item is inverted on its own: with one ticked and one unticked item selected, the two swap
  // rather than becoming alike. Fixed lines are not left out.
  for (QListWidgetItem* item : cklKeyEmulation->selectedItems())
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void TfmKeyEmulation::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    ToggleSelectedItems();
    // Accepted and not handed to TForm, so Enter toggles the selection and does nothing else in
    // the form.
    event->accept();
    return;
  }
  TForm::keyPressEvent(event);
}

bool TfmKeyEmulation::eventFilter(QObject* watched, QEvent* event) {
  // The form sees Enter before the list does.
  if (watched == cklKeyEmulation && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      ToggleSelectedItems();
      // True keeps the key from the list and so from travelling on to keyPressEvent, where a
      // second toggle would undo the first.
      return true;
    }
  }
  return TForm::eventFilter(watched, event);
}

bool ReadNAKeyEmulationFile(std::vector<std::string>& lines) {
  // Cleared first, so a caller finds an empty vector after a failure, not old lines.
  lines.clear();
  const std::string path = TovraClientApp != nullptr ? TovraClientApp->Files().KeyEmulationFile : std::string();
  TStringList text;
  if (path.empty() || !text.LoadFromFile(ExistingPath(path))) {
    // Without a configured path there is no file to name, so the message shows
    // NA_KEY_EMULATION_FILE instead.
    ShowMessage("Cannot open file " + (path.empty() ? std::string("NA_KEY_EMULATION_FILE") : path));
    return false;
  }
  lines.assign(text.begin(), text.end());
  return true;
}
