// Looks through palette and font, and the style sheet only for what they can't carry.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QWidget>

#include <functional>
#include <memory>

#include "platform/ui/Look.h"

namespace {

// Which palette role a colour lands in depends on the kind of control: a label or plain widget
// takes Window and WindowText, an edit Base and Text, a combo box Button. A new kind of control
// needs a case of its own here.
TEST(Look, SimpleDeclarationsGoToPaletteAndFontNotToAStyleSheet) {
    struct TCase {
        // The control is made as a child of the window passed in, which deletes it at the end of
        // each round.
        std::function<QWidget*(QWidget*)> Make;
        const char* Declarations;
        std::function<void(QWidget*)> Check;
    };
    // The checks capture this by reference, which holds because they run before the function
    // returns.
    const auto colour = [](QWidget* w, QPalette::ColorRole role) { return w->palette().color(role); };
    const TCase cases[] = {
        {[](QWidget* p) { return new QLabel(p); }, "background-color: red; color: white; font-weight: bold;",
         [&](QWidget* w) {
             EXPECT_EQ(colour(w, QPalette::Window), QColor("red"));
             EXPECT_EQ(colour(w, QPalette::WindowText), QColor("white"));
             // A label does not paint its Window colour unless this flag is on, so the look has to
             // switch it on.
             EXPECT_TRUE(w->autoFillBackground());
             EXPECT_TRUE(w->font().bold());
         }},
        {[](QWidget* p) { return new QLabel(p); }, "QLabel { background-color: rgb(0, 128, 0); }",
         [&](QWidget* w) { EXPECT_EQ(colour(w, QPalette::Window), QColor(0, 128, 0)); }},
        {[](QWidget* p) { return new QLineEdit(p); }, "background: lightgray; color: black; font-weight: bold;",
         [&](QWidget* w) {
             EXPECT_EQ(colour(w, QPalette::Base), QColor("lightgray"));
             EXPECT_EQ(colour(w, QPalette::Text), QColor("black"));
             // An edit paints its Base by itself, so the flag is left off.
             EXPECT_FALSE(w->autoFillBackground());
         }},
        {[](QWidget* p) { return new QPlainTextEdit(p); },
         "QPlainTextEdit { background: navy; color: yellow; font-weight: bold; font-size: 14pt; }",
         [&](QWidget* w) {
             EXPECT_EQ(colour(w, QPalette::Base), QColor("navy"));
             EXPECT_EQ(colour(w, QPalette::Text), QColor("yellow"));
             EXPECT_EQ(w->font().pointSize(), 14);
         }},
        {[](QWidget* p) { return new QComboBox(p); }, "QComboBox { background-color: red; }",
         [&](QWidget* w) { EXPECT_EQ(colour(w, QPalette::Button), QColor("red")); }},
        {[](QWidget* p) { return new QLabel(p); }, "font: bold 24pt; color: white; background-color: #00ff00;",
         [&](QWidget* w) {
             EXPECT_TRUE(w->font().bold());
             EXPECT_EQ(w->font().pointSize(), 24);
             EXPECT_EQ(colour(w, QPalette::Window), QColor(0, 255, 0));
         }},
        {[](QWidget* p) {
             auto* w = new QWidget(p);
             // The name has to be there before SetLook, because the "#pnVFO1" selector is compared
             // with it; a selector naming another control stays a style sheet, as the next test
             // shows.
             w->setObjectName("pnVFO1");
             return w;
         },
         "QWidget#pnVFO1 { background-color: navy; }",
         [&](QWidget* w) { EXPECT_EQ(colour(w, QPalette::Window), QColor("navy")); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Declarations);
        QWidget window;
        QWidget* w = c.Make(&window);
        SetLook(w, c.Declarations);
        // An empty sheet proves that the colours checked next come from the palette.
        EXPECT_TRUE(w->styleSheet().isEmpty());
        // Look returns the text as it was given, selector and braces included, though none of it
        // is in the sheet.
        EXPECT_EQ(Look(w), c.Declarations);
        c.Check(w);
    }
}

// The declarations are taken whole or not at all: "background-color: red; padding: 16px;" keeps
// even its red in the sheet because of the padding. The others stay for a palette() colour, more
// than one rule, a selector for another class or name, or a part of a control such as ::item.
TEST(Look, WhatPaletteAndFontCannotCarryStaysAStyleSheet) {
    for (const char* declarations : {"background-color: red; padding: 16px;", "background: palette(button);",
                                     "QDialog { background: navy; } QLabel { color: white; }",
                                     "QLineEdit { background: red; }", "#other { background: red; }",
                                     "QListWidget::item { height: 16px; }"}) {
        SCOPED_TRACE(declarations);
        QWidget window;
        auto* label = new QLabel(&window);
        SetLook(label, declarations);
        EXPECT_EQ(label->styleSheet(), declarations);
        EXPECT_EQ(Look(label), declarations);
        // Set on the same label without clearing first, to show that changing from a sheet to a
        // palette look leaves no sheet behind.
        SetLook(label, "color: red;");
        EXPECT_TRUE(label->styleSheet().isEmpty()) << "a look by palette takes the sheet away";
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor("red"));
    }
}

TEST(Look, AnEmptyLookGivesBackWhatTheControlHadAndLeavesTheControlsInside) {
    QWidget window;
    QPalette own = window.palette();
    // Silver on the window gives the children a colour to inherit that can be told apart from the
    // look's navy and from a default.
    own.setColor(QPalette::Window, QColor("silver"));
    window.setPalette(own);
    auto* panel = new QWidget(&window);
    panel->setObjectName("pnSpots");
    auto* edit = new QLineEdit(panel);
    auto* button = new QPushButton(panel);
    // Taken before any look is set, as the values the inner controls must keep.
    const QColor editBase = edit->palette().color(QPalette::Base);
    const QColor buttonColour = button->palette().color(QPalette::Button);

    SetLook(panel, "#pnSpots { background: navy; }");
    EXPECT_EQ(panel->palette().color(QPalette::Window), QColor("navy"));
    EXPECT_EQ(edit->palette().color(QPalette::Base), editBase) << "an edit inside keeps its colours";
    EXPECT_EQ(button->palette().color(QPalette::Button), buttonColour);

    // A scroll box of controls is a panel too: the edits in its rows keep their base.
    auto* box = new QScrollArea(&window);
    // Made without a parent; setWidget hands it to the scroll box, which then owns it.
    auto* rows = new QWidget;
    auto* row = new QLineEdit(rows);
    box->setWidget(rows);
    SetLook(box, "QScrollArea { background: lightgray; }");
    // A scroll area shows its background on its viewport, so the colour is read there and not on
    // the box itself.
    EXPECT_EQ(box->viewport()->palette().color(QPalette::Window), QColor("lightgray"));
    EXPECT_EQ(row->palette().color(QPalette::Base), editBase);

    SetLook(panel, "");
    EXPECT_EQ(panel->palette().color(QPalette::Window), QColor("silver")) << "inherited again";
    // The flag was off before the look, so clearing turns it off again; the label below had it on
    // and keeps it.
    EXPECT_FALSE(panel->autoFillBackground());
    EXPECT_TRUE(Look(panel).isEmpty());

    // A control with a font and a palette of its own gets them back.
    auto* label = new QLabel(&window);
    // The label gets its italic font and fill flag before its first look, so they count as its own
    // and must survive every look after it.
    QFont italic = label->font();
    italic.setItalic(true);
    label->setFont(italic);
    label->setAutoFillBackground(true);
    SetLook(label, "background-color: red; font-weight: bold;");
    // The second look replaces the first instead of adding to it: bold goes, the background falls
    // back from red to the inherited silver, and only the text turns blue.
    SetLook(label, "color: blue;");
    EXPECT_FALSE(label->font().bold()) << "only what the new look names is changed";
    EXPECT_TRUE(label->font().italic());
    EXPECT_EQ(label->palette().color(QPalette::Window), QColor("silver"));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor("blue"));
    // A null string clears the look just as "" does above.
    SetLook(label, QString());
    EXPECT_TRUE(label->font().italic());
    EXPECT_TRUE(label->autoFillBackground());
}

// A look stays in force after it is set: a later setFont or setPalette is accepted, but the parts
// the look names are put back over it. Code that wants to change such a part has to change or
// clear the look.
TEST(Look, TheDeclaredPartsHoldOverAPaletteAndFontSetLater) {
    QWidget window;
    auto* list = new QPlainTextEdit(&window);
    SetLook(list, "QPlainTextEdit { background: navy; color: yellow; font-weight: bold; }");
    // The operator's font for the list: its own size and colour, not bold.
    QFont font = list->font();
    // The look names the weight but not the size, so of these two settings 20 points stays and the
    // bold is restored.
    font.setPointSize(20);
    font.setBold(false);
    list->setFont(font);
    QPalette palette = list->palette();
    // Text is named by the look and returns to yellow; Highlight is not, so its green stays.
    palette.setColor(QPalette::Text, QColor("black"));
    palette.setColor(QPalette::Highlight, QColor("green"));
    list->setPalette(palette);
    EXPECT_EQ(list->font().pointSize(), 20);
    EXPECT_TRUE(list->font().bold());
    EXPECT_EQ(list->palette().color(QPalette::Text), QColor("yellow"));
    EXPECT_EQ(list->palette().color(QPalette::Base), QColor("navy"));
    EXPECT_EQ(list->palette().color(QPalette::Highlight), QColor("green")) << "what the look leaves is the program's";

    SetLook(list, "");
    // The same font that was overruled above now applies in full, so clearing also ends the watch
    // over later changes.
    list->setFont(font);
    EXPECT_FALSE(list->font().bold()) << "no look holds once it is cleared";
}

}  // namespace
