#include <gtest/gtest.h>

#include <QTest>

#include "ui/TreeViewCtrl.h"

namespace pelmora {
namespace {

// Root Item
//   Inbox
//     Sub A
//     Sub B
//   Sent
class TreeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = Add(nullptr, "Root Item");
        tree_.RootItem = root_;
        inbox_ = Add(root_, "Inbox");
        subA_ = Add(inbox_, "Sub A");
        subB_ = Add(inbox_, "Sub B");
        sent_ = Add(root_, "Sent");
        tree_.expandAll();
        tree_.resize(300, 300);
        tree_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree_));
    }

    QTreeWidgetItem* Add(QTreeWidgetItem* parent, const char* label) {
        auto* item = new QTreeWidgetItem(QStringList{label});
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        CTreeViewCtrl::SetCheckState(item, TreeChecked);
        if (parent)
            parent->addChild(item);
        else
            tree_.addTopLevelItem(item);
        return item;
    }

    void ClickBox(QTreeWidgetItem* item) {
        QTest::mouseClick(tree_.viewport(), Qt::LeftButton, {}, tree_.CheckBoxRect(item).center());
    }
    void ClickLabel(QTreeWidgetItem* item) {
        const QRect row = tree_.visualItemRect(item);
        QTest::mouseClick(tree_.viewport(), Qt::LeftButton, {},
                          QPoint(row.right() - 5, row.center().y()));
    }
    std::vector<int> States() const {
        std::vector<int> states;
        for (QTreeWidgetItem* item : {root_, inbox_, subA_, subB_, sent_}) {
            states.push_back(CTreeViewCtrl::GetCheckState(item));
        }
        return states;
    }

    CTreeViewCtrl tree_;
    QTreeWidgetItem* root_ = nullptr;
    QTreeWidgetItem* inbox_ = nullptr;
    QTreeWidgetItem* subA_ = nullptr;
    QTreeWidgetItem* subB_ = nullptr;
    QTreeWidgetItem* sent_ = nullptr;
};

using S = std::vector<int>;

TEST_F(TreeTest, ClicksPropagateDownAndUp) {
    ClickBox(subA_);  // unticking one child: parent and root partly ticked
    EXPECT_EQ(States(), (S{3, 3, 1, 2, 2}));
    ClickBox(subB_);  // unticking the last ticked child: parent clear, root partly
    EXPECT_EQ(States(), (S{3, 1, 1, 1, 2}));
    ClickBox(subA_);  // ticking children one by one brings the parent back
    ClickBox(subB_);
    EXPECT_EQ(States(), (S{2, 2, 2, 2, 2}));
    ClickBox(inbox_);  // a folder takes its subfolders with it
    EXPECT_EQ(States(), (S{3, 1, 1, 1, 2}));
    ClickBox(root_);  // partly ticked becomes clear, not ticked, everywhere below
    EXPECT_EQ(States(), (S{1, 1, 1, 1, 1}));
    ClickBox(root_);
    EXPECT_EQ(States(), (S{2, 2, 2, 2, 2}));
}

TEST_F(TreeTest, PartlyTickedFolderGoesClear) {
    ClickBox(subA_);
    ASSERT_EQ(CTreeViewCtrl::GetCheckState(inbox_), TreePartlyChecked);
    ClickBox(inbox_);
    EXPECT_EQ(States(), (S{3, 1, 1, 1, 2}));
}

// Inbox holds mails of its own: clearing its subfolders leaves it partly ticked, so that its
// own mails are split; only a click on it (or above it) clears it.
TEST_F(TreeTest, AFolderWithItemsOfItsOwnStaysPartlyTicked) {
    CTreeViewCtrl::SetHoldsItems(inbox_, true);
    ClickBox(subA_);
    ClickBox(subB_);
    EXPECT_EQ(States(), (S{3, 3, 1, 1, 2}));
    ClickBox(subA_);  // ticking a subfolder again
    EXPECT_EQ(States(), (S{3, 3, 2, 1, 2}));
    ClickBox(subB_);
    EXPECT_EQ(States(), (S{2, 2, 2, 2, 2}));
    ClickBox(inbox_);  // the folder itself takes its mails and subfolders out
    EXPECT_EQ(States(), (S{3, 1, 1, 1, 2}));
    ClickBox(inbox_);
    EXPECT_EQ(States(), (S{2, 2, 2, 2, 2}));
    // The root never holds items: with every folder clear it is clear.
    ClickBox(inbox_);
    ClickBox(sent_);
    EXPECT_EQ(States(), (S{1, 1, 1, 1, 1}));
}

TEST_F(TreeTest, LabelsAndKeysAndEmptyTree) {
    ClickLabel(inbox_);
    EXPECT_EQ(States(), (S{2, 2, 2, 2, 2}));
    EXPECT_EQ(tree_.currentItem(), inbox_);
    QTest::keyClick(&tree_, Qt::Key_Space);  // the space bar toggles the current folder
    EXPECT_EQ(States(), (S{3, 1, 1, 1, 2}));

    // Before a scan has loaded folders, a click on the root's box changes nothing.
    delete inbox_;
    delete sent_;
    ClickBox(root_);
    EXPECT_EQ(CTreeViewCtrl::GetCheckState(root_), TreePartlyChecked);
}

}  // namespace
}  // namespace pelmora
