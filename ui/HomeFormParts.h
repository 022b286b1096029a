#pragma once
// What the home form's source files share: the file list's columns and the small helpers
// around paths, dates and pictures.
#include <QDate>
#include <QIcon>
#include <ctime>
#include <string>

class QWidget;

namespace pelmora::form_parts {

enum FileColumn : int {
    CheckColumn = 0,
    NameColumn = 1,
    SizeColumn = 2,
    TimeColumn = 3,
    PathColumn = 4
};
inline constexpr int kFileListColumns = 5;
inline constexpr int kModifiedRole = Qt::UserRole;      // the file's time beside its display text
inline constexpr int kFolderIdRole = Qt::UserRole + 1;  // a tree item's folder id

// One check box image of the list headers: 1 clear, 2 ticked, 3 partly ticked.
QIcon CheckImage(const QWidget* owner, int state);
// The icon of a folder-tree image index.
QIcon FolderImage(const QWidget* owner, int image);
// A file's identity in the lists: its canonical path (links resolved), exact in case.
std::string CanonicalPath(const std::string& path);

}  // namespace pelmora::form_parts
