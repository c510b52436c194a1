// The spot source module's about box (see SpotAbout.h).
#include "devices/harkline/SpotAbout.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/sys/Shell.h"
#include "platform/ui/Messages.h"

namespace harkline {

namespace {

QLineEdit* Field(QWidget* parent, const std::string& text) {
    auto* e = new QLineEdit(QString::fromStdString(text), parent);
    e->setReadOnly(true);
    return e;
}

}  // namespace

TfmSpotAbout::TfmSpotAbout(const TSpotAboutContent& c, QWidget* parent) : TForm(parent) {
    setWindowTitle("About the Spot Front End");
    ebProgram = Field(this, c.ProgramName);
    ebDLLFile = Field(this, "Harkline.dll");
    ebDLLFile->setToolTip("Provides interface between Spot Front End and Tovra Network Server");
    ebVersion = Field(this, "1.0");
    ebDLLDate = Field(this, c.ModuleDate);
    ebBaudRate = Field(this, c.BaudRate);
    ebDataBits = Field(this, c.DataBits);
    ebStopBits = Field(this, c.StopBits);
    ebParity = Field(this, c.Parity);
    ebWebSite = Field(this, c.WebSite);
    ebManual = Field(this, c.Manual);
    ebVendorAddress = Field(this, c.VendorAddress);
    cbSupportedRates = new QComboBox(this);
    for (const auto& rate : c.BaudRates) cbSupportedRates->addItem(QString::fromStdString(rate));
    const int current = cbSupportedRates->findText(QString::fromStdString(c.BaudRate));
    cbSupportedRates->setCurrentIndex(current < 0 ? 0 : current);

    imPicture = new QLabel(this);
    sbPicture = new QScrollArea(this);
    sbPicture->setAlignment(Qt::AlignCenter);
    QPixmap picture;
    if (!c.PicturePath.empty() && picture.load(QString::fromStdString(c.PicturePath))) {
        imPicture->setPixmap(picture);
        imPicture->resize(picture.size());
    } else {
        ShowMessage(c.PicturePath + " source bitmap file not available");
    }
    sbPicture->setWidget(imPicture);

    bnViewWebSite = new QPushButton("View Web Site", this);
    bnViewManual = new QPushButton("View Manual", this);
    connect(bnViewWebSite, &QPushButton::clicked, this, [this] { bnViewWebSiteClick(); });
    connect(bnViewManual, &QPushButton::clicked, this, [this] { bnViewManualClick(); });
    for (QLineEdit* address : {ebWebSite, ebManual, ebVendorAddress}) address->installEventFilter(this);

    auto* fields = new QFormLayout;
    fields->addRow("Program", ebProgram);
    fields->addRow("Module", ebDLLFile);
    fields->addRow("Version", ebVersion);
    fields->addRow("Date", ebDLLDate);
    fields->addRow("Baud rate", ebBaudRate);
    fields->addRow("Data bits", ebDataBits);
    fields->addRow("Stop bits", ebStopBits);
    fields->addRow("Parity", ebParity);
    fields->addRow("Supported Rates", cbSupportedRates);
    fields->addRow("Web site", ebWebSite);
    fields->addRow("Manual", ebManual);
    fields->addRow("Vendor address", ebVendorAddress);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bnViewWebSite);
    buttons->addWidget(bnViewManual);
    auto* right = new QVBoxLayout;
    right->addLayout(fields);
    right->addLayout(buttons);
    auto* all = new QHBoxLayout(this);
    all->addWidget(sbPicture, 1);
    all->addLayout(right);
}

void TfmSpotAbout::bnViewWebSiteClick() { ShellOpen(ebWebSite->text().toStdString()); }

void TfmSpotAbout::bnViewManualClick() { OpenDocument(ebManual->text().toStdString()); }

bool TfmSpotAbout::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick &&
        (watched == ebWebSite || watched == ebManual || watched == ebVendorAddress)) {
        bnViewWebSiteClick();
        return true;
    }
    return TForm::eventFilter(watched, event);
}

void ShowSpotAbout(const TSpotAboutContent& content) {
    if (!FormsAvailable()) return;
    TfmSpotAbout form(content);
    form.ShowModal();
}

}  // namespace harkline
