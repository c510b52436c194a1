/*
 * Builds a box of root folders above a folder tree and keeps the two in step. Choosing a root
 * re-roots the file system model and clears the tree's selection, so a folder must be selected
 * after its root is shown. The tree's current index is the only record of the choice, and the
 * questions about the chosen folder read it from there.
 */
#include "platform/ui/FolderPicker.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QTreeView>
#include <QVBoxLayout>

#include "platform/ui/Controls.h"
#include "platform/ui/QtText.h"

TFolderPicker::TFolderPicker(QWidget* parent, QVBoxLayout* column) {
    DriveComboBox1 = NewNamed<QComboBox>(parent, "DriveComboBox1");
    // The root is always entry 0, which Reset and SetFolder fall back on. The path is stored as
    // item data, where ShowDrive reads it.
    DriveComboBox1->addItem(QDir::rootPath(), QDir::rootPath());
    const QString home = QDir::homePath();
    if (home != QDir::rootPath()) DriveComboBox1->addItem(home, home);
    folders_ = new QFileSystemModel(parent);
    folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    DirectoryListBox1 = NewNamed<QTreeView>(parent, "DirectoryListBox1");
    DirectoryListBox1->setModel(folders_);
    // Leaves only the name column of the file system model.
    for (int c = 1; c < folders_->columnCount(); ++c) DirectoryListBox1->hideColumn(c);
    DirectoryListBox1->setHeaderHidden(true);
    column->addWidget(DriveComboBox1);
    column->addWidget(DirectoryListBox1);
    ShowDrive();
    // Connected after the first ShowDrive. The handlers keep this picker's address, so it must
    // stay in place while the controls can still signal.
    QObject::connect(DriveComboBox1, &QComboBox::currentIndexChanged, parent, [this] { ShowDrive(); });
    QObject::connect(DirectoryListBox1, &QTreeView::clicked, parent, [this](const QModelIndex& index) {
        DirectoryListBox1->setCurrentIndex(index);
    });
}

void TFolderPicker::ShowDrive() {
    const QString root = DriveComboBox1->currentData().toString();
    DirectoryListBox1->setRootIndex(folders_->setRootPath(root.isEmpty() ? QDir::rootPath() : root));
    DirectoryListBox1->setCurrentIndex(QModelIndex());
}

std::string TFolderPicker::ChosenFolder() const {
    const QModelIndex current = DirectoryListBox1->currentIndex();
    return current.isValid() ? FromQString(folders_->filePath(current)) : std::string();
}

std::string TFolderPicker::Folder() const {
    const std::string chosen = ChosenFolder();
    return chosen.empty() ? FromQString(folders_->rootPath()) : chosen;
}

void TFolderPicker::Reset() {
    DriveComboBox1->setCurrentIndex(0);
    // Called directly because the box does not signal when entry 0 was already current.
    ShowDrive();
}

void TFolderPicker::SetFolder(const std::string& folder) {
    const QFileInfo info(ToQString(folder));
    if (folder.empty() || !info.isDir()) {
        DirectoryListBox1->setCurrentIndex(QModelIndex());
        return;
    }
    const QString path = info.absoluteFilePath();
    // The home folder's drive when the folder lies under it, the root's otherwise.
    int drive = 0;
    for (int i = 0; i < DriveComboBox1->count(); ++i) {
        const QString root = DriveComboBox1->itemData(i).toString();
        // The added slash keeps "/home/anna" from matching the root "/home/ann". The last match
        // wins, so the home folder, added after "/", takes precedence.
        if (path == root || path.startsWith(root.endsWith('/') ? root : root + '/')) drive = i;
    }
    // A change of entry runs ShowDrive at once, which clears the selection; the folder is
    // therefore selected afterwards.
    if (DriveComboBox1->currentIndex() != drive) DriveComboBox1->setCurrentIndex(drive);
    const QModelIndex index = folders_->index(path);
    DirectoryListBox1->setCurrentIndex(index);
    DirectoryListBox1->scrollTo(index);
}
