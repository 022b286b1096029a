#pragma once
// Columns that share a list's width instead of running past it: each column has the width its
// heading needs at least (set on up to three lines where that helps) and the width its heading
// on one line and its texts want. When all wanted widths do not fit, the columns give in
// proportion to what they want beyond their least; names and paths give most, shortened in the
// middle and shown whole in their tooltips. No sideways scroll bar shows unless even the least
// widths do not fit.
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QAbstractItemView;
class QWidget;
class QFontMetrics;
class QHeaderView;

namespace pelmora {

struct ColumnNeed {
    int Minimum = 0;
    int Wanted = 0;
};

// The widths of the columns in `available` pixels. Room left when every column has its wanted
// width goes to growColumn, so that the columns fill the list.
std::vector<int> ShareWidth(const std::vector<ColumnNeed>& needs, int available, int growColumn);

// A heading set on up to `maxLines` lines, broken where its widest line is narrowest: at spaces,
// or between any two characters in a script written without spaces.
QString WrappedHeading(const QString& heading, const QFontMetrics& font, int maxLines = 3);

// Keeps a view's columns fitted to its viewport: again on every resize and when asked.
class ColumnFitter : public QObject {
  public:
    struct Column {
        bool Gives = false;  // its texts may be shortened
        int Least = 0;       // what its texts need at least besides their own widths (a date)
    };
    using ColumnsOf = std::function<Column(int column)>;
    ColumnFitter(QAbstractItemView* view, QHeaderView* header, ColumnsOf columns, int growColumn);
    // The headings on one line; each shows on one line where its column has room for it.
    void SetHeadings(const QStringList& headings);
    void Fit();
    // What the columns want side by side, and what they need at least.
    int WantedWidth() const;
    int LeastWidth() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    int HeadingWidth(int column, const QString& text) const;
    std::vector<ColumnNeed> Needs() const;

    QAbstractItemView* view_;
    // The viewport watched, kept apart from the view: its events can still come while the
    // view is being destroyed, when the view can no longer be asked for it.
    QWidget* viewport_;
    QHeaderView* header_;
    ColumnsOf columns_;
    int growColumn_;
    QStringList headings_;
    bool fitting_ = false;
};

}  // namespace pelmora
