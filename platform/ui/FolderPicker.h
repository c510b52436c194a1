// The drive box and folder list pair that the folder-choosing dialogs share (backup folder, recorder
// destination, the maps' save folders). The "drives" are the roots this platform offers: the file
// system's root and the user's home folder. The two controls keep the names the dialogs and their
// tests know them by ("DriveComboBox1", "DirectoryListBox1").
#pragma once

#include <string>

class QComboBox;
class QFileSystemModel;
class QTreeView;
class QVBoxLayout;
class QWidget;

class TFolderPicker {
 public:
    // Makes both controls in `parent` and adds them, drive box first, to `column`.
    TFolderPicker(QWidget* parent, QVBoxLayout* column);

    QComboBox* DriveComboBox1 = nullptr;
    QTreeView* DirectoryListBox1 = nullptr;

    // The folder clicked in the list; the drive's root while none is.
    std::string Folder() const;
    // The folder clicked in the list, "" while none is.
    std::string ChosenFolder() const;
    // Shows the drive that holds `folder` and selects it; a folder that does not exist selects nothing.
    void SetFolder(const std::string& folder);
    // Forgets the choice and shows the first drive again.
    void Reset();

 private:
    void ShowDrive();
    QFileSystemModel* folders_ = nullptr;
};
