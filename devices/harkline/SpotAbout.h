// The about box of the spot source module: the spotting front end, the module file and date, the
// port's settings and the supported rates, the front end's picture and its web addresses.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/Form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace harkline {

struct TSpotAboutContent {
    std::string ProgramName;
    std::string ModuleDate;  // "dd-mmm-yyyy hh:nn:ss"
    std::string BaudRate, DataBits, StopBits, Parity;  // empty without a spot source
    std::string WebSite, Manual, VendorAddress;
    std::vector<std::string> BaudRates;
    std::string PicturePath;
};

class TfmSpotAbout : public TForm {
public:
    explicit TfmSpotAbout(const TSpotAboutContent& content, QWidget* parent = nullptr);

    QLineEdit* ebProgram;
    QLineEdit* ebDLLFile;
    QLineEdit* ebVersion;
    QLineEdit* ebDLLDate;
    QLineEdit* ebBaudRate;
    QLineEdit* ebDataBits;
    QLineEdit* ebStopBits;
    QLineEdit* ebParity;
    QLineEdit* ebWebSite;
    QLineEdit* ebManual;
    QLineEdit* ebVendorAddress;
    QComboBox* cbSupportedRates;
    QScrollArea* sbPicture;
    QLabel* imPicture;
    QPushButton* bnViewWebSite;
    QPushButton* bnViewManual;

    void bnViewWebSiteClick();
    void bnViewManualClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The about box, shown modally (nothing where the process has no forms).
void ShowSpotAbout(const TSpotAboutContent& content);

}  // namespace harkline
