// Colours, weight and size through the control's palette and font.
#include "platform/ui/Look.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QLineEdit>
#include <QPalette>
#include <QRegularExpression>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <optional>

namespace {

// What a control had before its first look, and the look it has now.
constexpr const char* kLook = "tovraLook";
constexpr const char* kChanged = "tovraLookChanged";
constexpr const char* kPalette = "tovraLookPalette";  // only for a palette of its own
constexpr const char* kFont = "tovraLookFont";        // only for a font of its own
constexpr const char* kAutoFill = "tovraLookAutoFill";

struct TDeclarations {
    std::optional<QColor> Background, Text;
    std::optional<bool> Bold;
    double PointSize = 0;
    int PixelSize = 0;
    QString Family;
};

std::optional<QColor> ColourOf(const QString& text) {
    static const QRegularExpression rgb(R"(^rgb\(\s*(\d{1,3})\s*,\s*(\d{1,3})\s*,\s*(\d{1,3})\s*\)$)");
    if (const QRegularExpressionMatch m = rgb.match(text); m.hasMatch()) {
        const int r = m.captured(1).toInt(), g = m.captured(2).toInt(), b = m.captured(3).toInt();
        if (r > 255 || g > 255 || b > 255) return std::nullopt;
        return QColor(r, g, b);
    }
    const QColor colour = QColor::fromString(text);
    return colour.isValid() ? std::optional<QColor>(colour) : std::nullopt;
}

// A size of "14pt" or "20px" into the declarations.
bool TakeSize(const QString& text, TDeclarations& d) {
    bool ok = false;
    if (text.endsWith("pt")) {
        const double size = text.chopped(2).toDouble(&ok);
        if (!ok || size <= 0) return false;
        d.PointSize = size;
        return true;
    }
    if (text.endsWith("px")) {
        const int size = text.chopped(2).toInt(&ok);
        if (!ok || size <= 0) return false;
        d.PixelSize = size;
        return true;
    }
    return false;
}

bool TakeWeight(const QString& text, TDeclarations& d) {
    if (text == "bold") d.Bold = true;
    else if (text == "normal") d.Bold = false;
    else return false;
    return true;
}

// The declarations of the text for this control; nothing when the text asks for more than they hold.
std::optional<TDeclarations> Parse(const QWidget* control, QString text) {
    text = text.trimmed();
    if (const qsizetype open = text.indexOf('{'); open >= 0) {
        // One rule, for this control alone: its class (or one it inherits), "#" its name, or both.
        if (!text.endsWith('}') || text.indexOf('{', open + 1) >= 0 || text.indexOf('}') != text.size() - 1)
            return std::nullopt;
        const QString selector = text.left(open).trimmed();
        static const QRegularExpression form(R"(^([A-Za-z_][A-Za-z0-9_]*)?(?:#([A-Za-z_][A-Za-z0-9_]*))?$)");
        const QRegularExpressionMatch m = form.match(selector);
        if (selector.isEmpty() || !m.hasMatch()) return std::nullopt;
        const QString type = m.captured(1), name = m.captured(2);
        const bool mine = (type.isEmpty() || control->inherits(type.toLatin1().constData())) &&
                          (name.isEmpty() || control->objectName() == name);
        if (!mine) return std::nullopt;
        text = text.mid(open + 1, text.size() - open - 2);
    }
    TDeclarations d;
    for (const QString& piece : text.split(';')) {
        if (piece.trimmed().isEmpty()) continue;
        const qsizetype colon = piece.indexOf(':');
        if (colon < 0) return std::nullopt;
        const QString property = piece.left(colon).trimmed().toLower();
        const QString value = piece.mid(colon + 1).trimmed();
        if (property == "background" || property == "background-color") {
            if (!(d.Background = ColourOf(value))) return std::nullopt;
        } else if (property == "color") {
            if (!(d.Text = ColourOf(value))) return std::nullopt;
        } else if (property == "font-weight") {
            if (!TakeWeight(value, d)) return std::nullopt;
        } else if (property == "font-size") {
            if (!TakeSize(value, d)) return std::nullopt;
        } else if (property == "font-family") {
            d.Family = value;
            d.Family.remove('"').remove('\'');
            if (d.Family.isEmpty() || d.Family.contains(',')) return std::nullopt;
        } else if (property == "font") {
            // [bold|normal] <size>
            for (const QString& word : value.split(' ', Qt::SkipEmptyParts))
                if (!TakeWeight(word, d) && !TakeSize(word, d)) return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    return d;
}

// What the look changed of the control, so that the next look gives back only that.
enum : int { kChangedPalette = 1, kChangedFont = 2, kChangedAutoFill = 4, kChangedSheet = 8 };

void Restore(QWidget* control) {
    const int changed = control->property(kChanged).toInt();
    if (changed & kChangedPalette) {
        const QVariant palette = control->property(kPalette);
        control->setPalette(palette.isValid() ? palette.value<QPalette>() : QPalette());
    }
    if (changed & kChangedFont) {
        const QVariant font = control->property(kFont);
        control->setFont(font.isValid() ? font.value<QFont>() : QFont());
    }
    if (changed & kChangedAutoFill) control->setAutoFillBackground(control->property(kAutoFill).toBool());
    if (changed & kChangedSheet) control->setStyleSheet(QString());
    control->setProperty(kChanged, QVariant());
}

// The control's palette or font of its own, kept before the look changes it (none: it inherits).
void Keep(QWidget* control, const char* name, Qt::WidgetAttribute own, const QVariant& value) {
    control->setProperty(name, control->testAttribute(own) ? value : QVariant());
}

void Apply(QWidget* control, const TDeclarations& d) {
    // Controls that show their text on their base colour, and those that show it on a button.
    const bool scrolls = qobject_cast<QAbstractScrollArea*>(control) != nullptr;
    const bool onBase = scrolls || qobject_cast<QLineEdit*>(control) || qobject_cast<QComboBox*>(control) ||
                        qobject_cast<QAbstractSpinBox*>(control);
    const bool onButton = qobject_cast<QAbstractButton*>(control) || qobject_cast<QComboBox*>(control);
    int changed = 0;
    if (d.Background || d.Text) {
        Keep(control, kPalette, Qt::WA_SetPalette, QVariant::fromValue(control->palette()));
        QPalette palette = control->palette();
        if (d.Background) {
            if (onBase) palette.setColor(QPalette::Base, *d.Background);
            if (onButton) palette.setColor(QPalette::Button, *d.Background);
            if (!onBase || scrolls) palette.setColor(QPalette::Window, *d.Background);
        }
        if (d.Text) {
            if (onBase) palette.setColor(QPalette::Text, *d.Text);
            if (onButton) palette.setColor(QPalette::ButtonText, *d.Text);
            palette.setColor(QPalette::WindowText, *d.Text);
        }
        control->setPalette(palette);
        changed |= kChangedPalette;
        // A label or panel shows a background only when it fills it.
        if (d.Background && !onBase && !onButton && !control->autoFillBackground()) {
            control->setProperty(kAutoFill, false);
            control->setAutoFillBackground(true);
            changed |= kChangedAutoFill;
        }
    }
    if (d.Bold || d.PointSize > 0 || d.PixelSize > 0 || !d.Family.isEmpty()) {
        Keep(control, kFont, Qt::WA_SetFont, QVariant::fromValue(control->font()));
        QFont font = control->font();
        if (d.Bold) font.setBold(*d.Bold);
        if (d.PointSize > 0) font.setPointSizeF(d.PointSize);
        if (d.PixelSize > 0) font.setPixelSize(d.PixelSize);
        if (!d.Family.isEmpty()) font.setFamilies({d.Family});
        control->setFont(font);
        changed |= kChangedFont;
    }
    control->setProperty(kChanged, changed != 0 ? QVariant(changed) : QVariant());
}

}  // namespace

void SetLook(QWidget* control, const QString& declarations) {
    if (control == nullptr) return;
    if (control->property(kLook).toString() == declarations && control->property(kChanged).isValid()) return;
    Restore(control);
    control->setProperty(kLook, declarations.isEmpty() ? QVariant() : QVariant(declarations));
    if (declarations.trimmed().isEmpty()) return;
    if (const std::optional<TDeclarations> parsed = Parse(control, declarations)) {
        Apply(control, *parsed);
        return;
    }
    control->setStyleSheet(declarations);
    control->setProperty(kChanged, int{kChangedSheet});
}

QString Look(const QWidget* control) { return control != nullptr ? control->property(kLook).toString() : QString(); }
