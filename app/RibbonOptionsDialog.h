#pragma once
// The Options sheet: the ribbon's customisation page and the quick access toolbar's page,
// chosen from a list at its left. It works on a copy of the customisation; OK hands the copy
// back, Cancel leaves the ribbon as it was.
#include <QDialog>

#include "app/RibbonCustomization.h"

class QComboBox;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTreeWidget;

namespace pelmora {

class RibbonOptionsDialog : public QDialog {
    Q_OBJECT
  public:
    enum Page { RibbonPage = 0, QuickAccessPage = 1 };
    RibbonOptionsDialog(const RibbonCustomization& layout, int page, QWidget* parent);
    const RibbonCustomization& Layout() const { return layout_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    // The left half both pages share: the list chooser and the commands of the chosen list.
    QWidget* MakeCommandChooser(const QString& prefix, QComboBox*& source, QListWidget*& commands);
    QWidget* MakeRibbonPage();
    QWidget* MakeQuickAccessPage();
    void FillCommands(QComboBox* source, QListWidget* commands);
    void FillRibbonTree(int select);
    void FitRibbonTreeHeight();
    void FillQuickList(int select);
    int SelectedRibbonCommand() const;
    int SelectedQuickCommand() const;
    void ShowOnRibbon(int command, bool shown);
    void MoveOnRibbon(int step);
    void MoveOnToolbar(int step);

    RibbonCustomization layout_;
    QListWidget* pages_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    QComboBox* ribbonSource_ = nullptr;
    QListWidget* ribbonCommands_ = nullptr;
    QTreeWidget* ribbonTree_ = nullptr;
    QComboBox* quickSource_ = nullptr;
    QListWidget* quickCommands_ = nullptr;
    QListWidget* quickList_ = nullptr;
};

}  // namespace pelmora
