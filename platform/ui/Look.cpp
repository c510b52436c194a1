// Colours, weight and size through the control's palette and font.
#include "platform/ui/Look.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QColor>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QLineEdit>
#include <QScrollArea>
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
    bool Colours() const { return Background || Text; }
    bool FontParts() const { return Bold || PointSize > 0 || PixelSize > 0 || !Family.isEmpty(); }
};

// The roles a control paints its background and text with: an edit, list or box on its base, a
// button (and a box) on its button, a label or panel on its window, which it fills only when asked
// to. A scroll box of controls is a panel: the edits in it keep their own base.
struct TRoles {
    bool OnBase = false, OnButton = false, ViewportOnBase = false;
    explicit TRoles(const QWidget* control) {
        ViewportOnBase = qobject_cast<const QAbstractScrollArea*>(control) && !qobject_cast<const QScrollArea*>(control);
        OnBase = ViewportOnBase || qobject_cast<const QLineEdit*>(control) || qobject_cast<const QComboBox*>(control) ||
                 qobject_cast<const QAbstractSpinBox*>(control);
        OnButton = qobject_cast<const QAbstractButton*>(control) || qobject_cast<const QComboBox*>(control);
    }
    bool FillsWindow() const { return !OnBase && !OnButton; }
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
    control->setProperty(kChanged, QVariant());  // the keeper lets what follows pass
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
}

// The control's palette or font of its own, kept before the look changes it (none: it inherits).
void Keep(QWidget* control, const char* name, Qt::WidgetAttribute own, const QVariant& value) {
    control->setProperty(name, control->testAttribute(own) ? value : QVariant());
}

bool applying = false;  // the look's own changes, which the keeper lets pass

// Paints the declared colours and font parts over what the control has now.
void PaintOver(QWidget* control, const TDeclarations& d, bool palette, bool font);

// A look holds over a palette or font set later by the program (the operator's fonts, a parent's
// palette), as a style sheet did: the declared parts are painted over them again.
class TLookKeeper : public QObject {
 public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool paletteChange = event->type() == QEvent::PaletteChange;
        if ((paletteChange || event->type() == QEvent::FontChange) && !applying) {
            auto* control = qobject_cast<QWidget*>(watched);
            const int changed = control != nullptr ? control->property(kChanged).toInt() : 0;
            if (changed & (paletteChange ? kChangedPalette : kChangedFont))
                if (const std::optional<TDeclarations> d = Parse(control, control->property(kLook).toString()))
                    PaintOver(control, *d, paletteChange, !paletteChange);
        }
        return false;
    }
};

TLookKeeper& Keeper() {
    static TLookKeeper* keeper = new TLookKeeper;  // lives as long as the controls it watches
    return *keeper;
}

void PaintOver(QWidget* control, const TDeclarations& d, bool palette, bool font) {
    applying = true;
    if (palette && d.Colours()) {
        const TRoles roles(control);
        QPalette colours = control->palette();
        if (d.Background) {
            if (roles.OnBase) colours.setColor(QPalette::Base, *d.Background);
            if (roles.OnButton) colours.setColor(QPalette::Button, *d.Background);
            if (!roles.OnBase || roles.ViewportOnBase) colours.setColor(QPalette::Window, *d.Background);
        }
        if (d.Text) {
            if (roles.OnBase) colours.setColor(QPalette::Text, *d.Text);
            if (roles.OnButton) colours.setColor(QPalette::ButtonText, *d.Text);
            colours.setColor(QPalette::WindowText, *d.Text);
        }
        control->setPalette(colours);
    }
    if (font && d.FontParts()) {
        QFont f = control->font();
        if (d.Bold) f.setBold(*d.Bold);
        if (d.PointSize > 0) f.setPointSizeF(d.PointSize);
        if (d.PixelSize > 0) f.setPixelSize(d.PixelSize);
        if (!d.Family.isEmpty()) f.setFamilies({d.Family});
        control->setFont(f);
    }
    applying = false;
}

void Apply(QWidget* control, const TDeclarations& d) {
    int changed = 0;
    if (d.Colours()) {
        Keep(control, kPalette, Qt::WA_SetPalette, QVariant::fromValue(control->palette()));
        changed |= kChangedPalette;
    }
    if (d.FontParts()) {
        Keep(control, kFont, Qt::WA_SetFont, QVariant::fromValue(control->font()));
        changed |= kChangedFont;
    }
    PaintOver(control, d, true, true);
    if (d.Background && TRoles(control).FillsWindow() && !control->autoFillBackground()) {
        control->setProperty(kAutoFill, false);
        control->setAutoFillBackground(true);
        changed |= kChangedAutoFill;
    }
    if (changed & (kChangedPalette | kChangedFont)) control->installEventFilter(&Keeper());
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
