// The spot source module's about box, offscreen: its fields, the selected rate, the missing picture's
// message and the addresses its buttons open.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "devices/harkline/SpotAbout.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Messages.h"
#include "platform/ui/tests/BoxWatcher.h"

using namespace harkline;

TEST(SpotAbout, FieldsRatesPictureAndAddresses) {
    TBoxWatcher messages{TBoxWatcher::kReadAfterwards};
    messages.ExpectMessage("/nowhere/ARUserComposite2.bmp source bitmap file not available", mrOk, 2);
    std::vector<std::string> opened;
    SetShellOpenHookForTests([&](const std::string& target) {
        opened.push_back(target);
        return true;
    });
    TSpotAboutContent c;
    c.ProgramName = "Spot Front End";
    c.BaudRate = "4800";
    c.DataBits = "8";
    c.StopBits = "1.5";
    c.Parity = "NONE";
    c.WebSite = "https://spots.example.org/";
    c.Manual = "https://spots.example.org/manual.html";
    c.BaudRates = {"1200", "2400", "4800", "9600"};
    c.PicturePath = "/nowhere/ARUserComposite2.bmp";
    TfmSpotAbout form(c);
    EXPECT_EQ(form.windowTitle(), "About the Spot Front End");
    EXPECT_EQ(form.ebDLLFile->text(), "Harkline.dll");
    EXPECT_EQ(form.ebDLLFile->toolTip(), "Provides interface between Spot Front End and Tovra Network Server");
    EXPECT_EQ(form.ebStopBits->text(), "1.5");
    EXPECT_EQ(form.cbSupportedRates->currentText(), "4800");
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{"/nowhere/ARUserComposite2.bmp source bitmap file not available"});
    form.bnViewWebSite->click();
    form.bnViewManual->click();
    EXPECT_EQ(opened, (std::vector<std::string>{c.WebSite, c.Manual}));
    form.grab().save(QString(TOVRA_TEST_OUTPUT_DIR) + "/TfmSpotAbout.png");

    c.BaudRate = "";  // no spot source: the first rate is shown
    TfmSpotAbout empty(c);
    EXPECT_EQ(empty.cbSupportedRates->currentText(), "1200");
    SetShellOpenHookForTests({});
}
