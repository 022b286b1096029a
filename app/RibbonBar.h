#pragma once
// The frame's ribbon: a row of category tabs with the quick access toolbar at its left end and
// the Language and Style drop-downs at its right end, and below it the active category's one
// panel of large buttons. Built from the layout tables of Commands.h and shaped by the user's
// customisation; every caption and tooltip comes from the string table.
#include <QWidget>
#include <map>

#include "app/Commands.h"
#include "app/RibbonCustomization.h"

class QAction;
class QButtonGroup;
class QHBoxLayout;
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
    // Orders and hides the panels' buttons and fills the quick access toolbar.
    void ApplyCustomization(const RibbonCustomization& layout);

    int CategoryCount() const;
    void SetCurrentCategory(int index);
    QToolButton* Button(int command) const;             // a panel button; null when none
    QAction* MenuAction(int command) const;             // a Language or Style menu item
    QToolButton* TabRowButton(int command) const;       // 34000 Style, 34001 Language
    QToolButton* QuickAccessButton(int command) const;  // null when not on the toolbar

  signals:
    void CommandTriggered(int command);
    // The context menu asks for the Options sheet: page 0 the ribbon, 1 the toolbar.
    void CustomizeRequested(int page);
    // The context menu of a panel button puts it on the quick access toolbar or takes it off.
    void QuickAccessToggled(int command);

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    struct Category {
        int CaptionId;
        QToolButton* Tab;
        QLabel* PanelCaption;
        QHBoxLayout* Row;
    };
    QToolButton* AddTabRowMenu(int command, const std::vector<MenuItemSpec>& items);
    void SetCommandState(QToolButton* button, int command) const;

    std::vector<Category> categories_;
    QButtonGroup* tabs_;
    QStackedWidget* panels_;
    std::map<int, QToolButton*> buttons_;
    std::map<int, int> buttonCaptions_;
    std::map<int, QAction*> menuActions_;
    std::map<int, QToolButton*> tabRowButtons_;
    QHBoxLayout* quickAccessRow_;
    std::map<int, QToolButton*> quickButtons_;
    std::vector<int> quickAccess_;
    std::map<int, CommandState> states_;  // the last states applied, for buttons made later
};

// The icon of a ribbon image index: its SVG drawn at 16 and 32 pixels.
QIcon RibbonIcon(int image);

}  // namespace pelmora
