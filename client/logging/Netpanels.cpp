// The coloured status panels of the network parts.
#include "client/logging/Netpanels.h"

#include <QLabel>

#include "platform/ui/QtText.h"
#include "platform/ui/Look.h"

// Styles a label as a status panel, ignoring a null one, and keeps the background name in the
// "panelColour" property, where it can be read back without parsing the style sheet.
void SetPanelColour(QLabel* panel, const std::string& text, const std::string& background,
                    const std::string& foreground, bool bold) {
    if (panel == nullptr) return;
    panel->setText(ToQString(text));
    panel->setAutoFillBackground(true);
    SetLook(panel, QString("QLabel { background-color: %1; color: %2; %3 }")
                       .arg(ToQString(background), ToQString(foreground), bold ? "font-weight: bold;" : ""));
    panel->setProperty("panelColour", ToQString(background));
}
