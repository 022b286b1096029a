#pragma once
// Columns that share a list's width instead of running past it: each column has the width its
// heading needs at least (set on up to two lines where that helps) and the width its heading
// on one line and its texts want. When all wanted widths do not fit, the columns get their room
// back level by level: first each its least (names and paths a few characters, names shortened
// in the middle and paths at their start, shown whole in their tooltips), then names a length
// that can be read, then the paths of files of one name the end that tells them apart, then
// everything else. No sideways scroll bar shows
// unless even the least widths do not fit, or the user has widened a column: a column the user has
// sized keeps that width.
#include <QFont>
#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <map>
#include <vector>

class QAbstractItemView;
class QWidget;
class QFontMetrics;
class QHeaderView;
class QStyle;

namespace pelmora {

// The levels at which a column gets its room back, in that order.
enum ShareLevel : int { LeastLevel, ReadableNameLevel, PartingPathLevel, WantedLevel };
inline constexpr int kShareLevels = 4;

// A column's width at each level (never narrower at a later one); the sum of several columns'
// needs is the need of a pane that holds them.
struct ColumnNeed {
    std::array<int, kShareLevels> Width{};
    ColumnNeed& operator+=(const ColumnNeed& other);
    ColumnNeed& operator+=(int pixels);
};

// The widths of the columns in `available` pixels: the highest level that fits, and of the next
// level each column gets the same share of what it wants more. Room left when every column has
// its wanted width, or that the share's rounding leaves, goes to growColumn, so that the columns
// fill the list.
std::vector<int> ShareWidth(const std::vector<ColumnNeed>& needs, int available, int growColumn);

// A heading set on up to `maxLines` lines, broken where its widest line is narrowest: at spaces,
// or between any two characters in a script written without spaces.
// A column's heading takes up to this many lines, and no more than its width needs: on a third,
// its words stand one under another and the header grows taller than the rows it names need.
inline constexpr int kHeadingLines = 2;
QString WrappedHeading(const QString& heading, const QFontMetrics& font,
                       int maxLines = kHeadingLines);

// A name cut in the middle to `width` pixels, as a narrow cell shows it. Where that would read
// as one of `others` cut so, the part where the two differ stays in view instead, with as much
// of the name's start and end as the width allows around it ("pst2…high…ick.pst").
QString DistinctElidedName(const QString& name, const QStringList& others, const QFontMetrics& font,
                           int width);

// The shortest end of each path (its name, with as many folders before it as it takes) that
// no other of the paths ends with; a path listed twice gets its name.
QStringList DistinguishingTails(const QStringList& paths);

// Keeps a view's columns fitted to its viewport: again on every resize and when asked.
class ColumnFitter : public QObject {
  public:
    // How a column's texts give way when the width is short.
    enum class Gives {
        Nothing,  // always shown whole
        Path,     // shortened at its start, down to a few characters
        Name,     // shortened in the middle where names still read apart (DistinctElidedName),
                  // and keeps a length that can be read before the others grow
    };
    struct Column {
        Gives Way = Gives::Nothing;
        // What a cell needs whatever its text (a picture and the widest date); a shortened
        // text keeps its few characters besides it.
        int Least = 0;
        // A column of short texts (a time) whose heading keeps one line at every level; other
        // columns of short cells (a picture, a number) ask for no more than their cells.
        bool TextHeading = false;
        // Path: a file's path whose name the row shows in a column of its own. A cell too
        // narrow for it leaves the name out for the folders before it; other paths (a
        // folder's) keep their end.
        bool NameShownApart = false;
    };
    using ColumnsOf = std::function<Column(int column)>;
    ColumnFitter(QAbstractItemView* view, QHeaderView* header, ColumnsOf columns, int growColumn);
    // The headings on one line; each shows on one line where its column has room for it.
    void SetHeadings(const QStringList& headings);
    void Fit();
    // What the columns need side by side at each level.
    ColumnNeed Need() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    int HeadingWidth(int column, const QString& text) const;
    // What the paths of files of one name in a column need to show the ends that tell them
    // apart, measured once for the column's texts; `cells` is what the view asks for the
    // column's cells.
    int DistinguishingWidth(int column, const Column& kind, int cells) const;
    int MeasureDistinguishingWidth(int column, const Column& kind, int cells) const;
    QStringList TextsOf(int column) const;
    // What a cell adds around its text, from what the view asks for the cells of those texts.
    int CellMargins(const QStringList& texts, int cells) const;
    // What the cells of a column of file paths whose names show apart show at that width: a
    // cell too narrow for its whole path shows only its folders, and the rest of it is empty.
    int ShownPathWidth(int column, int width) const;
    void OnSectionResized(int column, int newWidth);
    void ShowHeading(int column, const QString& text);
    std::vector<ColumnNeed> Needs() const;

    QAbstractItemView* view_;
    // The viewport watched, kept apart from the view: its events can still come while the
    // view is being destroyed, when the view can no longer be asked for it.
    QWidget* viewport_;
    QHeaderView* header_;
    QWidget* headerViewport_;  // kept apart for the same reason
    ColumnsOf columns_;
    int growColumn_;
    QStringList headings_;
    // Columns the user has sized, with their widths.
    std::map<int, int> userWidths_;
    bool userSizing_ = false;
    // DistinguishingWidth of each column, measured in that font and style since the texts
    // last changed.
    struct Measured {
        std::map<int, int> Widths;
        QFont Font;
        const QStyle* Style = nullptr;
    };
    mutable Measured distinguishing_;
    bool fitting_ = false;
};

}  // namespace pelmora
