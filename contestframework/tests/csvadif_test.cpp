// Column-named log records and the ADIF tags of a contest.
#include <gtest/gtest.h>

#include "contestframework/AdifTags.h"
#include "contestframework/CsvLogRecords.h"
#include "contestframework/ExchangeTypes.h"
#include "FwTestSupport.h"

using namespace cfw;

namespace {

// Checks how a log line is split into fields by the captions of its header, how keys are made from
// a record, and which ADIF tag names go with the log columns. A column object maps captions to
// positions and ParseLine reads by those positions, so the header has to be read first. On the
// ADIF side a tag set takes its columns from the installed exchange type and their names from a
// tag file, so the routines are installed before Build.
TEST(CsvColumns, HeaderCaptions) {
    cfwtest::ScratchFolder dir;
    // Positions count from 0 at the HDR: word itself, so Op is 1 and KHz is 2 in the first row.
    // Captions match in upper or lower case, and -1 means that the caption is absent.
    const struct { const char* header; int khz, mode, date, utc, sent, call, rcvd; } cases[] = {
        {"HDR: Op KHz Mode Date UTC RcvdCall RcvdQTH", 2, 3, 4, 5, -1, 6, 7},
        {"HDR: ID Op Radio khz mode date utc SentCall SentRST SentQTH RcvdCall RcvdRST RcvdQTH ", 4, 5, 6, 7, 10, 11, 13},
        // Reading whole lines, a caption at the line end is recognised as well.
        {"HDR: KHz\r", 1, -1, -1, -1, -1, -1, -1},
        {"not a header", 1, 2, -1, -1, -1, -1, -1},  // the first "HDR:" line counts
    };
    for (const auto& c : cases) {
        // Another header line follows in each file. In the row with KHz alone, Mode must stay -1
        // and not be filled in from it.
        const std::string path = dir.Write("log.txt", std::string("first line\r\n") + c.header + "\r\nQSO: x\r\nHDR: KHz Mode\r\n");
        TDataColumnInCSV cols(path);
        EXPECT_EQ(cols.KhzColumn(), c.khz) << c.header;
        EXPECT_EQ(cols.ModeColumn(), c.mode) << c.header;
        EXPECT_EQ(cols.DateColumn(), c.date) << c.header;
        EXPECT_EQ(cols.UtcColumn(), c.utc) << c.header;
        EXPECT_EQ(cols.SentQthColumn(), c.sent) << c.header;
        EXPECT_EQ(cols.RcvdCallColumn(), c.call) << c.header;
        EXPECT_EQ(cols.RcvdQthColumn(), c.rcvd) << c.header;
    }
    TDataColumnInCSV missing(dir.File("missing.txt"));
    EXPECT_EQ(missing.KhzColumn(), -1);
    TDataColumnInCSV headerless(dir.Write("plain.txt", "QSO: 7025 CW\nKHz Mode\n"));
    EXPECT_EQ(headerless.KhzColumn(), -1);
    EXPECT_EQ(headerless.ModeColumn(), -1);
}

TEST(CsvRecords, ParseLineWidthsAndKeys) {
    TDataColumnInCSV cols;
    cols.ReadHeaderLine("HDR: Op Radio KHz Mode Date UTC SentCall SentRST SentQTH RcvdCall RcvdRST RcvdQTH");
    TCSVDupestore rec;
    // The QSO: word takes position 0 as HDR: does, which keeps both lines in step. Some values are
    // longer than their field, which holds 7 characters for the frequency and the QTH, 4 for the
    // time and 12 for the call.
    rec.ParseLine("QSO:1A OP Left 70250000 CW 2024-09-28 140312 K5ZD 599 DALLASX W1AWXXXXXXXXX 599 MIDDLESEX\r", cols);
    EXPECT_EQ(rec.GetKhz(), "7025000");       // cut to 7
    EXPECT_EQ(rec.GetMode(), "CW");
    EXPECT_EQ(rec.GetDate(), "2024-09-28");
    EXPECT_EQ(rec.GetUtc(), "1403");
    EXPECT_EQ(rec.GetSentQth(), "DALLASX");
    EXPECT_EQ(rec.GetRcvdCall(), "W1AWXXXXXXXX");
    EXPECT_EQ(rec.GetRcvdQth(), "MIDDLES");
    EXPECT_EQ(rec.DateTimeKey(), "2024-09-28 1403");

    TCSVDupestore last;
    last.ParseLine("QSO:1A OP Left 7025 CW 2024-09-28 140312 K5ZD 599 DAL W1AW 599 TAR\r\n", cols);
    EXPECT_EQ(last.GetRcvdQth(), "TAR");    // trimmed of the line end
    EXPECT_EQ(last.Band(), 40);

    // A short line leaves the fields beyond it as they were.
    last.ParseLine("QSO:2A OP Left 14025 PH", cols);
    EXPECT_EQ(last.GetKhz(), "14025");
    EXPECT_EQ(last.GetMode(), "PH");
    EXPECT_EQ(last.GetRcvdQth(), "TAR");
    // A record used again needs Clear between lines, or a short line mixes old and new values.
    // With no frequency, Band falls back to 160.
    last.Clear();
    EXPECT_EQ(last.GetRcvdQth(), "");
    EXPECT_EQ(last.Band(), 160);

    // This variant keeps the seconds, so two contacts within the same minute get different keys.
    TCSVDupestoreSec sec;
    sec.ParseLine("QSO:1A OP Left 7025 CW 2024-09-28 140312 K5ZD 599 DAL W1AW 599 TAR", cols);
    EXPECT_EQ(sec.GetUtc(), "140312");
    EXPECT_EQ(sec.DateTimeKey(), "2024-09-28 140312");
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss", sec.QsoDateTime()), "2024-09-28 14:03:12");
}

TEST(CsvRecords, MultKeys) {
    TCSVDupestore rec;
    rec.SetKhz("7025");
    rec.SetMode("CW");
    rec.SetRcvdQth("TAR");
    TStringList known;
    known.Add("TAR=Tarrant");
    known.Add("DAL=");
    // Kind 1 adds the band, 2 the mode and 3 both, while the unknown kind 9 gives an empty key.
    // The capacity counts characters: TAR_40CW cut to 5 is TAR_4.
    const struct { int kind; int n; const char* key; } kinds[] = {
        {0, 20, "TAR"}, {1, 20, "TAR_40"}, {2, 20, "TAR_CW"}, {3, 20, "TAR_40CW"}, {3, 5, "TAR_4"}, {9, 20, ""},
        {0, 1, "TAR"},  // kind 0 copies the whole QTH whatever the capacity
    };
    for (const auto& k : kinds) {
        std::string key = "old";
        // The result tells whether the QTH is listed with a value, not whether a key was made:
        // kind 9 returns true with an empty key, while DAL and XYZ below return false with a
        // complete one.
        EXPECT_TRUE(rec.MultKey(key, k.kind, k.n, known)) << k.kind;
        EXPECT_EQ(key, k.key) << k.kind;
    }
    rec.SetRcvdQth("DAL");  // listed without a value
    std::string key;
    EXPECT_FALSE(rec.MultKey(key, 3, 20, known));
    EXPECT_EQ(key, "DAL_40CW");
    rec.SetRcvdQth("XYZ");
    EXPECT_FALSE(rec.MultKey(key, 1, 20, known));
    EXPECT_EQ(key, "XYZ_40");
    rec.SetRcvdQth("ABCDEFGHIJ");
    EXPECT_EQ(rec.GetRcvdQth(), "ABCDEFG");
}

TEST(AdifTags, TagFromTheTagFile) {
    TStringList lines;
    lines.Add("# comment line");
    lines.Add("khz=FREQ");
    lines.Add("KHz=SECOND");
    lines.Add("RcvdQTH=STATE_OR_COUNTY_NAME_LONG");
    // The caption is found whatever its case and the first match wins, so khz=FREQ hides SECOND.
    TADIFTag freq("KHz", lines);
    EXPECT_EQ(freq.Name(), "FREQ");
    EXPECT_FALSE(freq.NewLineAfter());
    EXPECT_FALSE(freq.EndsRecord());
    EXPECT_EQ(TADIFTag("RcvdQTH", lines).Name(), "STATE_OR_COUNTY_NAME");  // first 20 characters
    EXPECT_EQ(TADIFTag("Mode", lines).Name(), "");
    TADIFTag own("CNTY", true, true);
    EXPECT_TRUE(own.NewLineAfter());
    EXPECT_TRUE(own.EndsRecord());
    own.SetNewLineAfter(false);
    EXPECT_FALSE(own.NewLineAfter());
}

TEST(AdifTags, TagListOfAContest) {
    cfwtest::ScratchFolder dir;
    const std::string tagFile = dir.Write("TovraAdifTags.txt",
        "KHz=FREQ\r\nMode=MODE\r\nDate=QSO_DATE\r\nUTC=TIME_ON\r\nSentCall=STATION_CALLSIGN\r\n"
        "SentRST=RST_SENT\r\nSentQTH=MY_CNTY\r\nRcvdCall=CALL\r\nRcvdRST=RST_RCVD\r\nRcvdQTH=STATE\r\n");
    TExchangeTypeRoutines routines;
    routines.InstallExchangeTypeRoutines(etCallRstQth);

    TAdifTagSet set;
    set.Build(tagFile, routines, true, "TX-QSO-PARTY");
    const auto& tags = set.AdifTagList();
    ASSERT_EQ(tags.size(), 10u);
    const char* const expected[] = {"FREQ", "MODE", "QSO_DATE", "TIME_ON", "STATION_CALLSIGN",
                                    "RST_SENT", "MY_CNTY", "CALL", "RST_RCVD", "STATE"};
    for (size_t i = 0; i < tags.size(); ++i) {
        EXPECT_EQ(tags[i].Name(), expected[i]) << i;
        EXPECT_EQ(tags[i].EndsRecord(), i == 9) << i;
    }
    EXPECT_EQ(set.AdifTagFileLines().Count(), 10);

    // With false the received QTH is tagged CNTY in place of the file's STATE. The uscounties
    // contest below gets CNTY even with true.
    set.Build(tagFile, routines, false, "TX-QSO-PARTY");
    EXPECT_EQ(set.AdifTagList().back().Name(), "CNTY");
    set.Build(tagFile, routines, true, "uscounties-qso-party");
    EXPECT_EQ(set.AdifTagList().back().Name(), "CNTY");

    // Under CALL+QTH the last two items are empty: no line, no name (outside the state: CNTY).
    routines.InstallExchangeTypeRoutines(etCallQth);
    set.Build(tagFile, routines, true, "TX-QSO-PARTY");
    // Without a report in the exchange, SentQTH moves up from place 6 to 5 and RcvdQTH from 9 to
    // 7.
    EXPECT_EQ(set.AdifTagList()[5].Name(), "MY_CNTY");
    EXPECT_EQ(set.AdifTagList()[7].Name(), "STATE");
    EXPECT_EQ(set.AdifTagList()[8].Name(), "");
    EXPECT_EQ(set.AdifTagList()[9].Name(), "");

    // The number of tags does not depend on the file: ten remain, and KHz has an empty name.
    set.Build(dir.File("missing.txt"), routines, true, "TX-QSO-PARTY");
    ASSERT_EQ(set.AdifTagList().size(), 10u);
    EXPECT_EQ(set.AdifTagList()[0].Name(), "");
    set.Clear();
    EXPECT_TRUE(set.AdifTagList().empty());
}

}  // namespace
