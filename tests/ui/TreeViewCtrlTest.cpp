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
    std::vector<QTreeWidgetItem*> Items() const { return {root_, inbox_, subA_, subB_, sent_}; }
    std::vector<int> States() const {
        std::vector<int> states;
        for (QTreeWidgetItem* item : Items()) {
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
enum { kRoot, kInbox, kSubA, kSubB, kSent };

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

// Inbox holds mails of its own: they are chosen or cleared only by a click on Inbox or above it.
// A click on a subfolder changes what Inbox's box shows, never whether its own mails are split.
TEST_F(TreeTest, AFolderKeepsItsOwnItemsAsOnlyAClickOnItOrAboveLeavesThem) {
    CTreeViewCtrl::SetHoldsItems(inbox_, true);
    const struct {
        int Clicked;          // in the order of States()
        S States;             // root, Inbox, Sub A, Sub B, Sent
        bool InboxOwnChosen;  // what the split takes of Inbox itself
    } steps[] = {
        // Clearing its subfolders leaves Inbox's own mails in: partly ticked.
        {kSubA, {3, 3, 1, 2, 2}, true},
        {kSubB, {3, 3, 1, 1, 2}, true},
        {kSubA, {3, 3, 2, 1, 2}, true},
        {kSubB, {2, 2, 2, 2, 2}, true},
        // Inbox itself takes its mails and subfolders out, and brings them back.
        {kInbox, {3, 1, 1, 1, 2}, false},
        {kInbox, {2, 2, 2, 2, 2}, true},
        // Cleared, then a subfolder ticked and unticked: Inbox's mails stay out throughout.
        {kInbox, {3, 1, 1, 1, 2}, false},
        {kSubA, {3, 3, 2, 1, 2}, false},
        {kSubB, {3, 3, 2, 2, 2}, false},  // everything below, not Inbox itself
        {kSubA, {3, 3, 1, 2, 2}, false},
        {kSubB, {3, 1, 1, 1, 2}, false},
        // Everything cleared from the root (which holds no items), then one subfolder alone.
        {kInbox, {2, 2, 2, 2, 2}, true},
        {kRoot, {1, 1, 1, 1, 1}, false},
        {kSubB, {3, 3, 1, 2, 1}, false},
    };
    int step = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(step++);
        ClickBox(Items()[s.Clicked]);
        EXPECT_EQ(States(), s.States);
        EXPECT_EQ(CTreeViewCtrl::OwnItemsChosen(inbox_), s.InboxOwnChosen);
        EXPECT_EQ(CTreeViewCtrl::OwnItemsChosen(subB_), s.States[3] == TreeChecked);
    }
}

// A folder without items of its own has nothing of its own to choose: its box follows its
// subfolders, and it is taken while anything below it is.
TEST_F(TreeTest, AFolderWithoutItemsOfItsOwnFollowsItsSubfolders) {
    ClickBox(root_);
    ClickBox(subA_);
    EXPECT_EQ(States(), (S{3, 3, 2, 1, 1}));
    EXPECT_TRUE(CTreeViewCtrl::OwnItemsChosen(inbox_));
    ClickBox(subB_);
    ClickBox(sent_);  // ticking every folder one by one brings the root back
    EXPECT_EQ(States(), (S{2, 2, 2, 2, 2}));
    ClickBox(subA_);
    ClickBox(subB_);
    EXPECT_EQ(States(), (S{3, 1, 1, 1, 2}));
    EXPECT_FALSE(CTreeViewCtrl::OwnItemsChosen(inbox_));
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
