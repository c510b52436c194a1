// The emulator through the serial frame, as a driver meets it: answers, state changes, unasked
// reports, and the log of commands tests look at.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "serialframe/Siothrd.h"
#include "serialframe/tests/PtyTestSupport.h"
#include "tools/radioemu/Radioemu.h"
#include "platform/core/tests/HangBound.h"

namespace {

using radioemu::TProtocol;
using radioemu::TRadioEmulator;

// A driver's view of the line: a reader on the emulator's device and what it handed over.
class TLink {
public:
    // Maps COM8 to the emulator's device before the reader is started on that name. The callback
    // only appends under the lock and wakes a waiting Take.
    TLink(TRadioEmulator& radio, TSerialDeliverable variant) {
        ports_.Map(8, radio.DevicePath());
        reader_ = std::make_unique<TSIOThread>("COM8", [this](unsigned char* bytes, int count) {
            std::lock_guard<std::mutex> g(lock_);
            got_.append(reinterpret_cast<char*>(bytes), static_cast<size_t>(count));
            changed_.notify_all();
        }, SerialVariantOf(variant));
        started_ = reader_->Start();
    }
    // The reader must stop first: members are destroyed in reverse order, so the buffer, condition
    // and lock would be gone before reader_, while its callback could still use them.
    ~TLink() { reader_->Stop(); }
    bool Started() const { return started_; }
    // Sends bytes and answers the first n bytes that came back (fewer after 3 seconds).
    std::string Ask(const std::string& bytes, size_t n) {
        {
            // Drops what earlier exchanges left over, so the answer starts with bytes that arrive
            // from here on. With n = 0, Ask only sends and returns at once.
            std::lock_guard<std::mutex> g(lock_);
            got_.clear();
        }
        if (!bytes.empty()) reader_->Write(bytes.data(), static_cast<int>(bytes.size()));
        return Take(n);
    }
    // Removes just the bytes it returns, so anything beyond n stays for the next Take. After a
    // timeout it returns what has come, possibly nothing, and the caller's comparison fails.
    std::string Take(size_t n) {
        std::unique_lock<std::mutex> g(lock_);
        changed_.wait_for(g, std::chrono::seconds(3), [&] { return got_.size() >= n; });
        std::string answer = got_.substr(0, n);
        got_.erase(0, answer.size());
        return answer;
    }

private:
    TComPortMap ports_;
    std::unique_ptr<TSIOThread> reader_;
    bool started_ = false;
    std::mutex lock_;
    std::condition_variable changed_;
    std::string got_;
};

// Builds the string byte by byte so that zero bytes are kept; a string made from a plain literal
// would end at the first one.
std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s += static_cast<char>(v);
    return s;
}

TEST(RadioEmulatorTest, KenwoodAnswersQueriesKeepsSetValuesAndReportsTheDial) {
    TRadioEmulator radio(TProtocol::Kenwood, "TS-480");
    ASSERT_TRUE(radio.Ok());
    TLink link(radio, TSerialDeliverable::Ambry);
    ASSERT_TRUE(link.Started());
    EXPECT_EQ(link.Ask("FA;", 14), "FA00014030000;");
    // Setting a value brings no reply, so the 14 bytes are the answer to the query alone.
    EXPECT_EQ(link.Ask("FA00007025000;FA;", 14), "FA00007025000;");
    EXPECT_EQ(link.Ask("MD3;MD;ID;", 10), "MD3;ID020;");
    const std::string info = link.Ask("RT1;IF;", 38);
    ASSERT_EQ(info.size(), 38u);
    EXPECT_EQ(info.substr(2, 11), "00007025000");
    // Position 23 shows the RT1 sent just before, and position 29 the mode 3 set by MD3 above.
    EXPECT_EQ(info[23], '1');
    EXPECT_EQ(info[29], '3');
    EXPECT_EQ(info[30], '0');
    EXPECT_EQ(link.Ask("ZZ;", 2), "?;");

    link.Ask("AI2;", 0);
    // Ask with 0 does not wait for the radio, so the dial may turn only once AI2 has arrived. The
    // report is then fetched with Take, since Ask would clear it.
    ASSERT_TRUE(radio.WaitForCommand("AI2;", kHangBoundMs));
    radio.TurnDial(21025000);
    EXPECT_EQ(link.Take(38).substr(0, 13), "IF00021025000");
    EXPECT_EQ(radio.Commands().front(), "FA;");  // the port's wake-up return is no command
}

// Settled means done: once the radio says so, every reply to what was sent before is on the line
// and counted, also when it goes out a few bytes at a time.
TEST(RadioEmulatorTest, SettlesOnlyWithEveryReplyOnTheLine) {
    for (const bool split : {false, true}) {
        TRadioEmulator radio(TProtocol::Kenwood, "TS-480");
        ASSERT_TRUE(radio.Ok());
        radio.SetSplitWrites(split);
        TLink link(radio, TSerialDeliverable::Ambry);
        ASSERT_TRUE(link.Started());
        const auto settled = [&radio] {
            const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kHangBoundMs);
            while (!radio.Settled()) {
                if (std::chrono::steady_clock::now() > end) return false;
                std::this_thread::yield();
            }
            return true;
        };
        ASSERT_TRUE(settled()) << split;  // the port's wake-up return, taken and unanswered
        EXPECT_EQ(radio.BytesWritten(), 0u) << split;
        link.Ask("FA;ID;", 0);
        ASSERT_TRUE(settled()) << split;
        // 14 bytes of FA answer and 6 of ID answer make 20.
        EXPECT_EQ(radio.BytesWritten(), 20u) << split;
        EXPECT_EQ(link.Take(20), "FA00014030000;ID020;") << split;
    }
}

TEST(RadioEmulatorTest, YaesuTextWidthsModesAndVfos) {
    TRadioEmulator radio(TProtocol::YaesuText, "FT-2000");
    TLink link(radio, TSerialDeliverable::Merrin);
    ASSERT_TRUE(link.Started());
    EXPECT_EQ(link.Ask("FA;", 11), "FA14030000;");
    EXPECT_EQ(link.Ask("MD0C;MD0;", 5), "MD0C;");
    EXPECT_EQ(link.Ask("ID;", 7), "ID0251;");
    const std::string info = link.Ask("IF;", 28);
    EXPECT_EQ(info.substr(5, 8), "14030000");
    EXPECT_EQ(info[20], 'C');
    EXPECT_EQ(link.Ask("FB07000000;FR3;FR;", 4), "FR3;");
    // The answer to the last query shows that the commands before it were carried out, so the
    // state needs no further wait.
    EXPECT_EQ(radio.State().FrequencyB, 7000000);
    EXPECT_TRUE(radio.State().VfoB);
}

TEST(RadioEmulatorTest, YaesuBinaryStatusRepliesInEachModelsCoding) {
    {
        TRadioEmulator radio(TProtocol::YaesuBinary, "FT-1000MP");
        TLink link(radio, TSerialDeliverable::Corvel);
        ASSERT_TRUE(link.Started());
        // The frequency goes in 10 Hz units, two digits a byte, lowest pair first: 00 25 40 01
        // reads 01402500, which is 14,025,000 Hz. The last byte is the command.
        link.Ask(Bytes({0x00, 0x25, 0x40, 0x01, 0x0A}), 0);
        ASSERT_TRUE(radio.WaitForCommand("00 25 40 01 0A", kHangBoundMs));
        EXPECT_EQ(radio.State().FrequencyA, 14025000);
        const std::string status = link.Ask(Bytes({0, 0, 0, 2, 0x10}), 16);
        ASSERT_EQ(status.size(), 16u);
        // The status counts in steps of 0.625 Hz, highest byte first: 14,025,000 / 0.625 =
        // 22,440,000 = 0x01566840.
        EXPECT_EQ(status.substr(1, 4), Bytes({0x01, 0x56, 0x68, 0x40}));
        EXPECT_EQ(link.Ask(Bytes({0, 0, 0, 3, 0x10}), 32).size(), 32u);
    }
    {
        TRadioEmulator radio(TProtocol::YaesuBinary, "FT-817");
        TLink link(radio, TSerialDeliverable::Corvel);
        ASSERT_TRUE(link.Started());
        // This model takes the highest pair first: 01 44 20 00 is 14,420,000 Hz. The second
        // command sets mode 3, which returns as the fifth byte of the status.
        link.Ask(Bytes({0x01, 0x44, 0x20, 0x00, 0x01}) + Bytes({0x03, 0, 0, 0, 0x07}), 0);
        EXPECT_EQ(link.Ask(Bytes({0, 0, 0, 0, 0x03}), 5), Bytes({0x01, 0x44, 0x20, 0x00, 0x03}));
    }
}

TEST(RadioEmulatorTest, IcomEchoesFramesAcknowledgesSetsAndReportsTheDial) {
    TRadioEmulator radio(TProtocol::Icom, "IC-7600");
    ASSERT_EQ(radio.IcomAddress(), 0x7A);
    TLink link(radio, TSerialDeliverable::Pavik);
    ASSERT_TRUE(link.Started());
    const std::string set = Bytes({0xFE, 0xFE, 0x7A, 0xE0, 0x05, 0x00, 0x40, 0x07, 0x07, 0x00, 0xFD});
    // The 17 bytes are the echo of the 11-byte frame and a 6-byte acknowledgement (FB). The
    // frequency is in hertz, lowest pair first: 00 40 07 07 00 is 7,074,000.
    EXPECT_EQ(link.Ask(set, 17), set + Bytes({0xFE, 0xFE, 0xE0, 0x7A, 0xFB, 0xFD}));
    EXPECT_EQ(radio.State().FrequencyA, 7074000);
    const std::string read = Bytes({0xFE, 0xFE, 0x7A, 0xE0, 0x03, 0xFD});
    EXPECT_EQ(link.Ask(read, 17), read + Bytes({0xFE, 0xFE, 0xE0, 0x7A, 0x03, 0x00, 0x40, 0x07, 0x07, 0x00, 0xFD}));
    const std::string other = Bytes({0xFE, 0xFE, 0x5C, 0xE0, 0x03, 0xFD});
    // Ask returns as soon as the echo is in, so a reply sent after it would show up at the start
    // of the next Take and fail there.
    EXPECT_EQ(link.Ask(other, other.size()), other);  // another radio's frame: only the line's echo
    radio.TurnDial(14025000);
    // Nothing was sent, so no echo comes before the report, which goes to address 00 instead of
    // E0.
    EXPECT_EQ(link.Take(11), Bytes({0xFE, 0xFE, 0x00, 0x7A, 0x00, 0x00, 0x50, 0x02, 0x14, 0x00, 0xFD}));
    EXPECT_EQ(radio.Commands().front(), "FE FE 7A E0 05 00 40 07 07 00 FD");
}

}  // namespace
