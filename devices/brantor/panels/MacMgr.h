// The macro manager: the radio's named command lists, added, replaced, removed, tried on the radio and
// written back to the macro file.
#pragma once

#include <functional>
#include <string>

#include "devices/brantor/panels/MacroList.h"
#include "platform/ui/Form.h"

class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace brantor {

class TfmMacMgr : public TForm {
public:
    explicit TfmMacMgr(QWidget* parent = nullptr);

    QTreeWidget* lvMacros;
    QLineEdit* ebMacroName;
    QLineEdit* ebMacroCommands;
    QPushButton* bnAdd;
    QPushButton* bnRemove;
    QPushButton* bnModify;
    QPushButton* bnReplace;
    QPushButton* bnTest;
    QPushButton* bnSave;
    QPushButton* bnSaveAs;
    QPushButton* bnClose;

    std::string MacroFile;  // at most 260 characters
    std::function<void(const std::string& commands)> TestMacro;
    TMacroList Macros;
    std::string ModifiedName;
    bool Changed = false;
    bool Saved = false;

    void bnAddClick();
    void bnRemoveClick();
    void bnModifyClick();
    void bnReplaceClick();
    void bnTestClick();
    void bnSaveClick();
    void bnSaveAsClick();
    void reject() override;  // Close, Escape and the close box

protected:
    void FormShow() override;

private:
    void Refill();
    int SelectedRow() const;
    bool EditsStorable();
    bool WriteTo(const std::string& path);
    bool shownBefore_ = false;
    bool closing_ = false;
};

}  // namespace brantor
