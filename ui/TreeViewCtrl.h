#pragma once
// The folder tree of Select && Split: a plain tree whose check boxes have three states. A
// click on a box toggles the item (a partly ticked item becomes clear), gives its state to
// everything below it and recomputes every item above it from its children. A folder that
// holds items of its own is cleared only by a click on it or above it: with all its
// subfolders cleared it stays partly ticked, and its own items are split.
#include <QTreeWidget>

namespace pelmora {

enum TreeCheckState : int { TreeUnchecked = 1, TreeChecked = 2, TreePartlyChecked = 3 };

class CTreeViewCtrl : public QTreeWidget {
    Q_OBJECT
  public:
    explicit CTreeViewCtrl(QWidget* parent = nullptr);

    // The tree's "Root Item", or null before a scan built the tree.
    QTreeWidgetItem* RootItem = nullptr;

    static int GetCheckState(const QTreeWidgetItem* item);
    static void SetCheckState(QTreeWidgetItem* item, int state);
    // Whether the item's folder holds items of its own (none before it is told).
    static bool HoldsItems(const QTreeWidgetItem* item);
    static void SetHoldsItems(QTreeWidgetItem* item, bool holds);
    static bool AllSiblingsUnchecked(const QTreeWidgetItem* item);
    static bool AllSiblingsChecked(const QTreeWidgetItem* item);
    static void UpdateAncestors(QTreeWidgetItem* item);
    static void SetDescendantsState(QTreeWidgetItem* item);

    // The click on an item's check box, as the mouse or the space bar gives it.
    void ToggleItem(QTreeWidgetItem* item);
    // The check box's place in the item's row, in viewport coordinates.
    QRect CheckBoxRect(const QTreeWidgetItem* item) const;

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace pelmora
