// The two windows of the module offscreen, the plan of printed pages and a sheet printed to PDF.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QTest>

#include <cstdlib>

#include "platform/ui/TextPrinting.h"
#include "tallet/Fmsumunit.h"
#include "tallet/Viewsum.h"
#include "tallet/tests/TalletSupport.h"

namespace tallet {
namespace {

std::string Picture(const std::string& name) { return std::string(TALLET_PICTURES_DIR) + "/" + name; }

TEST(SummaryForms, SheetDialogAndViewerPictures)
{
    TfmSum dialog;
    dialog.setWindowTitle("Preparing summary for: VINDLE-QSO-PARTY");
    EXPECT_EQ(dialog.PreferredResult(), "US Mail");
    EXPECT_EQ(dialog.rgPreferResult->title().toStdString(), "  Prefer Results via  ");
    EXPECT_FALSE(dialog.ckbOkToShow->isChecked());
    EXPECT_TRUE(dialog.grab().save(QString::fromStdString(Picture("TfmSum.png"))));

    TfmViewSum viewer;
    viewer.LoadSheet(test::Fixture("golden/vindle-qso-party.sheet"));
    EXPECT_EQ(viewer.windowTitle().toStdString(),
              "Viewing Summary Sheet [" + test::Fixture("golden/vindle-qso-party.sheet") + "]");
    EXPECT_TRUE(viewer.moView->font().fixedPitch());
    EXPECT_EQ(viewer.Lines().size(),
              static_cast<qsizetype>(test::LinesOf(test::ReadAll(test::Fixture("golden/vindle-qso-party.sheet"))).size()));
    EXPECT_TRUE(viewer.grab().save(QString::fromStdString(Picture("TfmViewSum-sheet.png"))));

    // Escape closes the viewer as Close does.
    viewer.show();
    QTest::keyClick(&viewer, Qt::Key_Escape);
    EXPECT_FALSE(viewer.isVisible());
    viewer.show();
    viewer.bnClose->click();
    EXPECT_FALSE(viewer.isVisible());
}

TEST(SummaryPrinting, PagesCopiesAndCollation)
{
    using S = TPrintedSheet;
    const int L = 50;
    EXPECT_EQ(PlanPrintedSheets(L, L, 1, false), (std::vector<S>{{0, L}}));
    EXPECT_EQ(PlanPrintedSheets(L + 1, L, 1, false), (std::vector<S>{{0, L}, {L, 1}}));
    EXPECT_EQ(PlanPrintedSheets(L + 1, L, 3, false),
              (std::vector<S>{{0, L}, {0, L}, {0, L}, {L, 1}, {L, 1}, {L, 1}}));
    EXPECT_EQ(PlanPrintedSheets(L + 1, L, 3, true), (std::vector<S>{{0, L}, {L, 1}, {0, L}, {L, 1}, {0, L}, {L, 1}}));
    EXPECT_EQ(PlanPrintedSheets(0, L, 2, true), (std::vector<S>{{0, 0}, {0, 0}}));
}

// Writes tallet-sheet.pdf (or $TALLET_PDF, for tests/pdf_check.sh): one page and one line more, three copies uncollated.
TEST(SummaryPrinting, SheetPrintsToPdf)
{
    TfmViewSum viewer;
    // The check script names its own file, so that it and the whole test program may run at once.
    const char* named = std::getenv("TALLET_PDF");
    const std::string pdf = named ? named : Picture("tallet-sheet.pdf");
    QPrinter probe(QPrinter::HighResolution);
    probe.setOutputFormat(QPrinter::PdfFormat);
    probe.setOutputFileName(QString::fromStdString(pdf));
    QPainter painter(&probe);
    painter.setFont(viewer.PrintFont());
    const int perPage = probe.height() / QFontMetrics(painter.font()).boundingRect("W").height();
    painter.end();
    QStringList lines;
    for (int i = 1; i <= perPage; ++i) lines << QString("Summary line %1").arg(i, 3, 10, QChar('0'));
    lines << "Summary line END";
    EXPECT_EQ(PrintTextLinesToPdf(lines, pdf, viewer.PrintFont(), "Tovra Client Summary Sheet", 3, false), 6);
}

}  // namespace
}  // namespace tallet
