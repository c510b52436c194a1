// TfmStateSelect: the state selection dialog of a multi-state contest. Every state is a check box in
// two lists; the operator ticks them by hand or has a KML file of the planned route scanned, and the
// ticks are written to the state selection file whenever the dialog closes.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/Form.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
struct TStateSelectionRequest;

class TfmStateSelect : public TForm {
    Q_OBJECT

public:
    explicit TfmStateSelect(QWidget* owner = nullptr);

    // ---- set by the creator before the showing
    std::string StatesFile;
    std::string StateRangesFile, StateNameFile, MapsDirectory;
    std::vector<std::string> CountyCodes;  // each begins with its state's two-letter abbreviation
    std::string PolygonDirectory;
    // ---- answers
    int SelectedCount = 0;
    bool Applied = false;

    // Entries in display order: the first 26 lines of the states file go left, the rest right.
    void AddState(const std::string& entry, bool ticked);
    // The names of the states the route in ebFileToScan enters (sorted, no duplicates).
    void ScanRouteFile(std::vector<std::string>& results, const std::string& stateNameFile,
                       const std::vector<std::string>& countyCodes);
    void SaveSelections();
    void ClearSavedSelections();
    void UncheckAll();
    int CheckedCount() const;

    // ---- handlers
    void FormClose();
    void bnCheckAllClick();
    void bnUnCheckAllClick();
    void bnApplyClick();
    void bnCancelClick();
    void bnBrowseClick();
    void bnScanClick();

    // ---- controls
    QPlainTextEdit* moInstructions = nullptr;
    QPlainTextEdit* moNote = nullptr;
    QListWidget* cklStates = nullptr;
    QListWidget* cklStatesRight = nullptr;
    QPushButton* bnCheckAll = nullptr;
    QPushButton* bnUnCheckAll = nullptr;
    QPushButton* bnScan = nullptr;
    QPushButton* bnBrowse = nullptr;
    QPushButton* bnApply = nullptr;
    QPushButton* bnCancel = nullptr;
    QLineEdit* ebFileToScan = nullptr;
    QComboBox* cbCtyStateSeparator = nullptr;

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void SetAll(bool ticked);
};

// The state selection of the new-contest dialog: fills the dialog from the request's states file,
// shows it and answers the number of states ticked at Apply (0 when it was not applied); the chosen
// separator goes back in the request.
int SelectStatesWithDialog(TStateSelectionRequest& request, QWidget* owner = nullptr);
