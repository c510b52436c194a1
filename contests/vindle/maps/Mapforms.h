// Small pieces the map dialogs share: a background colour set through the palette (the yellow notes,
// the colour swatches, a highlighted box) and a colour value as a Qt colour.
#pragma once

#include <QColor>
#include <QFrame>
#include <QPalette>
#include <QWidget>

#include <cstdint>

namespace vindle {

inline QColor ColourOf(uint32_t colour)
{
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

// The widget's background (and, for edits and memos, their text area) in that colour.
inline void FillBackground(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::Base, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

inline void PaintSwatch(QFrame* swatch, uint32_t colour)
{
    swatch->setFrameStyle(QFrame::Box | QFrame::Plain);
    FillBackground(swatch, ColourOf(colour));
}

}  // namespace vindle
