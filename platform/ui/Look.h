// The colours, weight and size that a control is painted with, written as the declarations of a style
// sheet ("background-color: yellow; color: white; font-weight: bold;", or one rule for the control
// itself: "QLabel { ... }", "#pnSpots { ... }", "QFrame#pnVFO1 { ... }").
//
// A style sheet would give the control and every control inside it a style of their own, with rules
// worked out and kept for each of them: some 25 kB a control, a megabyte for the main window's
// coloured panels. The declarations below go to the control's palette and font instead:
//   background, background-color   the control's background (its window colour, and its base colour
//                                  where it shows text on it: edits, lists, boxes; a button's)
//   color                          its text
//   font-weight: bold | normal, font-size: <n>pt | <n>px, font: [bold] <n>pt|px
// Colours as a style sheet names them: names, #rgb, #rrggbb, rgb(r, g, b).
// The declared parts hold over a palette or font that the program sets on the control later (the
// operator's fonts, a parent's palette), as a style sheet's would.
// Any other text (more rules, a selector for other controls, other declarations) goes to the
// control's style sheet, as before.
#pragma once

#include <QString>

class QWidget;

// Paints the control with the declarations; "" gives it back the palette, font and background it had
// before the first of them.
void SetLook(QWidget* control, const QString& declarations);
// The declarations last given to SetLook ("" for none).
QString Look(const QWidget* control);
