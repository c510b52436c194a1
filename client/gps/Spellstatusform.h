// TfmSpellStatus: the "Spelling Status" window, one column per letter of the words to spell, shown for
// CW, phone or both modes together.
#pragma once

#include <vector>

#include "platform/ui/Form.h"

class QLabel;
class QRadioButton;
class QScrollArea;
class QWidget;
class TTovraClientApp;

class TfmSpellStatus : public TForm {
public:
    TfmSpellStatus(TTovraClientApp& core, QWidget* owner = nullptr);
    // 0 CW, 1 phone, 2 both modes.
    void Refresh(int view);
    int View() const { return view_; }
    QRadioButton *rbCW = nullptr, *rbPhone = nullptr, *rbMixed = nullptr;
    static constexpr int ColumnWidth = 56;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct TColumn {
        QWidget* Panel;
        QLabel* Letter;
        QLabel* Calls[3];
    };
    void AddLetterColumn(char letter);
    void PickView(int view);

    TTovraClientApp& core_;
    QWidget* pnModes_ = nullptr;
    QWidget* columns_ = nullptr;
    std::vector<TColumn> columnList_;
    int view_ = 0;
};
