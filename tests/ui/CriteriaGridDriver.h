#pragma once
// Drives the criteria grid as a user does: clicks on cells, a day set in the date picker and
// Enter, a choice in a drop-down list.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QTest>

#include "ui/CriteriaGrid.h"
#include "ui/EditableList.h"

namespace pelmora::test {

class GridDriver {
  public:
    explicit GridDriver(CCriteriaGrid& grid) : grid_(grid) {}

    // A click on the cell's centre where the window system delivers it: to the innermost widget
    // there, the cell's open editor or the list's viewport.
    void Click(int row, int column) {
        CListCtrlFileDetails* list = grid_.List();
        const QModelIndex index = list->model()->index(row, column);
        list->scrollTo(index);
        const QPoint at = list->visualRect(index).center();
        QWidget* target = list->viewport()->childAt(at);
        if (target == nullptr) target = list->viewport();
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(list->viewport(), at));
    }

    void SetDate(int row, int column, const QDate& date) {
        Click(row, column);
        QDateEdit* picker = grid_.CriteriaDatePicker();
        ASSERT_TRUE(picker->isVisible());
        picker->setDate(date);
        QTest::keyClick(picker, Qt::Key_Return);
        EXPECT_FALSE(picker->isVisible());
    }

    // The entries the cell's drop-down list offers; the edit is left without a choice.
    QStringList Choices(int row, int column) {
        QComboBox* combo = OpenList(row, column);
        QStringList items;
        for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
        combo->hidePopup();
        grid_.List()->EndCellEdit(false);
        return items;
    }

    void Choose(int row, int column, const QString& text) {
        QComboBox* combo = OpenList(row, column);
        const int at = combo->findText(text);
        ASSERT_GE(at, 0) << text.toStdString();
        combo->view()->setCurrentIndex(combo->model()->index(at, 0));
        QTest::keyClick(combo->view(), Qt::Key_Return);
        EXPECT_FALSE(grid_.List()->Editing());
    }

  private:
    QComboBox* OpenList(int row, int column) {
        Click(row, column);
        QComboBox* combo = grid_.ApplyUptoCombo();
        EXPECT_TRUE(combo->isVisible());
        EXPECT_TRUE(QTest::qWaitFor([combo] { return combo->view()->isVisible(); }, 2000));
        return combo;
    }

    CCriteriaGrid& grid_;
};

}  // namespace pelmora::test
