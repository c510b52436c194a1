// TfmSpellStatus: the spelling status window (see Spellstatusform.h).
#include "client/gps/Spellstatusform.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "client/core/Appunit.h"
#include "client/contesthost/Spellstatus.h"
#include "platform/ui/Controls.h"
#include "platform/ui/QtText.h"
#include "platform/ui/Look.h"

// Shows one column per letter of the spelling, with the letter on green or red and three calls
// below it. The columns are built once, from SpellingByMode, and Refresh then matches them to the
// letters by position, so the by-mode and mixed lists must keep the same letter order. A click on
// a mode radio goes through PickView, which stores the view in core_ and redraws. The constructor
// doesn't call Refresh, so the calls stay empty until it runs. Position and size come from core_
// and go back to it on closing.
TfmSpellStatus::TfmSpellStatus(TTovraClientApp& core, QWidget* owner) : TForm(owner), core_(core) {
    setObjectName("fmSpellStatus");
    setWindowTitle("Spelling Status");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // The selector names the form itself, so the navy background doesn't spread to the child
    // widgets. It must equal the object name set above.
    SetLook(this, "#fmSpellStatus { background-color: navy; }");
    auto* sbSpell = NewNamed<QScrollArea>(this, "sbSpell");
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    outer->addWidget(sbSpell);
    auto* inside = new QWidget;
    auto* row = new QHBoxLayout(inside);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    pnModes_ = NewNamed<QWidget>(inside, "pnModes");
    auto* modes = new QVBoxLayout(pnModes_);
    rbCW = NewNamed<QRadioButton>(pnModes_, "rbCW", "CW");
    rbPhone = NewNamed<QRadioButton>(pnModes_, "rbPhone", "PH");
    rbMixed = NewNamed<QRadioButton>(pnModes_, "rbMixed", "MX");
    for (QRadioButton* b : {rbCW, rbPhone, rbMixed}) {
        SetLook(b, "color: white;");
        modes->addWidget(b);
    }
    modes->addStretch();
    row->addWidget(pnModes_);
    columns_ = new QWidget(inside);
    new QHBoxLayout(columns_);
    columns_->layout()->setContentsMargins(1, 0, 0, 0);
    columns_->layout()->setSpacing(0);
    row->addWidget(columns_);
    row->addStretch();
    sbSpell->setWidget(inside);
    sbSpell->setWidgetResizable(true);

    if (core_.SpellingByMode != nullptr)
        for (int i = 0; i < core_.SpellingByMode->Count(); ++i) AddLetterColumn(core_.SpellingByMode->Items(i).GetLetter());
    connect(rbCW, &QRadioButton::clicked, this, [this] { PickView(0); });
    connect(rbPhone, &QRadioButton::clicked, this, [this] { PickView(1); });
    connect(rbMixed, &QRadioButton::clicked, this, [this] { PickView(2); });

    core_.ReadSpellingWindowPosition();
    // A width or height that isn't positive counts as no stored size, and the window is then sized
    // to its contents.
    if (core_.SpellingWindowWidth > 0 && core_.SpellingWindowHeight > 0) {
        setGeometry(core_.SpellingWindowLeft, core_.SpellingWindowTop, core_.SpellingWindowWidth,
                    core_.SpellingWindowHeight);
    } else {
        // Each column takes ColumnWidth plus one pixel, so five letters need 5 + 5 * ColumnWidth,
        // with the mode panel and 4 pixels added.
        const int n = static_cast<int>(columnList_.size());
        resize(n + n * ColumnWidth + pnModes_->sizeHint().width() + 4, pnModes_->sizeHint().height() + 5 + 24);
    }
}

void TfmSpellStatus::AddLetterColumn(char letter) {
    TColumn column{};
    column.Panel = new QWidget(columns_);
    column.Panel->setFixedWidth(ColumnWidth);
    SetLook(column.Panel, "background-color: silver;");
    auto* stack = new QVBoxLayout(column.Panel);
    stack->setContentsMargins(1, 1, 1, 1);
    column.Letter = new QLabel(QString(QChar(letter)), column.Panel);
    column.Letter->setAlignment(Qt::AlignCenter);
    stack->addWidget(column.Letter);
    // The loop variable is a reference to the pointer, so each new label is stored in
    // column.Calls; a copy would leave the array null for Refresh.
    for (QLabel*& call : column.Calls) {
        call = new QLabel(column.Panel);
        call->setAlignment(Qt::AlignCenter);
        stack->addWidget(call);
    }
    columns_->layout()->addWidget(column.Panel);
    columnList_.push_back(column);
}

void TfmSpellStatus::PickView(int view) {
    core_.SpellingView = view;
    Refresh(view);
}

void TfmSpellStatus::Refresh(int view) {
    // Checking the radio in code doesn't raise clicked, so Refresh doesn't come back through
    // PickView.
    view_ = view;
    (view == 0 ? rbCW : view == 1 ? rbPhone : rbMixed)->setChecked(true);
    TSpellStatusList* letters = view == 2 ? core_.SpellingMixed.get() : core_.SpellingByMode.get();
    // Without a list the radio has already moved, but the columns keep their last contents.
    if (letters == nullptr) return;
    // Stops at the shorter of the two, since the list may no longer have as many letters as there
    // were when the columns were built.
    for (size_t i = 0; i < columnList_.size() && static_cast<int>(i) < letters->Count(); ++i) {
        const TSpellStatus& letter = letters->Items(static_cast<int>(i));
        TColumn& column = columnList_[i];
        // A blank letter's column is hidden, not removed, so the positions after it still match
        // the list.
        column.Panel->setVisible(!letter.IsBlank());
        // Views 0 and 1 ask whether the letter is supplied in that one mode; the mixed view asks
        // whether it is filled.
        const bool filled = view == 0 ? letter.IsSuppliedInMode(0) : view == 1 ? letter.IsSuppliedInMode(1)
                                                                               : letter.IsFilled();
        SetLook(column.Letter, QString("font: bold 24pt; color: white; background-color: %1;")
                                   .arg(filled ? "green" : "red"));
        for (int k = 0; k < 3; ++k) {
            // The mixed view takes its calls from the union of candidates, the others from their
            // own mode. A call that supplies the letter in this view is then drawn green, the
            // others black.
            const std::string call = view == 2 ? letter.GetCandidateUnion(k) : letter.GetCandidate(k, view);
            column.Calls[k]->setText(ToQString(call));
            SetLook(column.Calls[k], QString("font-weight: bold; color: %1;")
                                         .arg(letter.IsSupplierInView(call, view) ? "green" : "black"));
        }
    }
}

void TfmSpellStatus::closeEvent(QCloseEvent* event) {
    core_.SpellingWindowTop = y();
    core_.SpellingWindowLeft = x();
    core_.SpellingWindowWidth = width();
    core_.SpellingWindowHeight = height();
    core_.SaveSpellingWindowPosition();
    TForm::closeEvent(event);
}
