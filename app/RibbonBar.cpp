#include "app/RibbonBar.h"

#include <QAction>
#include <QActionGroup>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/AppStrings.h"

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
#RibbonPanels { background: #f3f3f3; border-bottom: 1px solid #d5d5d5; }
#RibbonPanel QToolButton { background: transparent; border: 1px solid transparent;
    padding: 3px 6px; }
#RibbonPanel QToolButton:hover { background: #dde6f3; border-color: #c5d4ea; }
#RibbonPanel QToolButton:pressed { background: #c5d4ea; }
#RibbonPanelCaption { color: #666666; }
)";

}  // namespace

QIcon RibbonIcon(int image) {
    const QString file = QStringLiteral(":/icons/ribbon-%1.svg").arg(image);
    QIcon icon;
    icon.addFile(file, QSize(16, 16));
    icon.addFile(file, QSize(32, 32));
    return icon;
}

RibbonBar::RibbonBar(QWidget* parent) : QWidget(parent), tabs_(new QButtonGroup(this)) {
    setObjectName("RibbonBar");
    setStyleSheet(kRibbonStyle);
    auto* tabRow = new QWidget(this);
    tabRow->setObjectName("RibbonTabRow");
    tabRow->setAttribute(Qt::WA_StyledBackground);
    auto* tabLayout = new QHBoxLayout(tabRow);
    tabLayout->setContentsMargins(4, 2, 4, 0);
    tabLayout->setSpacing(2);
    panels_ = new QStackedWidget(this);
    panels_->setObjectName("RibbonPanels");
    panels_->setAttribute(Qt::WA_StyledBackground);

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
        categories_.push_back({captionId, tab, caption});
    }
    tabLayout->addStretch(1);
    tabLayout->addWidget(AddTabRowMenu(cmd::LanguageButton, LanguageMenu()));
    tabLayout->addWidget(AddTabRowMenu(cmd::StyleButton, StyleMenu()));
    connect(tabs_, &QButtonGroup::idClicked, this, &RibbonBar::SetCurrentCategory);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tabRow);
    layout->addWidget(panels_);
    SetCurrentCategory(0);
    Retranslate();
}

QToolButton* RibbonBar::AddTabRowMenu(int command, const std::vector<MenuItemSpec>& items) {
    auto* button = new QToolButton(this);
    button->setObjectName(QStringLiteral("Command%1").arg(command));
    button->setAutoRaise(true);
    auto* menu = new QMenu(button);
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
        button->setText(AppString(buttonCaptions_[command]));
        button->setToolTip(TooltipOf(command));
        button->setStatusTip(DescriptionOf(command));
    }
    for (auto& [command, action] : menuActions_) action->setText(AppString(command));
    QToolButton* language = tabRowButtons_[cmd::LanguageButton];
    language->setText(AppString(sid::LanguageCaption) + QString::fromUtf8(" \u25BE"));
    language->setToolTip(AppString(sid::LanguageTooltip));
    QToolButton* style = tabRowButtons_[cmd::StyleButton];
    style->setText(AppString(sid::StyleCaption) + QString::fromUtf8(" \u25BE"));
    style->setToolTip(AppString(sid::StyleTooltip));
    style->setStatusTip(AppString(sid::StyleDescription));
}

void RibbonBar::ApplyStates(const std::map<int, CommandState>& states) {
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

int RibbonBar::CategoryCount() const { return static_cast<int>(categories_.size()); }
int RibbonBar::CurrentCategory() const { return panels_->currentIndex(); }

void RibbonBar::SetCurrentCategory(int index) {
    if (index < 0 || index >= CategoryCount()) return;
    panels_->setCurrentIndex(index);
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
QToolButton* RibbonBar::TabRowButton(int command) const {
    auto it = tabRowButtons_.find(command);
    return it == tabRowButtons_.end() ? nullptr : it->second;
}

}  // namespace pelmora
