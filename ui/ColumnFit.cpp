#include "ui/ColumnFit.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QIcon>
#include <QStyle>
#include <QStyleOptionHeader>
#include <algorithm>

namespace pelmora {
namespace {

// Where a heading may break: after a space, and between two characters of the scripts written
// without spaces (Chinese characters, kana), never inside a pair of UTF-16 halves.
std::vector<int> BreakPoints(const QString& text) {
    const auto unspaced = [](QChar c) { return c.unicode() >= 0x2E80 && !c.isSurrogate(); };
    std::vector<int> points;
    for (int i = 1; i < text.size(); ++i) {
        if (text[i - 1] == u' ' || (unspaced(text[i - 1]) && unspaced(text[i])))
            points.push_back(i);
    }
    return points;
}

// The best lines of text[from..] in at most `lines` lines, and their widest width.
std::pair<int, QStringList> BestLines(const QString& text, const std::vector<int>& points,
                                      std::size_t firstPoint, int from, int lines,
                                      const QFontMetrics& font) {
    const QString rest = text.mid(from).trimmed();
    std::pair<int, QStringList> best{font.horizontalAdvance(rest), {rest}};
    if (lines <= 1) return best;
    for (std::size_t p = firstPoint; p < points.size(); ++p) {
        const QString line = text.mid(from, points[p] - from).trimmed();
        const int width = font.horizontalAdvance(line);
        if (width >= best.first) break;
        auto tail = BestLines(text, points, p + 1, points[p], lines - 1, font);
        const int widest = std::max(width, tail.first);
        if (widest < best.first) {
            tail.second.prepend(line);
            best = {widest, tail.second};
        }
    }
    return best;
}

}  // namespace

std::vector<int> ShareWidth(const std::vector<ColumnNeed>& needs, int available, int growColumn) {
    std::vector<int> widths;
    int least = 0;
    int wanted = 0;
    for (const ColumnNeed& need : needs) {
        least += need.Minimum;
        wanted += std::max(need.Minimum, need.Wanted);
    }
    if (wanted <= available || least >= available) {
        const bool roomy = wanted <= available;
        for (const ColumnNeed& need : needs)
            widths.push_back(roomy ? std::max(need.Minimum, need.Wanted) : need.Minimum);
        if (roomy && growColumn >= 0 && growColumn < static_cast<int>(widths.size()))
            widths[growColumn] += available - wanted;
        return widths;
    }
    // Each column gives up the same share of what it wants beyond its least.
    const int room = available - least;
    const int wish = wanted - least;
    int given = 0;
    for (const ColumnNeed& need : needs) {
        const int extra = std::max(0, need.Wanted - need.Minimum);
        const int width =
            need.Minimum + static_cast<int>(static_cast<long long>(extra) * room / wish);
        widths.push_back(width);
        given += width;
    }
    if (growColumn >= 0 && growColumn < static_cast<int>(widths.size()))
        widths[growColumn] += available - given;
    return widths;
}

QString WrappedHeading(const QString& heading, const QFontMetrics& font, int maxLines) {
    const QString text = heading.simplified();
    return BestLines(text, BreakPoints(text), 0, 0, maxLines, font).second.join(u'\n');
}

ColumnFitter::ColumnFitter(QAbstractItemView* view, QHeaderView* header, ColumnsOf columns,
                           int growColumn)
    : QObject(view),
      view_(view),
      viewport_(view->viewport()),
      header_(header),
      columns_(std::move(columns)),
      growColumn_(growColumn) {
    header_->setStretchLastSection(false);
    // The check box column is narrower than the style's least section.
    header_->setMinimumSectionSize(1);
    viewport_->installEventFilter(this);
}

void ColumnFitter::SetHeadings(const QStringList& headings) {
    headings_ = headings;
    for (int column = 0; column < headings.size(); ++column)
        view_->model()->setHeaderData(column, Qt::Horizontal, headings[column]);
    Fit();
}

// What the header needs for a column with that text: the text, its picture and the margins.
// The style's measure of a text is put right by what the header itself asks for the text it
// shows now, which counts what the style alone does not (the header's own margins).
int ColumnFitter::HeadingWidth(int column, const QString& text) const {
    QStyleOptionHeader option;
    option.initFrom(header_);
    option.section = column;
    option.orientation = Qt::Horizontal;
    option.icon =
        view_->model()->headerData(column, Qt::Horizontal, Qt::DecorationRole).value<QIcon>();
    option.fontMetrics = header_->fontMetrics();
    const auto measure = [&](const QString& shown) {
        option.text = shown;
        return header_->style()
            ->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header_)
            .width();
    };
    const QString shown = view_->model()->headerData(column, Qt::Horizontal).toString();
    return measure(text) + std::max(0, header_->sectionSizeHint(column) - measure(shown));
}

std::vector<ColumnNeed> ColumnFitter::Needs() const {
    std::vector<ColumnNeed> needs;
    const QFontMetrics font = header_->fontMetrics();
    // A name or path keeps a few characters at least, where the width allows.
    const int fewCharacters = view_->fontMetrics().averageCharWidth() * 8;
    for (int column = 0; column < header_->count(); ++column) {
        const QString heading = column < headings_.size() ? headings_[column] : QString();
        const int oneLine = HeadingWidth(column, heading);
        const int wrapped = HeadingWidth(column, WrappedHeading(heading, font));
        const Column kind = columns_(column);
        const int content = std::max(view_->sizeHintForColumn(column), kind.Least);
        const int least = kind.Gives ? std::min(content, fewCharacters) : content;
        // A column whose cells hold less than its heading on several lines (a picture, a
        // number) asks for no more than that.
        const int wanted = content < wrapped ? wrapped : std::max(oneLine, content);
        needs.push_back({std::max(wrapped, least), wanted});
    }
    return needs;
}

void ColumnFitter::Fit() {
    if (fitting_ || header_->count() == 0) return;
    fitting_ = true;
    const std::vector<int> widths = ShareWidth(Needs(), view_->viewport()->width(), growColumn_);
    const QFontMetrics font = header_->fontMetrics();
    for (int column = 0; column < static_cast<int>(widths.size()); ++column) {
        if (column < headings_.size()) {
            const QString& heading = headings_[column];
            const bool oneLine = widths[column] >= HeadingWidth(column, heading);
            const QString shown = oneLine ? heading : WrappedHeading(heading, font);
            if (view_->model()->headerData(column, Qt::Horizontal).toString() != shown)
                view_->model()->setHeaderData(column, Qt::Horizontal, shown);
        }
        header_->resizeSection(column, widths[column]);
    }
    fitting_ = false;
}

int ColumnFitter::WantedWidth() const {
    int wanted = 0;
    for (const ColumnNeed& need : Needs()) wanted += std::max(need.Minimum, need.Wanted);
    return wanted;
}

int ColumnFitter::LeastWidth() const {
    int least = 0;
    for (const ColumnNeed& need : Needs()) least += need.Minimum;
    return least;
}

bool ColumnFitter::eventFilter(QObject* watched, QEvent* event) {
    if (watched == viewport_ && event->type() == QEvent::Resize) Fit();
    return QObject::eventFilter(watched, event);
}

}  // namespace pelmora
