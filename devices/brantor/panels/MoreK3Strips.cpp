// The full K3 panel's strips: the message buttons at the right, the one-line log grid and the CW
// keyboard below the front panel. The status timer decides which of them show.
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "devices/brantor/Elecraftradio.h"
#include "devices/brantor/panels/MoreK3.h"
#include "devices/brantor/panels/MoreK3Widgets.h"

namespace brantor {

void TfmMoreK3::BuildStrips() {
    pnMsg = new QWidget(this);
    pnMsg->setObjectName("pnMsg");
    pnMsg->setGeometry(801, 0, 99, 299);
    pnMsg->setStyleSheet("#pnMsg { background: #303034; }");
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
            button->setStyleSheet(green ? "background: #1c7c1c; color: white;" : "background: #b01c1c; color: white;");
            button->setVisible(green);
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
    pnLog->hide();

    pnKeyboard = new QWidget(this);
    pnKeyboard->setObjectName("pnKeyboard");
    pnKeyboard->setGeometry(0, 350, 897, 49);
    ebKeyboard = new QLineEdit(pnKeyboard);
    ebKeyboard->setObjectName("ebKeyboard");
    ebKeyboard->setGeometry(4, 4, 560, 20);
    ebTypeAhead = new QLineEdit(pnKeyboard);
    ebTypeAhead->setObjectName("ebTypeAhead");
    ebTypeAhead->setGeometry(4, 26, 300, 20);
    ebTypeAheadEdit = new QLineEdit(pnKeyboard);
    ebTypeAheadEdit->setObjectName("ebTypeAheadEdit");
    ebTypeAheadEdit->setGeometry(4, 26, 300, 20);
    ebTypeAheadEdit->hide();
    bnClear = new QPushButton("CLR", pnKeyboard);
    bnClear->setObjectName("bnClear");
    bnClear->setGeometry(840, 4, 52, 40);
    pnKeyboard->hide();
}

void TfmMoreK3::TypeAheadTimer() {}

}  // namespace brantor
