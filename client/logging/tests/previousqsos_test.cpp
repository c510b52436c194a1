// The earlier QSOs with a station or a QTH, through the indexes that grow with the log list: a QSO
// logged after a lookup, and a QSO revised to another call or QTH.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/logging/PreviousQsos.h"

using namespace tovra::logging;

namespace {

TLogItem Qso(int id, const std::string& call, const std::string& qth) {
    TLogItem item;
    TLogList::ParseQsoLine("QSO:" + std::to_string(id) + "A Left 14025 CW 2026-05-02 1504 W1AW 599 ALB " + call +
                               " 599 " + qth,
                           item);
    return item;
}

std::vector<std::string> Calls(const std::vector<TPreviousQso>& rows) {
    std::vector<std::string> calls;
    for (const TPreviousQso& row : rows) calls.push_back(row.RcvdCall + " " + row.RcvdQth);
    return calls;
}

TEST(PreviousQsos, ARevisedQsoIsFoundUnderItsNewCallAndQthOnly) {
    TLogList list;
    list.SetCaptions({"ID", "Radio", "KHz", "Mode", "Date", "UTC", "SentCall", "SentRST", "SentQTH", "RcvdCall",
                      "RcvdRST", "RcvdQTH"});
    list.Items = {Qso(1, "K3AAA", "KEN"), Qso(2, "K3BBB", "NCC"), Qso(3, "K3AAA", "SUS")};
    TPreviousQsos previous;
    EXPECT_EQ(Calls(previous.Find(list, "k3aaa")), (std::vector<std::string>{"K3AAA SUS", "K3AAA KEN"}));

    // Logged after the first lookup, found at the next.
    list.Items.push_back(Qso(4, "K3BBB", "KEN"));
    EXPECT_EQ(Calls(previous.Find(list, "K3BBB")), (std::vector<std::string>{"K3BBB KEN", "K3BBB NCC"}));

    // The first QSO revised to the second station in another county: it is among that station's QSOs
    // in the log's order, and no longer among the first station's or its old county's.
    list.Items[0].SubItems.Set(list.Roles.RcvdCall, "K3BBB");
    list.Items[0].SubItems.Set(list.Roles.RcvdExchange, "SUS");
    previous.Revised(list, 0);
    EXPECT_EQ(Calls(previous.Find(list, "K3AAA")), (std::vector<std::string>{"K3AAA SUS"}));
    EXPECT_EQ(Calls(previous.Find(list, "K3BBB")), (std::vector<std::string>{"K3BBB KEN", "K3BBB NCC", "K3BBB SUS"}));
    EXPECT_EQ(Calls(previous.FindByQth(list, "SUS")), (std::vector<std::string>{"K3BBB SUS", "K3AAA SUS"}));
    EXPECT_EQ(Calls(previous.FindByQth(list, "KEN")), (std::vector<std::string>{"K3BBB KEN"}));

    // Revised back: found once, not twice.
    list.Items[0].SubItems.Set(list.Roles.RcvdCall, "K3AAA");
    previous.Revised(list, 0);
    previous.Revised(list, 0);
    EXPECT_EQ(Calls(previous.Find(list, "K3AAA")), (std::vector<std::string>{"K3AAA SUS", "K3AAA SUS"}));
}

}  // namespace
