// The form base on the offscreen platform: Escape, modal results, activation, the ShowModal hook,
// centring and the Enter key.
#include "platform/ui/Form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QHBoxLayout>
#include <QGuiApplication>
#include <QVBoxLayout>

#include <functional>

#include "platform/ui/Messages.h"
#include "platform/ui/QtText.h"

namespace {

// A dialog whose outcome flag is cleared by activation and set by its button, as the system's are.
class TfmProbe : public TForm {
 public:
  TfmProbe() {
    auto* layout = new QVBoxLayout(this);
    ebText = new QLineEdit(this);
    bnCancel = new QPushButton("Cancel", this);
    bnOk = new QPushButton("Ok", this);
    layout->addWidget(ebText);
    layout->addWidget(bnCancel);
    layout->addWidget(bnOk);
    connect(bnOk, &QPushButton::clicked, this, [this] { bnOkClick(); });
    connect(bnCancel, &QPushButton::clicked, this, [this] { cancelClicks++; });
  }
  void bnOkClick() {
    okPressed = true;
    SetModalResult(mrOk);
  }

  QLineEdit* ebText;
  QPushButton* bnCancel;
  QPushButton* bnOk;
  bool okPressed = true;  // set before the first showing so that activation must clear it
  int showCount = 0;
  int cancelClicks = 0;

 protected:
  void FormShow() override { showCount++; }
  void FormActivate() override { okPressed = false; }
};

// The main window stand-in counts its activations the way the program's main window receives them.
class TMainProbe : public QWidget {
 public:
  int activations = 0;

 protected:
  bool event(QEvent* e) override {
    if (e->type() == FormActivationEvent()) {
      activations++;
      return true;
    }
    return QWidget::event(e);
  }
};

void PressKey(QWidget* target, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(target, &release);
}

class FormTest : public testing::Test {
 protected:
  void TearDown() override {
    SetShowModalHookForTests({});
    SetMainWindow(nullptr);
  }
};

TEST_F(FormTest, EscapeClosesAShownFormWithCancel) {
  TfmProbe form;
  form.show();
  ASSERT_TRUE(form.isVisible());
  PressKey(form.ebText, Qt::Key_Escape);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.ModalResult(), mrCancel);
}

TEST_F(FormTest, ARealModalShowingEndsWithTheResultOfItsClosing) {
  struct TCase {
    const char* name;
    std::function<void(TfmProbe&)> close;
    int expected;
  };
  const TCase cases[] = {
      {"Escape", [](TfmProbe& f) { PressKey(f.ebText, Qt::Key_Escape); }, mrCancel},
      {"window close button", [](TfmProbe& f) { f.close(); }, mrCancel},
      {"button with a modal result", [](TfmProbe& f) { f.bnOk->click(); }, mrOk},
      {"modal result set by code", [](TfmProbe& f) { f.SetModalResult(mrYes); }, mrYes},
      {"accept", [](TfmProbe& f) { f.accept(); }, mrOk},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TfmProbe form;
    QMetaObject::invokeMethod(&form, [&form, &c] { c.close(form); }, Qt::QueuedConnection);
    EXPECT_EQ(form.ShowModal(), c.expected);
    EXPECT_EQ(form.ModalResult(), c.expected);
    EXPECT_FALSE(form.isVisible());
  }
}

TEST_F(FormTest, SettingAModalResultOutsideAModalShowingDoesNotClose) {
  TfmProbe form;
  form.show();
  form.SetModalResult(mrOk);
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.ModalResult(), mrOk);
}

TEST_F(FormTest, ClosingWithAResultHidesANonModalShowing) {
  TfmProbe form;
  form.show();
  form.CloseWithResult(mrCancel);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.ModalResult(), mrCancel);
}

TEST_F(FormTest, ActivationRunsOnEveryShowing) {
  TfmProbe form;
  for (int i = 1; i <= 3; ++i) {
    form.okPressed = true;
    form.show();
    EXPECT_FALSE(form.okPressed) << "showing " << i;
    EXPECT_EQ(form.ActivationCount(), i);
    EXPECT_EQ(form.showCount, i);
    form.hide();
  }
  // Showing an already visible form is not a new showing.
  form.show();
  form.show();
  EXPECT_EQ(form.ActivationCount(), 4);
}

TEST_F(FormTest, TheHookScriptsTheModalShowing) {
  struct TCase {
    const char* name;
    std::function<int(TfmProbe&)> hook;
    int expected;
    bool okPressed;
  };
  const TCase cases[] = {
      {"hook answers a result", [](TfmProbe&) { return int(mrYes); }, mrYes, false},
      {"hook clicks a button", [](TfmProbe& f) { f.bnOk->click(); return int(mrNone); }, mrOk, true},
      {"hook presses Escape", [](TfmProbe& f) { PressKey(&f, Qt::Key_Escape); return int(mrNone); },
       mrCancel, false},
      {"hook does nothing", [](TfmProbe&) { return int(mrNone); }, mrCancel, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TfmProbe form;
    bool sawVisibleAndActivated = false;
    SetShowModalHookForTests([&](TForm* f) {
      auto& probe = static_cast<TfmProbe&>(*f);
      sawVisibleAndActivated = probe.isVisible() && probe.ActivationCount() == 1 && !probe.okPressed;
      return c.hook(probe);
    });
    EXPECT_EQ(form.ShowModal(), c.expected);
    EXPECT_TRUE(sawVisibleAndActivated);
    EXPECT_EQ(form.ModalResult(), c.expected);
    EXPECT_EQ(form.okPressed, c.okPressed);
    EXPECT_FALSE(form.isVisible());
  }
}

TEST_F(FormTest, TheWindowBelowIsActivatedWhenAModalFormCloses) {
  TMainProbe main;
  SetMainWindow(&main);
  TfmProbe outer, inner;
  int outerActivationsAfterInner = 0;
  int mainActivationsAfterInner = -1;
  SetShowModalHookForTests([&](TForm* f) {
    if (f == &outer) {
      EXPECT_EQ(inner.ShowModal(), mrCancel);
      outerActivationsAfterInner = outer.ActivationCount();
      mainActivationsAfterInner = main.activations;
    } else {
      EXPECT_EQ(f, &inner) << "a form the test did not show";
    }
    return int(mrNone);
  });
  outer.ShowModal();
  EXPECT_EQ(outerActivationsAfterInner, 2);  // its showing, then the return from the inner form
  EXPECT_EQ(mainActivationsAfterInner, 0);   // the inner form gives the activation to the outer one
  EXPECT_EQ(main.activations, 1);
  SetShowModalHookForTests([](TForm*) { return int(mrOk); });
  outer.ShowModal();
  EXPECT_EQ(main.activations, 2);
}

TEST_F(FormTest, CentresOnTheMainWindowTruncatingHalves) {
  struct TCase {
    QRect main;
    QSize form;
    QPoint expected;
  };
  const TCase cases[] = {
      {{100, 50, 1013, 712}, {400, 300}, {406, 256}},  // odd differences: 613/2, 412/2
      {{0, 0, 500, 400}, {501, 403}, {0, -1}},        // -1/2 is 0, -3/2 is -1 (toward zero, not down)
      {{-20, 10, 300, 200}, {300, 200}, {-20, 10}},
  };
  TMainProbe main;
  SetMainWindow(&main);
  for (const TCase& c : cases) {
    main.setGeometry(c.main);
    TfmProbe form;
    form.resize(c.form);
    form.CenterOnMainWindow();
    EXPECT_EQ(form.pos(), c.expected) << c.main.x() << "," << c.main.width();
  }
}

// A small dialog opens as wide as its caption, so the caption bar need not cut it; its layout still
// keeps it as large as its controls.
TEST_F(FormTest, ADialogOpensAsWideAsItsCaption) {
  TfmProbe form;
  form.setWindowTitle("Setting Operator ID");
  form.show();
  EXPECT_GE(form.width(), form.fontMetrics().horizontalAdvance(form.windowTitle()));
  form.hide();

  TfmProbe wide;
  wide.setWindowTitle("Wide");
  auto* label = new QLabel(QString(120, 'W'), &wide);
  wide.layout()->addWidget(label);
  wide.show();
  QApplication::processEvents();
  EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
}

// A form centred before its layout has sized it opens centred at its real size, and every form opens
// with its whole frame and its buttons within the screen's available area; one taller than the screen
// scrolls its content.
TEST_F(FormTest, AFormOpensCentredAtItsRealSizeWithinTheScreen) {
  TMainProbe main;
  SetMainWindow(&main);
  SetShowModalHookForTests([](TForm*) { return int(mrOk); });
  const QRect area = main.screen()->availableGeometry();
  struct TCase {
    const char* what;
    int contentHeight;  // the height the layout needs
    QPoint placedAt;    // where the opener moved it, centred or not, before the showing
    bool centre;        // centred on the main window (else placed at placedAt)
  };
  const int tall = area.height() + 200;
  const TCase cases[] = {
      {"centred on the main window before the layout ran", area.height() - 40, {}, true},
      {"a small form centred", 120, {}, true},
      {"placed past the right and bottom edges", 150, {area.right() - 20, area.bottom() - 20}, false},
      {"placed above and left of the screen", 150, {area.left() - 300, area.top() - 300}, false},
      {"taller than the screen", tall, {}, true},
  };
  main.setGeometry(area.adjusted(0, 0, -area.width() / 4, -area.height() / 4));
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TfmProbe form;
    form.setWindowTitle("Placement");
    auto* filler = new QWidget(&form);
    filler->setMinimumHeight(c.contentHeight - 80);
    static_cast<QVBoxLayout*>(form.layout())->insertWidget(0, filler);
    if (c.centre) form.CenterOnMainWindow();
    else form.move(c.placedAt);
    form.ShowModal();
    form.show();
    const QRect frame = form.frameGeometry();
    EXPECT_TRUE(area.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    if (c.contentHeight >= area.height()) {
      EXPECT_NE(form.findChild<QScrollArea*>(), nullptr) << "its content scrolls";
      continue;
    }
    for (QPushButton* button : {form.bnOk, form.bnCancel})
      EXPECT_TRUE(area.contains(QRect(button->mapToGlobal(QPoint(0, 0)), button->size()))) << button->text().toStdString();
    if (c.centre) {
      // Centred at the size it has (the window manager's frame, known only once shown, may shift it by its
      // own width).
      const QRect outer = main.frameGeometry();
      const int margin = (frame.width() - form.width()) / 2;
      EXPECT_NEAR(frame.left(), outer.left() + (outer.width() - form.width()) / 2, margin);
      EXPECT_NEAR(frame.top(), std::max(area.top(), outer.top() + (outer.height() - form.height()) / 2), margin);
    }
    form.hide();
  }
}

// A form too tall for the screen scrolls its content while its row of closing buttons stays in view.
TEST_F(FormTest, ATallFormKeepsItsButtonRowInViewBelowItsScrolledContent) {
  SetShowModalHookForTests([](TForm*) { return int(mrOk); });
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  TForm form;
  auto* column = new QVBoxLayout(&form);
  auto* filler = new QLabel("Tall", &form);
  filler->setMinimumHeight(area.height() + 300);
  column->addWidget(filler);
  auto* row = new QHBoxLayout;
  auto* apply = new QPushButton("Apply", &form);
  auto* cancel = new QPushButton("Cancel", &form);
  row->addWidget(apply);
  row->addStretch();
  row->addWidget(cancel);
  column->addLayout(row);
  form.ShowModal();
  form.show();
  EXPECT_TRUE(area.contains(form.frameGeometry()));
  auto* scroll = form.findChild<QScrollArea*>();
  ASSERT_NE(scroll, nullptr);
  EXPECT_TRUE(scroll->isAncestorOf(filler));
  for (QPushButton* button : {apply, cancel}) {
    EXPECT_FALSE(scroll->isAncestorOf(button)) << button->text().toStdString();
    EXPECT_TRUE(area.contains(QRect(button->mapToGlobal(QPoint(0, 0)), button->size()))) << button->text().toStdString();
  }
  // A second showing keeps the one scroll area.
  form.hide();
  form.ShowModal();
  EXPECT_EQ(form.findChildren<QScrollArea*>().size(), 1);
}

TEST_F(FormTest, CentringWithoutAMainWindowLeavesTheFormAlone) {
  TfmProbe form;
  form.move(33, 44);
  form.CenterOnMainWindow();
  EXPECT_EQ(form.pos(), QPoint(33, 44));
}

TEST_F(FormTest, EnterInAFieldPressesOnlyAChosenDefaultButton) {
  TfmProbe form;
  form.show();
  PressKey(form.ebText, Qt::Key_Return);
  EXPECT_EQ(form.cancelClicks, 0);
  EXPECT_FALSE(form.okPressed);
  EXPECT_TRUE(form.isVisible());
  form.hide();

  TfmProbe chosen;
  chosen.bnOk->setDefault(true);
  chosen.show();
  PressKey(chosen.ebText, Qt::Key_Return);
  EXPECT_TRUE(chosen.okPressed);
  EXPECT_EQ(chosen.cancelClicks, 0);
}

TEST_F(FormTest, FormsAreAvailableInsideAQtApplication) { EXPECT_TRUE(FormsAvailable()); }

TEST(QtText, ReadsUtf8AndFallsBackToLatin1ByteForByte) {
  EXPECT_EQ(ToQString("K5ABC"), QString("K5ABC"));
  EXPECT_EQ(ToQString("Caf\xc3\xa9"), QString::fromUtf8("Caf\xc3\xa9"));
  const QString latin = ToQString("Caf\xe9");
  ASSERT_EQ(latin.size(), 4);
  EXPECT_EQ(latin.at(3).unicode(), 0xE9);
  EXPECT_EQ(FromQString(ToQString("Caf\xc3\xa9")), "Caf\xc3\xa9");
}

}  // namespace
