// The full K3 panel's strips: the message buttons at the right, the one-line log grid and the CW
// keyboard below the front panel. The status timer decides which of them show.
#include <QHeaderView>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "devices/brantor/Brantorutil.h"
#include "devices/brantor/Elecraftradio.h"
#include "platform/sys/Event.h"
#include "devices/brantor/panels/MoreK3.h"
#include "devices/brantor/panels/MoreK3Widgets.h"
#include "platform/ui/Look.h"

namespace brantor {

void TfmMoreK3::BuildStrips() {
    pnMsg = new QWidget(this);
    pnMsg->setObjectName("pnMsg");
    pnMsg->setGeometry(801, 0, 99, 299);
    SetLook(pnMsg, "#pnMsg { background: #303034; }");
    pnMsg->setAttribute(Qt::WA_StyledBackground, true);
    static const char* buttons[][3] = {{"bbCQ", "CQ", "0"},     {"bbMsg1", "Msg 1", "1"}, {"bbMsg2", "Msg 2", "2"},
                                       {"bbMsg3", "Msg 3", "3"}, {"bbMsg4", "Msg 4", "4"}, {"bbTU73", "TU 73", "5"},
                                       {"bbLog", "Log", "-"}};
    int y = 8;
    for (const auto& b : buttons) {
        for (const char* colour : {"_Green", "_Red"}) {
            auto* button = new QPushButton(b[1], pnMsg);
            button->setObjectName(QString(b[0]) + colour);
            button->setGeometry(8, y, 83, 32);
            const bool green = colour[1] == 'G';
            SetLook(button, green ? "background: #1c7c1c; color: white;" : "background: #b01c1c; color: white;");
            button->setVisible(green);
            button->setFocusPolicy(Qt::NoFocus);
            connect(button, &QPushButton::clicked, this, [this, button] { MessageButtonClicked(button->objectName()); });
        }
        y += 40;
    }
    pnMsg->hide();

    pnLog = new QWidget(this);
    pnLog->setObjectName("pnLog");
    pnLog->setGeometry(0, 299, 901, 51);
    sgLog = new QTableWidget(2, k3panel::LogColumns, pnLog);
    sgLog->setObjectName("sgLog");
    sgLog->setGeometry(2, 2, 897, 47);
    sgLog->horizontalHeader()->hide();
    sgLog->verticalHeader()->hide();
    sgLog->verticalHeader()->setDefaultSectionSize(21);
    sgLog->horizontalHeader()->setDefaultSectionSize(74);
    static const char* titles[k3panel::LogColumns] = {"DATE",     "FREQ",  "MODE",  "POWER",   "UTC-ON", "STN.WRKD",
                                                      "S.RST",    "R.RST", "UTC-OFF", "QTH",   "NAME",   "ORGS"};
    for (int c = 0; c < k3panel::LogColumns; ++c) {
        sgLog->setItem(0, c, new QTableWidgetItem(titles[c]));
        sgLog->item(0, c)->setFlags(Qt::ItemIsEnabled);
        sgLog->setItem(1, c, new QTableWidgetItem(""));
    }
    static constexpr int widths[k3panel::LogColumns] = {78, 64, 64, 64, 64, 64, 64, 64, 64, 76, 106, 112};
    for (int c = 0; c < k3panel::LogColumns; ++c) sgLog->setColumnWidth(c, widths[c]);
    QFont bold = sgLog->font();
    bold.setBold(true);
    sgLog->setFont(bold);
    sgLog->verticalHeader()->setDefaultSectionSize(17);
    // Titles and the radio's FREQ, MODE and POWER cells in the grid's fixed colour, the rest black on white.
    for (int c = 0; c < k3panel::LogColumns; ++c)
        for (int r = 0; r < 2; ++r) {
            QTableWidgetItem* item = sgLog->item(r, c);
            const bool fixed = r == 0 || (c >= 1 && c <= 3);
            item->setBackground(fixed ? QColor(192, 192, 192) : QColor(Qt::white));
            item->setForeground(Qt::black);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignTop);
        }
    connect(sgLog, &QTableWidget::currentCellChanged, this, [this](int row, int column) { LogCellSelected(row, column); });
    connect(sgLog, &QTableWidget::cellChanged, this, [this](int row, int column) { LogCellEdited(row, column); });
    pnLog->hide();

    pnKeyboard = new QWidget(this);
    pnKeyboard->setObjectName("pnKeyboard");
    pnKeyboard->setGeometry(0, 350, 897, 49);
    ebKeyboard = new QLineEdit(pnKeyboard);
    ebKeyboard->setObjectName("ebKeyboard");
    ebKeyboard->setGeometry(4, 4, 560, 20);
    ebKeyboard->setReadOnly(true);
    ebKeyboard->setFocusPolicy(Qt::ClickFocus);
    connect(ebKeyboard, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.isEmpty()) {
            radio_.KeyboardRing.Reset();
            return;
        }
        if (text.size() <= SentTextLimit) return;
        ebKeyboard->setText(QString::fromStdString(k3panel::TrimSentText(text.toStdString(), SentTextLimit)));
        ebKeyboard->end(false);
    });
    ebTypeAhead = new QLineEdit(pnKeyboard);
    ebTypeAhead->setObjectName("ebTypeAhead");
    ebTypeAhead->setGeometry(4, 26, 300, 20);
    ebTypeAhead->setFocusPolicy(Qt::ClickFocus);
    connect(ebTypeAhead, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!TypeAheadSending && text.size() > 10) TypeAheadSending = true;
    });
    ebTypeAheadEdit = new QLineEdit(pnKeyboard);
    ebTypeAheadEdit->setObjectName("ebTypeAheadEdit");
    ebTypeAheadEdit->setGeometry(4, 26, 300, 20);
    SetLook(ebTypeAheadEdit, "background: yellow;");
    ebTypeAheadEdit->hide();
    bnClear = new QPushButton("CLR", pnKeyboard);
    bnClear->setObjectName("bnClear");
    bnClear->setGeometry(840, 4, 52, 40);
    bnClear->setFocusPolicy(Qt::NoFocus);
    connect(bnClear, &QPushButton::clicked, this, [this] {
        ebKeyboard->clear();
        ebTypeAhead->clear();
        radio_.KeyboardRing.Reset();
        ebTypeAhead->setFocus();
    });
    pnKeyboard->hide();
}


// ---- message buttons ----

void TfmMoreK3::MessageButtonClicked(const QString& name) {
    auto twin = [this](const QString& base, bool red) {
        if (auto* green = pnMsg->findChild<QWidget*>(base + "_Green")) green->setVisible(!red);
        if (auto* redButton = pnMsg->findChild<QWidget*>(base + "_Red")) redButton->setVisible(red);
    };
    if (name == "bbCQ_Green") return radio_.StartMessage(0);
    for (int n = 1; n <= 4; ++n) {
        const QString base = QString("bbMsg%1").arg(n);
        if (name == base + "_Green") {
            radio_.StartMessage(n);
            return twin(base, true);
        }
        if (name == base + "_Red") return radio_.StartMessage(n);
    }
    if (name == "bbTU73_Green" || name == "bbTU73_Red") return radio_.StartMessage(5);
    if (name != "bbLog_Green" || radio_.LogRequestEvent < 0) return;
    if (sgLog->isEnabled()) LogQsoFromGrid();
    else SignalEventFd(radio_.LogRequestEvent);
    for (const char* base : {"bbMsg1", "bbMsg2", "bbMsg3", "bbMsg4", "bbTU73"}) twin(base, false);
}

// ---- CW keyboard ----

bool TfmMoreK3::TypeAheadKeyPress(QKeyEvent* key) {
    const QString text = key->text();
    if (key->key() == Qt::Key_Escape) {
        TypeAheadSending = false;
        TypeAheadEditing = true;
        ebTypeAheadEdit->setText(ebTypeAhead->text().left(30));
        return true;
    }
    if (key->key() == Qt::Key_Backspace) {
        TypeAheadSending = false;
        TypeAheadEditing = true;
        return true;
    }
    if (text == "#") {
        TypeAheadSending = true;
        TypeAheadEditing = false;
        return true;
    }
    if (text == "%") return false;
    if (text.isEmpty() || !text[0].isPrint()) return false;
    if (!TypeAheadEditing) ebTypeAhead->setText(ebTypeAhead->text() + text.toUpper());
    return true;
}

bool TfmMoreK3::TypeAheadKeyRelease(QKeyEvent* key) {
    if (key->modifiers() & Qt::ControlModifier) {
        if (key->key() == Qt::Key_W) ebKeyboard->clear();
        return false;
    }
    switch (key->key()) {
    case Qt::Key_Left:
        TypeAheadSending = false;
        radio_.KeyboardSendingOn = false;
        return true;
    case Qt::Key_End:
        TypeAheadSending = true;
        radio_.KeyboardSendingOn = true;
        return true;
    case Qt::Key_Escape:
        TypeAheadSending = false;
        TypeAheadEditing = true;
        ebTypeAhead->hide();
        ebTypeAheadEdit->setText(ebTypeAhead->text().left(30));
        ebTypeAheadEdit->show();
        ebTypeAheadEdit->setFocus();
        return true;
    default: return false;
    }
}

bool TfmMoreK3::TypeAheadEditKeyRelease(QKeyEvent* key) {
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    ebTypeAhead->setText(ebTypeAheadEdit->text().left(30));
    TypeAheadSending = true;
    TypeAheadEditing = false;
    SetLook(ebTypeAheadEdit, "background: yellow;");
    ebTypeAheadEdit->hide();
    ebTypeAheadEdit->clear();
    ebTypeAhead->show();
    ebTypeAhead->setFocus();
    return true;
}

bool TfmMoreK3::SentTextKeyRelease(QKeyEvent* key) {
    if (key->modifiers() & Qt::ControlModifier) {
        if (key->key() == Qt::Key_W) ebKeyboard->clear();
        return false;
    }
    if (key->key() == Qt::Key_Left || key->key() == Qt::Key_End) {
        radio_.KeyboardSendingOn = key->key() == Qt::Key_End;
        return true;
    }
    return false;
}

void TfmMoreK3::TypeAheadTimer() {
    if (!TypeAheadSending || radio_.TransmitBufferCount.load() >= 3) return;
    const QString waiting = ebTypeAhead->text();
    if (waiting.isEmpty()) {
        TypeAheadSending = false;
        return;
    }
    const char next = waiting[0].toLatin1();
    radio_.SendCwCharacter(next ? next : ' ');
    ebKeyboard->setText(ebKeyboard->text() + waiting[0]);
    ebTypeAhead->setText(waiting.mid(1));
}

// ---- log grid ----

namespace {

std::string Cell(QTableWidget* grid, int column) {
    const QTableWidgetItem* item = grid->item(1, column);
    return item ? item->text().toStdString() : std::string();
}

void SetCell(QTableWidget* grid, int column, const std::string& text) {
    if (QTableWidgetItem* item = grid->item(1, column)) item->setText(QString::fromStdString(text));
}

}  // namespace

void TfmMoreK3::LogCellSelected(int row, int column) {
    if (row != 1) return;
    const TDateTime utc = UtcNow();
    if (column == 4) {
        SetCell(sgLog, 0, FormatDateTime("yyyy-mm-dd", utc));
        SetCell(sgLog, 4, FormatDateTime("hhnn", utc));
    } else if (column == 8) {
        SetCell(sgLog, 8, FormatDateTime("hhnn", utc));
    }
}

void TfmMoreK3::LogCellEdited(int row, int column) {
    if (row != 1 || column != 5) return;
    const std::string call = Cell(sgLog, 5);
    if (call.size() < 3 || !k3panel::LooksLikeCall(call)) return;
    const std::string found = radio_.OperatorText(call, 100);
    const size_t comma = found.find(',');
    const std::string name = found.substr(0, comma);
    const std::string orgs = comma == std::string::npos ? "N/A" : found.substr(comma + 1);
    QSignalBlocker quiet(sgLog);
    SetCell(sgLog, 10, name == "N/A" ? "" : name);
    SetCell(sgLog, 11, orgs == "N/A" ? "" : orgs);
}

void TfmMoreK3::LogQsoFromGrid() {
    std::array<std::string, k3panel::LogColumns> row;
    for (int c = 0; c < k3panel::LogColumns; ++c) row[c] = Cell(sgLog, c);
    const auto line = k3panel::LogLineFromGrid(row, UtcNow());
    if (!line) return;
    radio_.AppendDefaultLog(*line);
    radio_.AppendLog(*line);
    ClearLogRow();
}

void TfmMoreK3::ClearLogRow() {
    QSignalBlocker quiet(sgLog);
    SetCell(sgLog, 0, "");
    for (int c = 4; c < k3panel::LogColumns; ++c) SetCell(sgLog, c, "");
    if (sgLog->isVisible() && Panel1->isVisible()) {
        sgLog->setCurrentCell(1, 5);
        LogCellSelected(1, 5);
        sgLog->setFocus();
    }
}

}  // namespace brantor
