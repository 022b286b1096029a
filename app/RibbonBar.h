#pragma once
// The frame's ribbon: a row of category tabs with the Language and Style drop-downs at its
// right end, and below it the active category's one panel of large buttons. Built from the
// layout tables of Commands.h; every caption and tooltip comes from the string table.
#include <QWidget>
#include <map>

#include "app/Commands.h"

class QAction;
class QButtonGroup;
class QLabel;
class QMenu;
class QStackedWidget;
class QToolButton;

namespace pelmora {

class RibbonBar : public QWidget {
    Q_OBJECT
  public:
    explicit RibbonBar(QWidget* parent = nullptr);

    // Enables and marks every button and menu item by the states of ComputeCommandStates.
    void ApplyStates(const std::map<int, CommandState>& states);
    // Captions, tooltips and menu texts again from the string table (after a language change).
    void Retranslate();

    int CategoryCount() const;
    int CurrentCategory() const;
    void SetCurrentCategory(int index);
    QToolButton* Button(int command) const;        // a panel button; null when none
    QAction* MenuAction(int command) const;        // a Language or Style menu item
    QToolButton* TabRowButton(int command) const;  // 34000 Style, 34001 Language

  signals:
    void CommandTriggered(int command);

  private:
    struct Category {
        int CaptionId;
        QToolButton* Tab;
        QLabel* PanelCaption;
    };
    QToolButton* AddTabRowMenu(int command, const std::vector<MenuItemSpec>& items);

    std::vector<Category> categories_;
    QButtonGroup* tabs_;
    QStackedWidget* panels_;
    std::map<int, QToolButton*> buttons_;
    std::map<int, int> buttonCaptions_;
    std::map<int, QAction*> menuActions_;
    std::map<int, QToolButton*> tabRowButtons_;
};

// The icon of a ribbon image index: its SVG drawn at 16 and 32 pixels.
QIcon RibbonIcon(int image);

}  // namespace pelmora
