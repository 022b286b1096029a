#include "ui/ColumnFit.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QIcon>
#include <QStyle>
#include <QStyleOptionHeader>
#include <algorithm>
#include <string_view>

namespace pelmora {
namespace {

// Characters a Japanese line never starts with: small kana, the long-vowel mark, closing
// brackets and stops.
constexpr char16_t kNoLineStart[] =
    u"ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶー、。」』）】〕〉》";

// Where a heading may break: after a space, and between two characters of the scripts written
// without spaces (Chinese characters, kana) unless the second may not start a line, never
// inside a pair of UTF-16 halves.
std::vector<int> BreakPoints(const QString& text) {
    const auto unspaced = [](QChar c) { return c.unicode() >= 0x2E80 && !c.isSurrogate(); };
    const auto mayStart = [](QChar c) {
        return std::u16string_view(kNoLineStart).find(c.unicode()) == std::u16string_view::npos;
    };
    std::vector<int> points;
    for (int i = 1; i < text.size(); ++i) {
        if (text[i - 1] == u' ' ||
            (unspaced(text[i - 1]) && unspaced(text[i]) && mayStart(text[i])))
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

ColumnNeed& ColumnNeed::operator+=(const ColumnNeed& other) {
    for (int level = 0; level < kShareLevels; ++level) Width[level] += other.Width[level];
    return *this;
}

ColumnNeed& ColumnNeed::operator+=(int pixels) {
    for (int& width : Width) width += pixels;
    return *this;
}

std::vector<int> ShareWidth(const std::vector<ColumnNeed>& needs, int available, int growColumn) {
    ColumnNeed total;
    for (const ColumnNeed& need : needs) total += need;
    int level = 0;
    while (level + 1 < kShareLevels && total.Width[level + 1] <= available) ++level;
    std::vector<int> widths;
    int given = 0;
    for (const ColumnNeed& need : needs) {
        int width = need.Width[level];
        // Between this level and the next, each column gets the same share of its step.
        if (level + 1 < kShareLevels && total.Width[level] < available) {
            const long long step = need.Width[level + 1] - need.Width[level];
            width += static_cast<int>(step * (available - total.Width[level]) /
                                      (total.Width[level + 1] - total.Width[level]));
        }
        widths.push_back(width);
        given += width;
    }
    if (given < available && growColumn >= 0 && growColumn < static_cast<int>(widths.size()))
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

void ColumnFitter::ShowHeading(int column, const QString& text) {
    if (view_->model()->headerData(column, Qt::Horizontal).toString() != text)
        view_->model()->setHeaderData(column, Qt::Horizontal, text);
}

std::vector<ColumnNeed> ColumnFitter::Needs() const {
    std::vector<ColumnNeed> needs;
    const QFontMetrics font = header_->fontMetrics();
    // A name or path keeps a few characters at least where the width allows, and a name that
    // many more before the other columns grow.
    const int character = view_->fontMetrics().averageCharWidth();
    const int fewCharacters = character * 8;
    const int readableName = character * 20;
    for (int column = 0; column < header_->count(); ++column) {
        const QString heading = column < headings_.size() ? headings_[column] : QString();
        const int oneLine = HeadingWidth(column, heading);
        const int wrapped = HeadingWidth(column, WrappedHeading(heading, font));
        const Column kind = columns_(column);
        const int content = std::max(view_->sizeHintForColumn(column), kind.Least);
        int least = content;
        if (kind.Way == Gives::Path || kind.Way == Gives::Name)
            least = std::min(content, fewCharacters + kind.Least);
        if (kind.Way == Gives::ShortForm) least = std::min(content, kind.ShortWidth);
        ColumnNeed need;
        need.Width[LeastLevel] = std::max(wrapped, least);
        need.Width[ReadableNameLevel] =
            kind.Way == Gives::Name
                ? std::max(need.Width[LeastLevel], std::min(content, readableName))
                : need.Width[LeastLevel];
        need.Width[WholeTimeLevel] =
            std::max(need.Width[ReadableNameLevel], kind.Way == Gives::ShortForm ? content : 0);
        // A column whose cells hold less than its heading on several lines (a picture, a
        // number) asks for no more than that.
        const int wanted = content < wrapped ? wrapped : std::max(oneLine, content);
        need.Width[WantedLevel] = std::max(need.Width[WholeTimeLevel], wanted);
        needs.push_back(need);
    }
    return needs;
}

void ColumnFitter::Fit() {
    if (fitting_ || header_->count() == 0) return;
    fitting_ = true;
    const std::vector<ColumnNeed> needs = Needs();
    std::vector<int> widths = ShareWidth(needs, view_->viewport()->width(), growColumn_);
    const QFontMetrics font = header_->fontMetrics();
    // A text in its short form has no use for more room than that: the grow column takes what
    // the whole form would have needed more.
    const bool canGrow = growColumn_ >= 0 && growColumn_ < static_cast<int>(widths.size());
    for (int column = 0; canGrow && column < static_cast<int>(widths.size()); ++column) {
        const ColumnNeed& need = needs[column];
        if (columns_(column).Way == Gives::ShortForm && column != growColumn_ &&
            widths[column] < need.Width[WholeTimeLevel]) {
            widths[growColumn_] += widths[column] - need.Width[LeastLevel];
            widths[column] = need.Width[LeastLevel];
        }
    }
    for (int column = 0; column < static_cast<int>(widths.size()); ++column) {
        if (column < headings_.size()) {
            const QString& heading = headings_[column];
            const bool oneLine = widths[column] >= HeadingWidth(column, heading);
            ShowHeading(column, oneLine ? heading : WrappedHeading(heading, font));
            // The measure from another heading's lines can be a few pixels short: the header
            // has the last word.
            if (oneLine && header_->sectionSizeHint(column) > widths[column])
                ShowHeading(column, WrappedHeading(heading, font));
        }
        header_->resizeSection(column, widths[column]);
    }
    fitting_ = false;
}

ColumnNeed ColumnFitter::Need() const {
    ColumnNeed total;
    for (const ColumnNeed& need : Needs()) total += need;
    return total;
}

bool ColumnFitter::eventFilter(QObject* watched, QEvent* event) {
    if (watched == viewport_ && event->type() == QEvent::Resize) Fit();
    return QObject::eventFilter(watched, event);
}

}  // namespace pelmora
