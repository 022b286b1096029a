#include "ui/ColumnFit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <string_view>

namespace pelmora {
namespace {

// Characters a Japanese line never starts with: small kana, the long-vowel mark, closing
// brackets and stops.
constexpr char16_t kNoLineStart[] =
    u"ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶー、。」』）】〕〉》";

// The scripts written without spaces, as far as they tell where a Japanese word ends: a run
// of Chinese characters or of katakana is one word (or a compound), and hiragana attach to
// the word before them (endings and particles).
enum class UnspacedScript { None, Hiragana, Katakana, Ideographs, Other };

UnspacedScript ScriptOf(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x2E80 || c.isSurrogate()) return UnspacedScript::None;
    if (u >= 0x3041 && u <= 0x309F) return UnspacedScript::Hiragana;
    if ((u >= 0x30A0 && u <= 0x30FF) || (u >= 0x31F0 && u <= 0x31FF))
        return UnspacedScript::Katakana;
    if ((u >= 0x3400 && u <= 0x4DBF) || (u >= 0x4E00 && u <= 0x9FFF) || u == 0x3005)
        return UnspacedScript::Ideographs;
    return UnspacedScript::Other;
}

// Where a heading may break: after a space, and in text written without spaces where one
// word ends and the next begins (where the script changes, never before hiragana or a
// character that may not start a line), never inside a pair of UTF-16 halves.
std::vector<int> BreakPoints(const QString& text) {
    const auto mayStart = [](QChar c) {
        return std::u16string_view(kNoLineStart).find(c.unicode()) == std::u16string_view::npos;
    };
    std::vector<int> points;
    for (int i = 1; i < text.size(); ++i) {
        const UnspacedScript before = ScriptOf(text[i - 1]);
        const UnspacedScript after = ScriptOf(text[i]);
        const bool wordEnds = before != UnspacedScript::None && after != UnspacedScript::None &&
                              before != after && after != UnspacedScript::Hiragana &&
                              mayStart(text[i]);
        if (text[i - 1] == u' ' || wordEnds) points.push_back(i);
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

// What a cell shows in place of its own text, for the one cell being drawn: the view's own
// delegate draws it (its colours, its picture) from this model over the view's.
class ShownTextModel : public QIdentityProxyModel {
  public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::DisplayRole && index == shown_) return text_;
        return QIdentityProxyModel::data(index, role);
    }
    QModelIndex Show(const QModelIndex& source, const QString& text) {
        if (sourceModel() != source.model())
            setSourceModel(const_cast<QAbstractItemModel*>(source.model()));
        shown_ = mapFromSource(source);
        text_ = text;
        return shown_;
    }

  private:
    QPersistentModelIndex shown_;
    QString text_;
};

// Names give way in the middle, where other names of the column still read otherwise; paths
// give way at their start, so their end stays in view; a file's path whose name its own
// column shows leaves the name out where it does not fit, for the folders before it, where files
// of one name part. The cells are drawn by the view's own delegate (its colours).
class PathEndDelegate : public QStyledItemDelegate {
  public:
    PathEndDelegate(QAbstractItemDelegate* cells, ColumnFitter::ColumnsOf columns, QObject* parent)
        : QStyledItemDelegate(parent),
          cells_(cells),
          columns_(std::move(columns)),
          shown_(new ShownTextModel(this)) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const ColumnFitter::Column kind = columns_(index.column());
        if (kind.Way == ColumnFitter::Gives::Name) {
            PaintName(painter, option, index);
            return;
        }
        if (kind.Way != ColumnFitter::Gives::Path) {
            cells_->paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem shown = option;
        shown.textElideMode = Qt::ElideLeft;
        const QString path = index.data().toString();
        const qsizetype separator = path.lastIndexOf(u'/');
        const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
        const int margins =
            2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, option.widget) + 1);
        if (kind.NameShownApart && separator > 0 && separator + 1 < path.size() &&
            option.fontMetrics.horizontalAdvance(path) > option.rect.width() - margins) {
            cells_->paint(painter, shown, shown_->Show(index, path.left(separator + 1)));
            return;
        }
        cells_->paint(painter, shown, index);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return cells_->sizeHint(option, index);
    }

  private:
    // The room the style gives the cell's text, as it measures it when it cuts the text.
    void PaintName(QPainter* painter, const QStyleOptionViewItem& option,
                   const QModelIndex& index) const {
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
        const int margins =
            2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, &cell, option.widget) + 1);
        const int whole =
            style->subElementRect(QStyle::SE_ItemViewItemText, &cell, option.widget).width() -
            margins;
        const QString name = index.data().toString();
        if (cell.fontMetrics.horizontalAdvance(name) <= whole) {
            cells_->paint(painter, option, index);
            return;
        }
        // A cut name is made a character's width short of the style's measure: a style sheet's
        // padding can take a few pixels more than the style reports.
        const int room = whole - cell.fontMetrics.averageCharWidth();
        QStringList others;
        const QAbstractItemModel* model = index.model();
        for (int row = 0; row < model->rowCount(index.parent()); ++row) {
            if (row != index.row())
                others << model->index(row, index.column(), index.parent()).data().toString();
        }
        // Should the style still find it too long, it cuts the end, never the part that differs.
        QStyleOptionViewItem shown = option;
        shown.textElideMode = Qt::ElideRight;
        cells_->paint(
            painter, shown,
            shown_->Show(index, DistinctElidedName(name, others, cell.fontMetrics, room)));
    }

    QAbstractItemDelegate* cells_;
    ColumnFitter::ColumnsOf columns_;
    ShownTextModel* shown_;
};

int SharedStart(const QString& a, const QString& b) {
    int n = 0;
    while (n < a.size() && n < b.size() && a[n] == b[n]) ++n;
    return n;
}

int SharedEnd(const QString& a, const QString& b) {
    int n = 0;
    while (n < a.size() && n < b.size() && a[a.size() - 1 - n] == b[b.size() - 1 - n]) ++n;
    return n;
}

// The most of `side` that fits `room` pixels with an ellipsis where it is cut: its start
// (before the ellipsis) or its end (after it). Never half of a pair of UTF-16 halves.
QString SidePart(const QString& side, bool keepStart, const QFontMetrics& font, int room) {
    if (font.horizontalAdvance(side) <= room) return side;
    const QString ellipsis(QChar(0x2026));
    QString kept;
    for (int count = 1; count <= side.size(); ++count) {
        const QString more = keepStart ? side.left(count) : side.right(count);
        if (more.front().isLowSurrogate() || more.back().isHighSurrogate()) continue;
        if (font.horizontalAdvance(more + ellipsis) > room) break;
        kept = more;
    }
    return keepStart ? kept + ellipsis : ellipsis + kept;
}

// How many leading parts two split paths share.
int SharedParts(const QStringList& a, const QStringList& b) {
    const auto [endA, endB] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return static_cast<int>(endA - a.begin());
}

}  // namespace

QString DistinctElidedName(const QString& name, const QStringList& others, const QFontMetrics& font,
                           int width) {
    const QString plain = font.elidedText(name, Qt::ElideMiddle, width);
    if (plain == name) return name;
    // The others that would read the same, and how much of their start and end they share.
    int start = 0;
    int end = 0;
    bool alike = false;
    for (const QString& other : others) {
        if (other == name || font.elidedText(other, Qt::ElideMiddle, width) != plain) continue;
        alike = true;
        start = std::max(start, SharedStart(name, other));
        end = std::max(end, SharedEnd(name, other));
    }
    if (!alike) return plain;
    // The part between what they share; where the shared start and end overlap (one name holds
    // the other), the part between the two bounds, never empty.
    const int size = static_cast<int>(name.size());
    int from = std::min(start, size - end);
    int to = std::max(start, size - end);
    if (to == from) to = std::min(size, from + 1);
    if (from > 0 && name[from].isLowSurrogate()) --from;
    if (to < size && name[to].isLowSurrogate()) ++to;
    const QString ellipsis(QChar(0x2026));
    const QString core = name.mid(from, to - from);
    const QString head = name.left(from);
    const QString tail = name.mid(to);
    const int room = width - font.horizontalAdvance(core);
    const int least = (head.isEmpty() ? 0 : font.horizontalAdvance(ellipsis)) +
                      (tail.isEmpty() ? 0 : font.horizontalAdvance(ellipsis));
    // Not even the differing part fits: it shows from its start.
    if (room < least) {
        return font.elidedText((head.isEmpty() ? QString() : ellipsis) + name.mid(from),
                               Qt::ElideRight, width);
    }
    // Start and end share the room; what one side does not need goes to the other.
    QString shownHead = SidePart(head, true, font, room / 2);
    const QString shownTail = SidePart(tail, false, font, room - font.horizontalAdvance(shownHead));
    shownHead = SidePart(head, true, font, room - font.horizontalAdvance(shownTail));
    return shownHead + core + shownTail;
}

QStringList DistinguishingTails(const QStringList& paths) {
    // Each path's parts from its name backwards; sorted, the path whose end is most like one's
    // own is beside it.
    std::vector<QStringList> backwards;
    for (const QString& path : paths) {
        QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
        std::reverse(parts.begin(), parts.end());
        backwards.push_back(parts);
    }
    std::vector<int> order(paths.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&backwards](int a, int b) {
        return std::lexicographical_compare(backwards[a].begin(), backwards[a].end(),
                                            backwards[b].begin(), backwards[b].end());
    });
    QStringList tails;
    for (int i = 0; i < paths.size(); ++i) tails << QString();
    for (std::size_t at = 0; at < order.size(); ++at) {
        const QStringList& own = backwards[order[at]];
        int shared = 0;
        if (at > 0) shared = SharedParts(own, backwards[order[at - 1]]);
        if (at + 1 < order.size())
            shared = std::max(shared, SharedParts(own, backwards[order[at + 1]]));
        // One part more than any other path ends with; a path listed twice has only its name.
        const int count = shared >= own.size() ? 1 : shared + 1;
        QStringList tail = own.mid(0, count);
        std::reverse(tail.begin(), tail.end());
        tails[order[at]] = tail.join(u'/');
    }
    return tails;
}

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
      headerViewport_(header->viewport()),
      columns_(std::move(columns)),
      growColumn_(growColumn) {
    header_->setStretchLastSection(false);
    // The check box column is narrower than the style's least section.
    header_->setMinimumSectionSize(1);
    header_->setSectionResizeMode(QHeaderView::Interactive);
    // A selected row highlights no heading (in bold, which would need more room than it has).
    header_->setHighlightSections(false);
    viewport_->installEventFilter(this);
    headerViewport_->installEventFilter(this);
    connect(header_, &QHeaderView::sectionResized, this,
            [this](int column, int, int newWidth) { OnSectionResized(column, newWidth); });
    view_->setItemDelegate(new PathEndDelegate(
        view_->itemDelegate(), [this](int column) { return columns_(column); }, view_));
    // The widths the paths take to tell files apart hold until the texts change.
    const QAbstractItemModel* model = view_->model();
    const auto forget = [this] { distinguishing_.Widths.clear(); };
    connect(model, &QAbstractItemModel::rowsInserted, this, forget);
    connect(model, &QAbstractItemModel::rowsRemoved, this, forget);
    connect(model, &QAbstractItemModel::columnsInserted, this, forget);
    connect(model, &QAbstractItemModel::columnsRemoved, this, forget);
    connect(model, &QAbstractItemModel::dataChanged, this, forget);
    connect(model, &QAbstractItemModel::modelReset, this, forget);
}

void ColumnFitter::SetHeadings(const QStringList& headings) {
    // Other columns (the grid's other kind of job) keep no widths the user gave the old ones.
    if (headings.size() != headings_.size()) userWidths_.clear();
    headings_ = headings;
    for (int column = 0; column < headings.size(); ++column)
        view_->model()->setHeaderData(column, Qt::Horizontal, headings[column]);
    Fit();
}

// What the header needs for a column with that text, as the header itself measures it (its
// picture, its margins and the bold face it makes room for): the text is put in for the measure
// and the shown one back, with the model's signals held so that nothing is redrawn or refitted.
int ColumnFitter::HeadingWidth(int column, const QString& text) const {
    QAbstractItemModel* model = view_->model();
    const QVariant shown = model->headerData(column, Qt::Horizontal);
    int width = 0;
    if (shown.toString() == text) {
        width = header_->sectionSizeHint(column);
    } else {
        const QSignalBlocker quiet(model);
        model->setHeaderData(column, Qt::Horizontal, text);
        width = header_->sectionSizeHint(column);
        model->setHeaderData(column, Qt::Horizontal, shown);
    }
    // The header measures its texts in bold, the face of a highlighted section; the headings are
    // never highlighted, so the room the bold face takes more is not kept. The plain text's width
    // is taken whole to the next pixel: the style cuts a text a fraction of a pixel too wide.
    QFont bold = header_->font();
    bold.setBold(true);
    const int boldText = QFontMetrics(bold).size(0, text).width();
    const auto plainText =
        static_cast<int>(std::ceil(QFontMetricsF(header_->font()).size(0, text).width()));
    return width - std::max(0, boldText - plainText);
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
        const int wrapped = HeadingWidth(column, WrappedHeading(heading, font, kHeadingLines));
        const Column kind = columns_(column);
        const int cells = view_->sizeHintForColumn(column);
        const int content = std::max(cells, kind.Least);
        int least = content;
        if (kind.Way == Gives::Path || kind.Way == Gives::Name)
            least = std::min(content, fewCharacters + kind.Least);
        ColumnNeed need;
        // A short text's heading is not worth a second line: it keeps one at every level.
        need.Width[LeastLevel] = std::max(kind.TextHeading ? oneLine : wrapped, least);
        need.Width[ReadableNameLevel] =
            kind.Way == Gives::Name
                ? std::max(need.Width[LeastLevel], std::min(content, readableName))
                : need.Width[LeastLevel];
        // The paths of files of one name then show the end that tells them apart.
        need.Width[PartingPathLevel] =
            kind.Way == Gives::Path
                ? std::max(need.Width[ReadableNameLevel],
                           std::min(content, DistinguishingWidth(column, kind, cells) + kind.Least))
                : need.Width[ReadableNameLevel];
        // A column whose cells hold less than its heading on several lines (a picture, a
        // number) asks for no more than that; one of names, paths or times, however short,
        // asks for its heading on one line.
        const bool textHeading = kind.Way != Gives::Nothing || kind.TextHeading;
        const int wanted = content < wrapped && !textHeading ? wrapped : std::max(oneLine, content);
        need.Width[WantedLevel] = std::max(need.Width[PartingPathLevel], wanted);
        needs.push_back(need);
    }
    return needs;
}

int ColumnFitter::DistinguishingWidth(int column, const Column& kind, int cells) const {
    // Another font or style measures the texts again.
    if (distinguishing_.Font != view_->font() || distinguishing_.Style != view_->style())
        distinguishing_ = {{}, view_->font(), view_->style()};
    auto& widths = distinguishing_.Widths;
    if (const auto known = widths.find(column); known != widths.end()) return known->second;
    return widths[column] = MeasureDistinguishingWidth(column, kind, cells);
}

QStringList ColumnFitter::TextsOf(int column) const {
    const QAbstractItemModel* model = view_->model();
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, column).data().toString();
    return texts;
}

int ColumnFitter::CellMargins(const QStringList& texts, int cells) const {
    // What a cell adds around its text: the view's measure of the whole texts less theirs.
    const QFontMetrics font = view_->fontMetrics();
    int widest = 0;
    for (const QString& text : texts) widest = std::max(widest, font.horizontalAdvance(text));
    return std::max(0, cells - widest);
}

int ColumnFitter::MeasureDistinguishingWidth(int column, const Column& kind, int cells) const {
    const QStringList paths = TextsOf(column);
    if (paths.isEmpty()) return 0;
    const QFontMetrics font = view_->fontMetrics();
    const int margins = CellMargins(paths, cells);
    // A tail longer than this is cut at its start too: one deep path does not take the room of
    // the others.
    const int most = font.averageCharWidth() * 40;
    // Only files (or folders) of one name need their paths to tell them apart; the names tell
    // the others. A folder's path may end in its separator.
    const auto nameOf = [](const QString& path) {
        return path.section(u'/', -1, -1, QString::SectionSkipEmpty);
    };
    std::map<QString, int> names;
    for (const QString& path : paths) ++names[nameOf(path)];
    const QStringList tails = DistinguishingTails(paths);
    int widestTail = 0;
    for (int row = 0; row < paths.size(); ++row) {
        if (names[nameOf(paths[row])] < 2) continue;
        // A file's path whose name shows apart shows in a narrow cell its folders without
        // the name; other paths keep their end.
        const QString shown = !kind.NameShownApart || paths[row].endsWith(u'/')
                                  ? tails[row]
                                  : tails[row].left(tails[row].lastIndexOf(u'/') + 1);
        widestTail = std::max(
            widestTail, std::min(most, font.horizontalAdvance(QStringLiteral("\u2026/") + shown)));
    }
    return widestTail + margins;
}

int ColumnFitter::ShownPathWidth(int column, int width) const {
    const QStringList paths = TextsOf(column);
    const QFontMetrics font = view_->fontMetrics();
    const int margins = CellMargins(paths, view_->sizeHintForColumn(column));
    int shown = 0;
    for (const QString& path : paths) {
        const int whole = font.horizontalAdvance(path) + margins;
        const int folders = font.horizontalAdvance(path.left(path.lastIndexOf(u'/') + 1)) + margins;
        shown = std::max(shown, whole <= width ? whole : std::min(folders, width));
    }
    return shown;
}

void ColumnFitter::OnSectionResized(int column, int newWidth) {
    if (!fitting_ && userSizing_) userWidths_[column] = newWidth;
}

void ColumnFitter::Fit() {
    if (fitting_ || header_->count() == 0) return;
    fitting_ = true;
    std::vector<ColumnNeed> needs = Needs();
    for (const auto& [column, width] : userWidths_) {
        if (column < static_cast<int>(needs.size())) needs[column].Width.fill(width);
    }
    // A grow column the user has sized keeps its width; the list then does not fill.
    const int growColumn = userWidths_.count(growColumn_) != 0 ? -1 : growColumn_;
    std::vector<int> widths = ShareWidth(needs, view_->viewport()->width(), growColumn);
    const QFontMetrics font = header_->fontMetrics();
    // A path column whose cells show only their folders, too narrow for the whole paths, has no
    // use for the rest of its width: the names take it, up to what they want.
    for (int column = 0; column < static_cast<int>(widths.size()); ++column) {
        const Column kind = columns_(column);
        if (kind.Way != Gives::Path || !kind.NameShownApart || userWidths_.count(column) != 0)
            continue;
        int spare = widths[column] - ShownPathWidth(column, widths[column]);
        for (int name = 0; name < static_cast<int>(widths.size()) && spare > 0; ++name) {
            if (columns_(name).Way != Gives::Name || userWidths_.count(name) != 0) continue;
            const int more = std::min(spare, needs[name].Width[WantedLevel] - widths[name]);
            if (more <= 0) continue;
            widths[name] += more;
            widths[column] -= more;
            spare -= more;
        }
    }
    for (int column = 0; column < static_cast<int>(widths.size()); ++column) {
        if (column < headings_.size()) {
            // On as few lines as the width allows: a heading set on three lines where two fit
            // stands its words one under another beside cells that are cut.
            const QString& heading = headings_[column];
            QString shown = heading;
            for (int lines = 2;
                 lines <= kHeadingLines && HeadingWidth(column, shown) > widths[column]; ++lines)
                shown = WrappedHeading(heading, font, lines);
            ShowHeading(column, shown);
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
    // Sections resized between a press on the header and its release are the user's: a drag of
    // a divider, or a double click on one.
    if (watched == headerViewport_) {
        if (event->type() == QEvent::MouseButtonPress ||
            event->type() == QEvent::MouseButtonDblClick)
            userSizing_ = true;
        if (event->type() == QEvent::MouseButtonRelease) userSizing_ = false;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace pelmora
