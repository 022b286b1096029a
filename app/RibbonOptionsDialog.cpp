/*
 * Builds and runs the Options sheet, whose page list at the left picks one of two stacked pages.
 * The sheet edits only its own copy of the customisation, layout_. Each page pairs a chooser (a
 * combo box and the command list CommandsOf gives for it) with a target: a tree of categories with
 * check boxes for the ribbon, or a list for the quick access toolbar. Every button or check box
 * first changes layout_, then rebuilds the affected widgets from it and selects the command it
 * touched again. Page row, stack index and the Page enum share one numbering.
 */
#include "app/RibbonOptionsDialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <algorithm>

#include "app/AppStrings.h"
#include "app/Commands.h"
#include "app/RibbonBar.h"

namespace pelmora {
namespace {

// Each list and tree item carries its command number under this role. Category rows carry none, so
// reading it gives 0, and 0 means "no command" throughout.
constexpr int kCommandRole = Qt::UserRole;
constexpr int kPageListWidth = 150;
constexpr int kPageListPadding = 6;

// Linear search of the layout table, giving null for a command that is not in it.
const RibbonButtonSpec* SpecOf(int command) {
    for (const RibbonButtonSpec& spec : RibbonButtons()) {
        if (spec.Command == command) return &spec;
    }
    return nullptr;
}

// A command as the sheet lists it: its ribbon picture and caption.
void SetCommandItem(QListWidgetItem* item, int command) {
    const RibbonButtonSpec* spec = SpecOf(command);
    item->setText(AppString(spec->CaptionStringId));
    item->setIcon(RibbonIcon(spec->Image));
    item->setData(kCommandRole, command);
}

QPushButton* MakeButton(QWidget* parent, const QString& name, int textId) {
    auto* button = new QPushButton(AppString(textId), parent);
    button->setObjectName(name);
    return button;
}

// Gives 0 when the list has no current item, and callers then do nothing.
int CommandOf(const QListWidget* list) {
    const QListWidgetItem* item = list->currentItem();
    return item != nullptr ? item->data(kCommandRole).toInt() : 0;
}

// Builds a page: the chooser, Add and Remove between the halves, the page's own list with its
// label, and the buttons under it.
QWidget* AssemblePage(QWidget* chooser, QPushButton* add, QPushButton* remove, QLabel* label,
                      QWidget* target, std::initializer_list<QPushButton*> below) {
    // The chooser and the right column each take half the spare width. The two stretches centre
    // Add and Remove vertically, and the row's stretch pushes the buttons below to the right.
    // Widgets made without a parent become the page's children once the layouts are set on it.
    auto* page = new QWidget;
    auto* middle = new QVBoxLayout;
    middle->addStretch(1);
    middle->addWidget(add);
    middle->addWidget(remove);
    middle->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(label);
    right->addWidget(target, 1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (QPushButton* button : below) row->addWidget(button);
    right->addLayout(row);
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(chooser, 1);
    layout->addLayout(middle);
    layout->addLayout(right, 1);
    return page;
}

}  // namespace

RibbonOptionsDialog::RibbonOptionsDialog(const RibbonCustomization& layout, int page,
                                         QWidget* parent)
    : QDialog(parent), layout_(layout) {
    setObjectName("OptionsSheet");
    setWindowTitle(TooltipOf(cmd::Options));
    pages_ = new QListWidget(this);
    pages_->setObjectName("OptionsPages");
    stack_ = new QStackedWidget(this);
    // The order of these pairs sets both the list row and the stack index, so row 0 is RibbonPage
    // and row 1 QuickAccessPage.
    for (const auto& [titleId, pageWidget] :
         {std::pair{sid::CustomizeRibbonPage, MakeRibbonPage()},
          std::pair{sid::QuickAccessPage, MakeQuickAccessPage()}}) {
        pages_->addItem(AppString(titleId));
        stack_->addWidget(pageWidget);
    }
    // The list is as wide as its longest title in the language shown, never less than usual:
    // it shows every title whole and never scrolls sideways.
    pages_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // For example, a longest title of 170 pixels with a 1-pixel frame gives 170 + 2 + 12 = 184,
    // while shorter titles keep 150.
    pages_->setFixedWidth(
        std::max(kPageListWidth,
                 pages_->sizeHintForColumn(0) + 2 * pages_->frameWidth() + 2 * kPageListPadding));
    // The connection comes before setCurrentRow so that the starting row also switches the stack.
    connect(pages_, &QListWidget::currentRowChanged, stack_, &QStackedWidget::setCurrentIndex);
    // Any page value other than QuickAccessPage opens the ribbon page.
    pages_->setCurrentRow(page == QuickAccessPage ? QuickAccessPage : RibbonPage);

    auto* ok = MakeButton(this, "OptionsOk", sid::Ok);
    auto* cancel = MakeButton(this, "OptionsCancel", sid::Cancel);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* body = new QHBoxLayout;
    body->addWidget(pages_);
    body->addWidget(stack_, 1);
    auto* layoutBox = new QVBoxLayout(this);
    layoutBox->addLayout(body, 1);
    layoutBox->addLayout(buttons);
}

void RibbonOptionsDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The fitting waits until the sheet is shown, when rows have their drawn sizes and the window
    // has a screen.
    FitRibbonTreeHeight();
}

void RibbonOptionsDialog::FitRibbonTreeHeight() {
    // The tree asks for the height of all its rows, categories and buttons as drawn, so the
    // sheet opens tall enough to show them without a scroll bar (within most of the screen).
    ribbonTree_->doItemsLayout();
    int rows = 0;
    for (QTreeWidgetItemIterator it(ribbonTree_); *it != nullptr; ++it)
        rows += ribbonTree_->visualItemRect(*it).height();
    int wanted = rows + 2 * ribbonTree_->frameWidth();
    if (const QScreen* shown = screen())
        wanted = std::min(wanted, shown->availableGeometry().height() * 2 / 3);
    // The tree only ever grows, so showing the sheet again with the same rows changes nothing.
    if (wanted <= ribbonTree_->minimumHeight()) return;
    ribbonTree_->setMinimumHeight(wanted);
    // Keeps the width and grows the height to the new size hint, never shrinking it.
    resize(width(), std::max(height(), sizeHint().height()));
}

QWidget* RibbonOptionsDialog::MakeCommandChooser(const QString& prefix, QComboBox*& source,
                                                 QListWidget*& commands) {
    auto* chooser = new QWidget;
    auto* column = new QVBoxLayout(chooser);
    column->setContentsMargins(0, 0, 0, 0);
    source = new QComboBox(chooser);
    source->setObjectName(prefix + "CommandSource");
    for (int textId : {sid::PopularCommands, sid::CommandsNotInRibbon, sid::AllCommands})
        source->addItem(AppString(textId));
    commands = new QListWidget(chooser);
    commands->setObjectName(prefix + "CommandList");
    column->addWidget(new QLabel(AppString(sid::ChooseCommandsFrom), chooser));
    column->addWidget(source);
    column->addWidget(commands, 1);
    // The combo box refills its own list whenever another source is chosen.
    connect(source, &QComboBox::currentIndexChanged, this,
            [this, source, commands] { FillCommands(source, commands); });
    FillCommands(source, commands);
    return chooser;
}

void RibbonOptionsDialog::FillCommands(QComboBox* source, QListWidget* commands) {
    commands->clear();
    // The combo box's items were added in CommandList order, so its index is the enum value. The
    // max maps an index of -1 to Popular.
    const auto list = static_cast<CommandList>(std::max(0, source->currentIndex()));
    for (int command : CommandsOf(list, layout_))
        SetCommandItem(new QListWidgetItem(commands), command);
}

QWidget* RibbonOptionsDialog::MakeRibbonPage() {
    QWidget* chooser = MakeCommandChooser("Ribbon", ribbonSource_, ribbonCommands_);
    ribbonTree_ = new QTreeWidget;
    ribbonTree_->setObjectName("RibbonTree");
    ribbonTree_->setHeaderHidden(true);
    auto* add = MakeButton(nullptr, "RibbonAdd", sid::AddCommand);
    auto* remove = MakeButton(nullptr, "RibbonRemove", sid::RemoveCommand);
    auto* up = MakeButton(nullptr, "RibbonUp", sid::MoveUp);
    auto* down = MakeButton(nullptr, "RibbonDown", sid::MoveDown);
    auto* reset = MakeButton(nullptr, "RibbonReset", sid::ResetCustomization);
    connect(add, &QPushButton::clicked, this, [this] {
        // Unhides the chooser's selected command. For a command already shown, this only rebuilds
        // the tree and list.
        if (const int command = CommandOf(ribbonCommands_)) ShowOnRibbon(command, true);
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        // A category row or no selection gives 0, and nothing happens.
        if (const int command = SelectedRibbonCommand()) ShowOnRibbon(command, false);
    });
    connect(up, &QPushButton::clicked, this, [this] { MoveOnRibbon(-1); });
    connect(down, &QPushButton::clicked, this, [this] { MoveOnRibbon(1); });
    connect(reset, &QPushButton::clicked, this, [this] {
        // Reset restores the order and unhides everything, but leaves the quick access toolbar as
        // it is.
        const RibbonCustomization fresh = RibbonCustomization::Default();
        layout_.ButtonOrder = fresh.ButtonOrder;
        layout_.Hidden = fresh.Hidden;
        FillRibbonTree(0);
        FillCommands(ribbonSource_, ribbonCommands_);
    });
    // A button's check box is its place on the ribbon.
    connect(ribbonTree_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) {
        // This fires for any change to an item. It acts only when the box and Hidden disagree
        // (checked but hidden, or unchecked but shown), so the check states set while filling
        // cause no change.
        const int command = item->data(0, kCommandRole).toInt();
        if (command != 0 && (item->checkState(0) == Qt::Checked) == layout_.IsHidden(command))
            ShowOnRibbon(command, item->checkState(0) == Qt::Checked);
    });
    // Select 0 marks no row.
    FillRibbonTree(0);
    return AssemblePage(chooser, add, remove, new QLabel(AppString(sid::CustomizeTheRibbon)),
                        ribbonTree_, {up, down, reset});
}

QWidget* RibbonOptionsDialog::MakeQuickAccessPage() {
    QWidget* chooser = MakeCommandChooser("Quick", quickSource_, quickCommands_);
    quickList_ = new QListWidget;
    quickList_->setObjectName("QuickList");
    auto* add = MakeButton(nullptr, "QuickAdd", sid::AddCommand);
    auto* remove = MakeButton(nullptr, "QuickRemove", sid::RemoveCommand);
    auto* up = MakeButton(nullptr, "QuickUp", sid::MoveUp);
    auto* down = MakeButton(nullptr, "QuickDown", sid::MoveDown);
    auto* reset = MakeButton(nullptr, "QuickReset", sid::ResetCustomization);
    connect(add, &QPushButton::clicked, this, [this] {
        const int command = CommandOf(quickCommands_);
        auto& toolbar = layout_.QuickAccess;
        // A command already on the toolbar is not added again, but it still becomes the selected
        // row.
        if (command == 0) return;
        if (std::find(toolbar.begin(), toolbar.end(), command) == toolbar.end())
            toolbar.push_back(command);
        FillQuickList(command);
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        auto& toolbar = layout_.QuickAccess;
        // Erases every occurrence of the selected command; with nothing selected the value
        // searched for is 0.
        toolbar.erase(std::remove(toolbar.begin(), toolbar.end(), SelectedQuickCommand()),
                      toolbar.end());
        FillQuickList(0);
    });
    connect(up, &QPushButton::clicked, this, [this] { MoveOnToolbar(-1); });
    connect(down, &QPushButton::clicked, this, [this] { MoveOnToolbar(1); });
    connect(reset, &QPushButton::clicked, this, [this] {
        // Reset empties only the toolbar; the ribbon's order and hidden buttons stay.
        layout_.QuickAccess.clear();
        FillQuickList(0);
    });
    FillQuickList(0);
    return AssemblePage(chooser, add, remove, new QLabel(AppString(sid::CustomizeQuickAccess)),
                        quickList_, {up, down, reset});
}

void RibbonOptionsDialog::FillRibbonTree(int select) {
    // Blocks itemChanged while the tree is rebuilt, so that setting each check state does not run
    // the check-box handler.
    const QSignalBlocker quiet(ribbonTree_);
    ribbonTree_->clear();
    for (int categoryId : RibbonCategories()) {
        auto* category = new QTreeWidgetItem(ribbonTree_, {AppString(categoryId)});
        category->setExpanded(true);
        // ButtonOrder is one list for all panels; each category shows its own buttons in their
        // order within it. For example, {A1, B1, A2} shows A1, A2 under A and B1 under B.
        for (int command : layout_.ButtonOrder) {
            const RibbonButtonSpec* spec = SpecOf(command);
            if (spec->CategoryStringId != categoryId) continue;
            auto* item = new QTreeWidgetItem(category, {AppString(spec->CaptionStringId)});
            item->setIcon(0, RibbonIcon(spec->Image));
            item->setData(0, kCommandRole, command);
            item->setCheckState(0, layout_.IsHidden(command) ? Qt::Unchecked : Qt::Checked);
            // Selecting the command just changed lets repeated Up or Down presses keep moving the
            // same button.
            if (command == select) ribbonTree_->setCurrentItem(item);
        }
    }
}

void RibbonOptionsDialog::FillQuickList(int select) {
    quickList_->clear();
    // Rows follow QuickAccess left to right, so row order is toolbar order.
    for (int command : layout_.QuickAccess) {
        auto* item = new QListWidgetItem(quickList_);
        SetCommandItem(item, command);
        if (command == select) quickList_->setCurrentItem(item);
    }
}

int RibbonOptionsDialog::SelectedRibbonCommand() const {
    const QTreeWidgetItem* item = ribbonTree_->currentItem();
    return item != nullptr ? item->data(0, kCommandRole).toInt() : 0;
}

int RibbonOptionsDialog::SelectedQuickCommand() const { return CommandOf(quickList_); }

void RibbonOptionsDialog::ShowOnRibbon(int command, bool shown) {
    auto& hidden = layout_.Hidden;
    // Erasing first keeps the command at most once in Hidden. A newly hidden button goes to the
    // end, so "Commands not in the Ribbon" lists buttons in the order they were hidden.
    hidden.erase(std::remove(hidden.begin(), hidden.end(), command), hidden.end());
    if (!shown) hidden.push_back(command);
    FillRibbonTree(command);
    // The chooser is refilled because its "Commands not in the Ribbon" list depends on Hidden.
    FillCommands(ribbonSource_, ribbonCommands_);
}

// Moves the selected button past its neighbour in the same panel.
void RibbonOptionsDialog::MoveOnRibbon(int step) {
    const int command = SelectedRibbonCommand();
    if (command == 0) return;
    auto& order = layout_.ButtonOrder;
    const int category = SpecOf(command)->CategoryStringId;
    const auto at = std::find(order.begin(), order.end(), command) - order.begin();
    // Walks from the button in the step's direction, skipping other categories' entries, and swaps
    // it with the first entry of its own category. With {A1, B1, A2}, moving A2 up skips B1 and
    // gives {A2, B1, A1}. At a panel's edge nothing is swapped, and the tree is refilled all the
    // same.
    for (auto next = at + step; next >= 0 && next < static_cast<long>(order.size()); next += step) {
        if (SpecOf(order[next])->CategoryStringId != category) continue;
        std::swap(order[at], order[next]);
        break;
    }
    FillRibbonTree(command);
}

void RibbonOptionsDialog::MoveOnToolbar(int step) {
    const int command = SelectedQuickCommand();
    auto& toolbar = layout_.QuickAccess;
    const auto at = std::find(toolbar.begin(), toolbar.end(), command) - toolbar.begin();
    const auto next = at + step;
    // Swaps with the next entry in the step's direction, so moving Y down in {X, Y, Z} gives {X,
    // Z, Y}. With nothing selected, or at either end, the toolbar stays as it is.
    if (command == 0 || next < 0 || next >= static_cast<long>(toolbar.size())) return;
    std::swap(toolbar[at], toolbar[next]);
    FillQuickList(command);
}

}  // namespace pelmora
