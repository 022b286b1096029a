#pragma once
// The folder tree of Select && Split: a plain tree whose check boxes have three states. Each
// folder's own items are chosen or cleared only by a click on its box or on a box above it,
// which sets the folder and everything below it (a partly ticked box clears). A box shows what
// is chosen of its folder and everything below it: ticked when all of it, clear when none of
// it, partly ticked otherwise. A folder with no items of its own has nothing of its own to
// choose: its box follows its subfolders.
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
    // As a builder gives an item its box: its own items chosen unless it is clear.
    static void SetCheckState(QTreeWidgetItem* item, int state);
    // Whether the item's folder holds items of its own (none before it is told).
    static bool HoldsItems(const QTreeWidgetItem* item);
    static void SetHoldsItems(QTreeWidgetItem* item, bool holds);
    // Whether the split takes the folder itself: its own items are chosen.
    static bool OwnItemsChosen(const QTreeWidgetItem* item);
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
