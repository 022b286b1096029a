/*
 * Builds the ribbon from the command tables: a checkable tab and a panel of large buttons for each
 * category, a quick access row at the left of the tab row, and the language and style drop-down
 * menus at its right. Every button and menu item only emits CommandTriggered with its command id;
 * the owner runs the command and sends enabled and checked states back through ApplyStates. All
 * texts are set in Retranslate, so it can be called again after a language change.
 * ApplyCustomization reorders or hides panel buttons and rebuilds the quick access row, and the
 * context menu only emits requests to change either.
 */
#include "app/RibbonBar.h"

#include <QAction>
#include <QActionGroup>
#include <QButtonGroup>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/AppStrings.h"
#include "app/LanguageCatalogs.h"

namespace pelmora {
namespace {

// The ribbon's own look: a coloured tab row, a light panel, flat buttons that light up under
// the pointer.
constexpr const char* kRibbonStyle = R"(
#RibbonTabRow { background: #2b579a; }
#RibbonTabRow QToolButton { color: white; background: transparent; border: none;
    padding: 5px 14px; }
#RibbonTabRow QToolButton:hover { background: #3e6aae; }
#RibbonTabRow QToolButton:checked { background: #f3f3f3; color: #2b579a; }
#RibbonTabRow QToolButton::menu-indicator { subcontrol-position: right center; right: 3px; }
#RibbonTabRow #QuickAccess QToolButton { padding: 3px; }
#RibbonPanels { background: #f3f3f3; border-bottom: 1px solid #d5d5d5; }
#RibbonPanel QToolButton { background: transparent; border: 1px solid transparent;
    padding: 3px 6px; }
#RibbonPanel QToolButton:hover { background: #dde6f3; border-color: #c5d4ea; }
#RibbonPanel QToolButton:pressed { background: #c5d4ea; }
#RibbonPanelCaption { color: #666666; }
)";

}  // namespace

QIcon RibbonIcon(int image) {
    // Image 7, for example, gives ":/icons/ribbon-7.svg".
    const QString file = QStringLiteral(":/icons/ribbon-%1.svg").arg(image);
    QIcon icon;
    // The same SVG is added at both sizes so panel buttons (32) and quick access buttons (16) each
    // get a pixmap drawn at their own size.
    icon.addFile(file, QSize(16, 16));
    icon.addFile(file, QSize(32, 32));
    return icon;
}

// tabs_ is a QButtonGroup, exclusive by default, so checking one tab unchecks the tab checked
// before it.
RibbonBar::RibbonBar(QWidget* parent) : QWidget(parent), tabs_(new QButtonGroup(this)) {
    setObjectName("RibbonBar");
    setStyleSheet(kRibbonStyle);
    auto* tabRow = new QWidget(this);
    tabRow->setObjectName("RibbonTabRow");
    // WA_StyledBackground lets the stylesheet's background paint on a plain QWidget.
    tabRow->setAttribute(Qt::WA_StyledBackground);
    auto* tabLayout = new QHBoxLayout(tabRow);
    tabLayout->setContentsMargins(4, 2, 4, 0);
    tabLayout->setSpacing(2);
    auto* quickAccess = new QWidget(tabRow);
    quickAccess->setObjectName("QuickAccess");
    quickAccessRow_ = new QHBoxLayout(quickAccess);
    quickAccessRow_->setContentsMargins(0, 0, 8, 0);
    quickAccessRow_->setSpacing(0);
    tabLayout->addWidget(quickAccess);
    panels_ = new QStackedWidget(this);
    panels_->setObjectName("RibbonPanels");
    panels_->setAttribute(Qt::WA_StyledBackground);

    // A tab's group id is categories_.size() before its push_back, which is also its page index in
    // panels_, so tab ids, categories_ and panels_ stay aligned.
    for (int captionId : RibbonCategories()) {
        auto* tab = new QToolButton(tabRow);
        tab->setCheckable(true);
        tab->setAutoRaise(true);
        tab->setObjectName(QStringLiteral("RibbonTab%1").arg(captionId));
        tabs_->addButton(tab, static_cast<int>(categories_.size()));
        tabLayout->addWidget(tab);

        auto* panel = new QWidget(panels_);
        panel->setObjectName("RibbonPanel");
        auto* panelLayout = new QVBoxLayout(panel);
        panelLayout->setContentsMargins(6, 4, 6, 2);
        panelLayout->setSpacing(0);
        auto* row = new QHBoxLayout;
        row->setSpacing(2);
        for (const RibbonButtonSpec& spec : RibbonButtons()) {
            // A panel takes the buttons of its category in table order; a spec whose category is
            // not among RibbonCategories gets no button.
            if (spec.CategoryStringId != captionId) continue;
            auto* button = new QToolButton(panel);
            button->setObjectName(QStringLiteral("Command%1").arg(spec.Command));
            button->setIcon(RibbonIcon(spec.Image));
            button->setIconSize(QSize(32, 32));
            button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            button->setAutoRaise(true);
            button->setMinimumWidth(64);
            connect(button, &QToolButton::clicked, this,
                    [this, id = spec.Command] { emit CommandTriggered(id); });
            row->addWidget(button);
            // Retranslate, ApplyStates and ApplyCustomization later find the panel buttons through
            // these maps.
            buttons_[spec.Command] = button;
            buttonCaptions_[spec.Command] = spec.CaptionStringId;
        }
        row->addStretch(1);
        panelLayout->addLayout(row);
        auto* caption = new QLabel(panel);
        caption->setObjectName("RibbonPanelCaption");
        caption->setAlignment(Qt::AlignLeft);
        panelLayout->addWidget(caption);
        panels_->addWidget(panel);
        categories_.push_back({captionId, tab, caption, row});
    }
    // The stretch pushes the two menu buttons to the right edge of the tab row.
    tabLayout->addStretch(1);
    tabLayout->addWidget(AddTabRowMenu(cmd::LanguageButton, LanguageMenu()));
    tabLayout->addWidget(AddTabRowMenu(cmd::StyleButton, StyleMenu()));
    // A tab click passes its group id, the category index, to SetCurrentCategory.
    connect(tabs_, &QButtonGroup::idClicked, this, &RibbonBar::SetCurrentCategory);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tabRow);
    layout->addWidget(panels_);
    // Nothing has text until Retranslate runs, so the constructor sets all texts once here.
    SetCurrentCategory(0);
    Retranslate();
}

QToolButton* RibbonBar::AddTabRowMenu(int command, const std::vector<MenuItemSpec>& items) {
    auto* button = new QToolButton(this);
    button->setObjectName(QStringLiteral("Command%1").arg(command));
    button->setAutoRaise(true);
    auto* menu = new QMenu(button);
    // The exclusive group allows one checked item per menu; ApplyStates still sets each item's
    // checked state from the command states.
    auto* group = new QActionGroup(menu);
    group->setExclusive(true);
    for (const MenuItemSpec& item : items) {
        QAction* action = menu->addAction(QString());
        action->setCheckable(true);
        group->addAction(action);
        connect(action, &QAction::triggered, this,
                [this, id = item.Command] { emit CommandTriggered(id); });
        menuActions_[item.Command] = action;
    }
    // The menu opens right-aligned: its right edge under the button's right edge.
    connect(button, &QToolButton::clicked, menu, [button, menu] {
        const QPoint corner = button->mapToGlobal(QPoint(button->width(), button->height()));
        // Example: if the button's bottom-right corner maps to (900, 40) and the menu is 200 wide,
        // the menu opens at (700, 40).
        menu->popup(QPoint(corner.x() - menu->sizeHint().width(), corner.y()));
    });
    tabRowButtons_[command] = button;
    return button;
}

void RibbonBar::Retranslate() {
    for (Category& category : categories_) {
        category.Tab->setText(AppString(category.CaptionId));
        category.PanelCaption->setText(AppString(category.CaptionId));
    }
    for (auto& [command, button] : buttons_) {
        // A panel button's caption comes from its spec's caption string id; its tooltip and status
        // tip come from its command id.
        button->setText(AppString(buttonCaptions_[command]));
        button->setToolTip(TooltipOf(command));
        button->setStatusTip(DescriptionOf(command));
    }
    for (auto& [command, button] : quickButtons_) button->setToolTip(TooltipOf(command));
    for (auto& [command, action] : menuActions_) {
        // Language items show the text LanguageNativeName gives for index command - LanguageFirst;
        // other menu items use the command id itself as their string id.
        const bool language = command >= cmd::LanguageFirst && command <= cmd::LanguageLast;
        action->setText(language ? LanguageNativeName(command - cmd::LanguageFirst)
                                 : AppString(command));
    }
    // operator[] finds both entries, because the constructor added them through AddTabRowMenu.
    QToolButton* language = tabRowButtons_[cmd::LanguageButton];
    // The appended small down-pointing triangle marks the button as a drop-down.
    language->setText(AppString(sid::LanguageCaption) + QString::fromUtf8(" \u25BE"));
    language->setToolTip(AppString(sid::LanguageTooltip));
    QToolButton* style = tabRowButtons_[cmd::StyleButton];
    style->setText(AppString(sid::StyleCaption) + QString::fromUtf8(" \u25BE"));
    style->setToolTip(AppString(sid::StyleTooltip));
    style->setStatusTip(AppString(sid::StyleDescription));
}

void RibbonBar::ApplyStates(const std::map<int, CommandState>& states) {
    // The states are kept so that quick access buttons created later by ApplyCustomization start
    // with the right enabled state.
    states_ = states;
    for (auto& [command, button] : quickButtons_) SetCommandState(button, command);
    // A command missing from the states keeps its widgets unchanged.
    for (const auto& [command, state] : states) {
        if (auto it = buttons_.find(command); it != buttons_.end()) {
            it->second->setEnabled(state.Enabled);
        }
        if (auto it = menuActions_.find(command); it != menuActions_.end()) {
            it->second->setEnabled(state.Enabled);
            it->second->setChecked(state.Checked);
        }
        if (auto it = tabRowButtons_.find(command); it != tabRowButtons_.end()) {
            it->second->setEnabled(state.Enabled);
        }
    }
}

void RibbonBar::SetCommandState(QToolButton* button, int command) const {
    auto state = states_.find(command);
    // A command with no known state leaves its quick access button enabled.
    button->setEnabled(state == states_.end() || state->second.Enabled);
}

void RibbonBar::ApplyCustomization(const RibbonCustomization& layout) {
    // Each category moves only buttons already in its own row, and unknown commands are skipped.
    // Listed buttons go to the front in the given order and unlisted ones follow them: a row A B C
    // with the order C A becomes C A B.
    for (Category& category : categories_) {
        int at = 0;
        for (int command : layout.ButtonOrder) {
            QToolButton* button = Button(command);
            if (button == nullptr || category.Row->indexOf(button) < 0) continue;
            category.Row->removeWidget(button);
            category.Row->insertWidget(at++, button);
            // Only listed buttons get their visibility set; an unlisted button keeps its current
            // visibility.
            button->setVisible(!layout.IsHidden(command));
        }
    }
    // The quick access row is rebuilt from scratch on each call, so the old buttons are deleted
    // first.
    for (auto& [command, button] : quickButtons_) delete button;
    quickButtons_.clear();
    quickAccess_ = layout.QuickAccess;
    for (int command : quickAccess_) {
        const auto spec = std::find_if(
            RibbonButtons().begin(), RibbonButtons().end(),
            [command](const RibbonButtonSpec& button) { return button.Command == command; });
        // A command with no ribbon button spec gets no button but stays in quickAccess_.
        if (spec == RibbonButtons().end()) continue;
        auto* button = new QToolButton(quickAccessRow_->parentWidget());
        button->setObjectName(QStringLiteral("Quick%1").arg(command));
        button->setIcon(RibbonIcon(spec->Image));
        button->setIconSize(QSize(16, 16));
        button->setAutoRaise(true);
        button->setToolTip(TooltipOf(command));
        connect(button, &QToolButton::clicked, this,
                [this, command] { emit CommandTriggered(command); });
        // The enabled state comes from the states of the last ApplyStates call.
        SetCommandState(button, command);
        quickAccessRow_->addWidget(button);
        quickButtons_[command] = button;
    }
}

void RibbonBar::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    // Over a panel button: that button on or off the quick access toolbar.
    for (auto& [command, button] : buttons_) {
        // Only a visible button under the pointer gets a toggle item; over empty space the menu
        // holds just the two customize items.
        if (!button->isVisible() ||
            !button->rect().contains(button->mapFromGlobal(event->globalPos()))) {
            continue;
        }
        // Whether the command counts as on the toolbar is judged from quickAccess_, the last
        // applied layout; the bar itself only emits QuickAccessToggled and leaves the layout to
        // its owner.
        const bool onToolbar =
            std::find(quickAccess_.begin(), quickAccess_.end(), command) != quickAccess_.end();
        QAction* toggle = menu.addAction(
            AppString(onToolbar ? sid::RemoveFromQuickAccess : sid::AddToQuickAccess));
        toggle->setObjectName("ToggleQuickAccess");
        connect(toggle, &QAction::triggered, this,
                [this, id = command] { emit QuickAccessToggled(id); });
        menu.addSeparator();
    }
    QAction* quick = menu.addAction(AppString(sid::CustomizeQuickAccessMenu));
    quick->setObjectName("CustomizeQuickAccess");
    // The page numbers match ShowOptionsDialog: 1 opens the quick access page and 0 the ribbon
    // page.
    connect(quick, &QAction::triggered, this, [this] { emit CustomizeRequested(1); });
    QAction* ribbon = menu.addAction(AppString(sid::CustomizeRibbonMenu));
    ribbon->setObjectName("CustomizeRibbon");
    connect(ribbon, &QAction::triggered, this, [this] { emit CustomizeRequested(0); });
    // exec blocks until the menu closes; the actions belong to this local menu, so they are gone
    // once the handler returns.
    menu.exec(event->globalPos());
}

int RibbonBar::CategoryCount() const { return static_cast<int>(categories_.size()); }

void RibbonBar::SetCurrentCategory(int index) {
    // An index out of range is ignored, so the current page stays.
    if (index < 0 || index >= CategoryCount()) return;
    panels_->setCurrentIndex(index);
    // Checking the tab here keeps the tab row in step when the category is changed from code
    // rather than by a click.
    categories_[index].Tab->setChecked(true);
}

QToolButton* RibbonBar::Button(int command) const {
    auto it = buttons_.find(command);
    return it == buttons_.end() ? nullptr : it->second;
}
QAction* RibbonBar::MenuAction(int command) const {
    auto it = menuActions_.find(command);
    return it == menuActions_.end() ? nullptr : it->second;
}
QToolButton* RibbonBar::QuickAccessButton(int command) const {
    auto it = quickButtons_.find(command);
    return it == quickButtons_.end() ? nullptr : it->second;
}
QToolButton* RibbonBar::TabRowButton(int command) const {
    auto it = tabRowButtons_.find(command);
    return it == tabRowButtons_.end() ? nullptr : it->second;
}

}  // namespace pelmora
