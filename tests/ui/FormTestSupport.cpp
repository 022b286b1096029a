/*
 * Supplies helpers the form tests and look tools share: a rig owning a shown form with its frame,
 * fake host and recording port, and functions that drop files, click a row's check box where the
 * style draws it, find cut headings and take screenshots. Cut headings are found by swapping in a
 * recording proxy style for one repaint. TakeAsked keeps an index into the port's event list, so
 * each call returns only questions recorded since the call before.
 */
#include "FormTestSupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QProcess>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>

#include "support/Fixtures.h"
#include "ui/FormStrings.h"

namespace pelmora::test {

// Showing the form and waiting until it is exposed gives the widgets real geometry before a test
// reads positions or sizes; the wait's result is ignored.
FormRig::FormRig() {
    Form.resize(1280, 720);
    Form.show();
    (void)QTest::qWaitForWindowExposed(&Form);
}

FormRig::~FormRig() = default;

namespace {

// Records the headings whose lines the header's labels cut as they are drawn.
class CutHeadingStyle : public QProxyStyle {
  public:
    // Only header labels are measured, and every element is still drawn by the base style
    // afterwards, so the header looks the same.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (const auto* label = qstyleoption_cast<const QStyleOptionHeader*>(option);
            label && element == CE_HeaderLabel) {
            QFont face = widget->font();
            face.setBold((label->state & State_On) != 0);
            const QFontMetrics font(face);
            // A picture stands at the label's start, the text beside it.
            const int room = label->rect.width() -
                             (label->icon.isNull() ? 0 : pixelMetric(PM_SmallIconSize) + 2);
            for (const QString& line : label->text.split(u'\n')) {
                // A heading is added once for each cut line, so a heading with two cut lines
                // appears twice.
                if (font.elidedText(line, Qt::ElideRight, room) != line) Cut << label->text;
            }
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    mutable QStringList Cut;
};

}  // namespace

// repaint() paints at once, so drawControl runs while the stack-held style is set. The style is
// removed before returning so the header keeps no pointer to it.
QStringList CutHeadings(QHeaderView& header) {
    CutHeadingStyle style;
    header.setStyle(&style);
    header.viewport()->repaint();
    header.setStyle(nullptr);
    return style.Cut;
}

void ClickFileCheckBox(CHomeForm& form, int row) {
    QTreeWidget* list = form.FileList();
    // Takes the cell of the row's first column and asks the style where it puts the check
    // indicator in such a cell. The click then lands on the box whatever the style's layout.
    const QRect cell = list->visualRect(list->model()->index(row, 0));
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.rect = cell;
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect box =
        list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box.center());
}

void DropFiles(QWidget& target, const QStringList& paths) {
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
    data.setUrls(urls);
    const QPoint at = target.rect().center();
    // The drag-enter is sent before the drop, at the target's centre, in the order a real drag
    // delivers them.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &drop);
}

// As after a real drop, the event loop runs before the user does anything else: the form's
// panes take their widths.
void FormRig::Drop(const QStringList& paths) {
    DropFiles(Form, paths);
    QCoreApplication::processEvents();
}

std::vector<std::string> FormRig::TakeAsked() {
    std::vector<std::string> asked;
    const auto events = Ui.Events();
    // Starts at asked_, the number of events already seen by earlier calls.
    for (std::size_t i = asked_; i < events.size(); ++i) {
        const std::string& event = events[i];
        if (event.rfind("ask ", 0) != 0) continue;
        // "ask <kind> ok|yesno Caption: Text"
        const auto space = event.find(' ', event.find(' ', 4) + 1);
        asked.push_back(event.substr(space + 1));
    }
    // Every event counts as seen, questions or not.
    asked_ = events.size();
    return asked;
}

std::string Message(int captionId, int textId) {
    return FormText(captionId).toStdString() + ": " + FormText(textId).toStdString();
}

// The folder is made on construction. Removal ignores errors through the error_code overload, so a
// failed removal does not throw out of the destructor.
ScratchDir::ScratchDir(const std::string& prefix) : Path(MakeScratchDir(prefix)) {}
ScratchDir::~ScratchDir() {
    std::error_code error;
    std::filesystem::remove_all(Path, error);
}

void ScreenShot(const QString& dir, const QString& name) {
    // The 400 ms of event processing lets layouts and repaints settle. import then writes the root
    // window as DIR/NAME.png, and its exit status is not checked.
    QTest::qWait(400);
    QProcess::execute("import", {"-window", "root", dir + "/" + name + ".png"});
}

}  // namespace pelmora::test
