// The mobiles' links dialog (see Activityforms.h).
#include <QHBoxLayout>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include "contests/vindle/maps/Activityforms.h"
#include "contests/vindle/maps/Mapforms.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Messages.h"
#include "platform/ui/RowScrollBox.h"

namespace vindle {

namespace {
constexpr int kRowHeight = 28;

QLineEdit* RowEdit(QWidget* row, const char* name, const char* hint, int width = 0)
{
    auto* edit = NewNamed<QLineEdit>(row, name);
    if (hint) edit->setToolTip(hint);
    if (width > 0) edit->setFixedWidth(width);
    TRowScrollBox::Layout(row)->addWidget(edit, width > 0 ? 0 : 1);
    return edit;
}

QLineEdit* CallEdit(QWidget* row, const std::string& call)
{
    QLineEdit* edit = RowEdit(row, "ebsbCall", nullptr, 90);
    edit->setReadOnly(true);
    edit->setText(QString::fromStdString(call));
    return edit;
}

// The box's ground grey; its edits keep their own white.
void GreyBox(TRowScrollBox& box)
{
    QWidget* content = box.Box()->widget();
    QPalette palette = content->palette();
    palette.setColor(QPalette::Window, Qt::lightGray);
    content->setPalette(palette);
    content->setAutoFillBackground(true);
}

void SetText(QLineEdit* edit, const std::vector<std::string>& links, size_t index)
{
    edit->setText(links.size() <= 2 && index < links.size() ? QString::fromStdString(links[index]) : QString());
}
}  // namespace

TfmDefineLinks::TfmDefineLinks(QWidget* parent) : TForm(parent)
{
    setObjectName("fmDefineLinks");
    setWindowTitle("Defining Links for the Active Mobiles");
    moInstruct = NewNamed<QPlainTextEdit>(this, "moInstruct");
    moInstruct->setPlainText("Use this dialog to define optional KML files and HTML links for each mobile. Typically "
                             "the KML files would be for the route and the HTML links would be for additional info.");
    moInstruct->setReadOnly(true);
    FillBackground(moInstruct, Qt::yellow);
    moInstruct->setFixedHeight(44);
    moInstruct->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gbKmlLinks = NewNamed<QGroupBox>(this, "gbKmlLinks", "  KML Files for Including Each Mobile's Route  ");
    sbKmlLinks = std::make_unique<TRowScrollBox>(gbKmlLinks, "sbKmlLinks", kRowHeight);
    GreyBox(*sbKmlLinks);
    (new QVBoxLayout(gbKmlLinks))->addWidget(sbKmlLinks->Box());
    gbHtmlLinks = NewNamed<QGroupBox>(this, "gbHtmlLinks",
                                      "  HTML Links to Additional Web-based Information for each Mobile ");
    sbHtmlLinks = std::make_unique<TRowScrollBox>(gbHtmlLinks, "sbHtmlLinks", kRowHeight);
    GreyBox(*sbHtmlLinks);
    (new QVBoxLayout(gbHtmlLinks))->addWidget(sbHtmlLinks->Box());
    bnApply = NewNamed<QPushButton>(this, "bnApply", "Apply");
    bnCancel = NewNamed<QPushButton>(this, "bnCancel", "Cancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bnApply);
    buttons->addWidget(bnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(moInstruct);
    layout->addWidget(gbKmlLinks, 1);
    layout->addWidget(gbHtmlLinks, 1);
    layout->addLayout(buttons);
    resize(760, 520);
    connect(bnApply, &QPushButton::clicked, this, [this] { bnApplyClick(); });
    connect(bnCancel, &QPushButton::clicked, this, [this] { bnCancelClick(); });
}

TfmDefineLinks::~TfmDefineLinks() = default;

void TfmDefineLinks::LoadMobiles(const cfw::TActiveMobileList& mobiles)
{
    for (const auto& mobile : mobiles) {
        QWidget* kml = sbKmlLinks->AddRow();
        kml->setObjectName("pnsbKml");
        TKmlRow row;
        row.ebsbCall = CallEdit(kml, mobile->Call);
        row.ebsbKmlLink1 = RowEdit(kml, "ebsbKmlLink1", "Enter location of first KML network link");
        row.bnsbKmlBrowse1 = NewNamed<QPushButton>(kml, "bnsbKmlBrowse1", "...");
        TRowScrollBox::Layout(kml)->addWidget(row.bnsbKmlBrowse1);
        row.ebsbKmlLink2 = RowEdit(kml, "ebsbKmlLink2", "Enter location of second KML network link");
        row.bnsbKmlBrowse2 = NewNamed<QPushButton>(kml, "bnsbKmlBrowse2", "...");
        TRowScrollBox::Layout(kml)->addWidget(row.bnsbKmlBrowse2);
        TRowScrollBox::Layout(kml)->addWidget(NewNamed<QLabel>(kml, "lblsbAprs", "APRS Call"));
        row.ebsbAprs = RowEdit(kml, "ebsbAprs", nullptr, 90);
        for (auto [button, edit] : {std::pair{row.bnsbKmlBrowse1, row.ebsbKmlLink1}, std::pair{row.bnsbKmlBrowse2, row.ebsbKmlLink2}}) {
            button->setFixedWidth(28);
            connect(button, &QPushButton::clicked, this, [this, target = edit] {
                TFileDialogRequest request;
                request.Title = "Choosing a KML Network Link";
                request.Filter = "KML files (*.kml)|*.kml|All files|*";
                std::string path;
                if (PromptForFile(this, request, path)) target->setText(QString::fromStdString(path));
            });
        }
        KmlRows.push_back(row);
        QWidget* html = sbHtmlLinks->AddRow();
        html->setObjectName("pnsbHtml");
        THtmlRow htmlRow;
        htmlRow.ebsbCall = CallEdit(html, mobile->Call);
        htmlRow.ebsbHtmlLink1 = RowEdit(html, "ebsbHtmlLink1", nullptr);
        htmlRow.ebsbHtmlLink2 = RowEdit(html, "ebsbHtmlLink2", "Enter URL of second HTML link");
        HtmlRows.push_back(htmlRow);
    }
    for (const auto& mobile : mobiles) {
        const QString call = QString::fromStdString(mobile->Call);
        for (TKmlRow& row : KmlRows) {
            if (row.ebsbCall->text().compare(call, Qt::CaseInsensitive) != 0) continue;
            row.ebsbAprs->setText(QString::fromStdString(mobile->AprsCall));
            SetText(row.ebsbKmlLink1, mobile->KmlLinks, 0);
            SetText(row.ebsbKmlLink2, mobile->KmlLinks, 1);
            break;
        }
        for (THtmlRow& row : HtmlRows) {
            if (row.ebsbCall->text().compare(call, Qt::CaseInsensitive) != 0) continue;
            SetText(row.ebsbHtmlLink1, mobile->HtmlLinks, 0);
            SetText(row.ebsbHtmlLink2, mobile->HtmlLinks, 1);
            break;
        }
    }
}

bool TfmDefineLinks::CheckKmlFiles()
{
    int missing = 0;
    for (const TKmlRow& row : KmlRows)
        for (QLineEdit* edit : {row.ebsbKmlLink1, row.ebsbKmlLink2}) {
            const std::string text = Trim(edit->text().toStdString());
            const bool notFound = !text.empty() && !FileExists(text);
            if (notFound) {
                FillBackground(edit, Qt::yellow);
                ++missing;
            } else {
                edit->setPalette(QPalette());
            }
        }
    return missing == 0;
}

void TfmDefineLinks::bnApplyClick()
{
    if (!CheckKmlFiles()) MessageDlg("The highlighted files could not be found", "Advisory", mbOK, mrOk, mtWarning);
    ApplyRequested = true;
    CloseWithResult(mrOk);
}

void TfmDefineLinks::bnCancelClick()
{
    if (!CheckKmlFiles()) MessageDlg("The highlighted files could not be found", "Advisory", mbOK, mrOk, mtWarning);
    CloseWithResult(mrCancel);
}

bool DefineMobileLinks(const cfw::TActiveMobileList& mobiles, std::vector<cfw::TMobileLinkRow>& kmlRows,
                       std::vector<cfw::TMobileLinkRow>& htmlRows)
{
    if (!FormsAvailable()) return false;
    TfmDefineLinks form;
    form.LoadMobiles(mobiles);
    form.ShowModal();
    if (!form.ApplyRequested) return false;
    auto text = [](const QLineEdit* edit) { return edit->text().toStdString(); };
    for (const auto& row : form.KmlRows)
        kmlRows.push_back({text(row.ebsbCall), text(row.ebsbKmlLink1), text(row.ebsbKmlLink2), text(row.ebsbAprs)});
    for (const auto& row : form.HtmlRows)
        htmlRows.push_back({text(row.ebsbCall), text(row.ebsbHtmlLink1), text(row.ebsbHtmlLink2), ""});
    return true;
}

}  // namespace vindle
