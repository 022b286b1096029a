#include "app/LogReport.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>

#include "app/AppStrings.h"
#include "state/MainFrame.h"

namespace pelmora {
namespace {
constexpr int kMaxNameTries = 1000;

// The report as the dialog shows it: each rule (a line of asterisks closing an entry) no wider
// than `room` pixels in that font, so that it shows on one line; the saved file keeps its
// rules whole. Also gives the widest rule shown.
QString FittedRules(const QString& text, const QFontMetrics& font, int room, int* widest) {
    const int most = std::max(1, room / std::max(1, font.horizontalAdvance(u'*')));
    QStringList lines = text.split(u'\n');
    *widest = 0;
    for (QString& line : lines) {
        const QString rule = line.trimmed();
        if (rule.isEmpty() || rule.count(u'*') != rule.size()) continue;
        if (rule.size() > most)
            line = QString(most, u'*') + line.mid(line.indexOf(rule) + rule.size());
        *widest = std::max(*widest, font.horizontalAdvance(line.trimmed()));
    }
    return lines.join(u'\n');
}

// The columns a character takes in a fixed-pitch font: two for the wide characters of East
// Asian scripts, one for others.
int Columns(char32_t c) {
    const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
                      (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
                      (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                      (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
    return wide ? 2 : 1;
}

int Columns(const QString& text) {
    int columns = 0;
    for (const char32_t c : text.toUcs4()) columns += Columns(c);
    return columns;
}

// A count line: its label and colon, a run of tabs, the count.
QRegularExpressionMatch CountLine(const QString& line) {
    static const QRegularExpression kCountLine(QStringLiteral(R"(^( [^\t]*:)\t+(\d[^\t]*)$)"));
    return kCountLine.match(line);
}

// The log as the report shows it: each count after a tab, and the tab stop (in pixels of that
// font) that sets the counts in one column, past the widest label; 0 when there is no count.
// Characters take their own widths on the screen (a wide one need not take two narrow ones).
QString ShownCounts(const std::string& logText, const QFontMetrics& font, int* tabStop) {
    QStringList lines = QString::fromStdString(logText).split(u'\n');
    int widest = 0;
    for (QString& line : lines) {
        const QRegularExpressionMatch match = CountLine(line);
        if (!match.hasMatch()) continue;
        widest = std::max(widest, font.horizontalAdvance(match.captured(1)));
        line = match.captured(1) + u'\t' + match.captured(2);
    }
    *tabStop = widest > 0 ? widest + 2 * font.horizontalAdvance(u' ') : 0;
    return lines.join(u'\n');
}

}  // namespace

std::string AlignedCounts(const std::string& logText) {
    QStringList lines = QString::fromStdString(logText).split(u'\n');
    int column = 0;
    for (const QString& line : lines) {
        const QRegularExpressionMatch match = CountLine(line);
        if (match.hasMatch()) column = std::max(column, Columns(match.captured(1)));
    }
    for (QString& line : lines) {
        const QRegularExpressionMatch match = CountLine(line);
        if (!match.hasMatch()) continue;
        const QString label = match.captured(1);
        line = label + QString(column + 2 - Columns(label), u' ') + match.captured(2);
    }
    return lines.join(u'\n').toStdString();
}

std::optional<QString> SaveLogReport(const QString& folder, const std::string& text,
                                     const QDateTime& now, QString* error) {
    if (folder.isEmpty() || !QDir(folder).exists()) {
        if (error != nullptr) *error = AppString(sid::NoSuchFolder);
        return std::nullopt;
    }
    const QString stem =
        QDir(folder).filePath(AppString(sid::LogFilePrefix) + now.toString("dd-MM-yyyy HH.mm.ss"));
    for (int n = 1; n <= kMaxNameTries; ++n) {
        const QString path =
            n == 1 ? stem + ".txt" : QStringLiteral("%1 (%2).txt").arg(stem).arg(n);
        QFile file(path);
        // NewOnly fails when the name exists, so a file is never replaced, not even one made
        // between a check and the write.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (file.exists()) continue;
            if (error != nullptr) *error = file.errorString();
            return std::nullopt;
        }
        const qint64 size = static_cast<qint64>(text.size());
        if (file.write(text.data(), size) != size || !file.flush()) {
            if (error != nullptr) *error = file.errorString();
            file.close();
            file.remove();
            return std::nullopt;
        }
        return path;
    }
    if (error != nullptr) *error = AppString(sid::NoFreeFileName);
    return std::nullopt;
}

QString LogPickerStart(const CMainFrame& frame) {
    if (frame.Job.OutputPstPath.empty()) return QDir::homePath();
    // The job folder, or the destination where an empty job folder was removed.
    QDir folder = QFileInfo(QString::fromStdString(frame.Job.OutputPstPath)).absoluteDir();
    if (folder.exists() || folder.cdUp()) return folder.absolutePath();
    return QDir::homePath();
}

void AddLogHeading(std::string& logText) {
    const std::string name = AppString(sid::ProductName).toStdString();
    if (logText.rfind(name, 0) != 0) logText = name + "\r\n\r\n" + logText;
}

LogDialog::LogDialog(CMainFrame& frame, QString& logFolder, QWidget* parent, Clock clock)
    : QDialog(parent), frame_(frame), logFolder_(logFolder), clock_(std::move(clock)) {
    setWindowTitle(AppString(sid::LogReportTitle));
    setObjectName("LogDialog");
    AddLogHeading(frame_.Run.LogText);
    text_ = new QPlainTextEdit(this);
    text_->setReadOnly(true);
    text_->setObjectName("LogText");
    // The per-file reports are laid out in columns.
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    save_ = new QPushButton(AppString(sid::Save), this);
    save_->setObjectName("SaveButton");
    connect(save_, &QPushButton::clicked, this, &LogDialog::OnSave);
    auto* close = new QPushButton(AppString(sid::Close), this);
    close->setObjectName("CloseButton");
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(save_);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_, 1);
    layout->addLayout(buttons);
    // Each rule shows on one line, as the entries it parts are laid out beneath it: the text is
    // as wide as the widest rule, its margins, its frame, a scroll bar and the cursor need, or
    // on a narrow screen the rules as short as the screen needs.
    const int around =
        2 * static_cast<int>(text_->document()->documentMargin()) + 2 * text_->frameWidth() +
        text_->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + text_->cursorWidth() + 1;
    const QMargins margins = layout->contentsMargins();
    const int room = screen()->availableGeometry().width() - margins.left() - margins.right();
    int ruleWidth = 0;
    int tabStop = 0;
    const QString shown = ShownCounts(frame_.Run.LogText, text_->fontMetrics(), &tabStop);
    if (tabStop > 0) text_->setTabStopDistance(tabStop);
    text_->setPlainText(FittedRules(shown, text_->fontMetrics(), room - around, &ruleWidth));
    if (ruleWidth > 0) text_->setMinimumWidth(ruleWidth + around);
    resize(std::max(760, minimumSizeHint().width()), 420);
}

void LogDialog::OnSave() {
    if (frame_.Run.LogText.empty()) {
        ShowMessageDialog(frame_, AppString(sid::ProductName).toStdString(),
                          AppString(sid::NoLogToSave).toStdString(), MessageBoxKind::Information,
                          true);
        return;
    }
    LogLocationDialog location(logFolder_, LogPickerStart(frame_), this);
    if (location.exec() != QDialog::Accepted) return;
    logFolder_ = location.Folder();
    QString error;
    const auto path =
        SaveLogReport(logFolder_, AlignedCounts(frame_.Run.LogText), clock_(), &error);
    if (!path) {
        ShowMessageDialog(frame_, AppString(sid::ProductName).toStdString(),
                          (AppString(sid::LogReportTitle) + ": " + error).toStdString(),
                          MessageBoxKind::Stop, true);
        return;
    }
    ShowMessageDialog(frame_, AppString(sid::LogSavedCaption).toStdString(),
                      AppString(sid::LogSavedText).arg(*path).toStdString(),
                      MessageBoxKind::Information, true);
    reject();
}

LogLocationDialog::LogLocationDialog(const QString& folder, const QString& startFolder,
                                     QWidget* parent)
    : QDialog(parent), startFolder_(startFolder) {
    setWindowTitle(AppString(sid::LogLocationTitle));
    setObjectName("LogLocationDialog");
    folder_ = new QLineEdit(this);
    folder_->setObjectName("LogFolderEdit");
    folder_->setMinimumWidth(360);
    auto* browse = new QPushButton(AppString(sid::Browse), this);
    auto* cancel = new QPushButton(AppString(sid::Cancel), this);
    ok_ = new QPushButton(AppString(sid::Ok), this);
    ok_->setDefault(true);
    browse->setObjectName("BrowseButton");
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString shown = Folder();
        const QString start = !shown.isEmpty() && QFileInfo(shown).isDir() ? shown : startFolder_;
        const QString chosen =
            QFileDialog::getExistingDirectory(this, AppString(sid::LogFolderTitle), start);
        if (!chosen.isEmpty()) SetFolder(chosen);
    });
    // A folder may be typed as well.
    connect(folder_, &QLineEdit::textChanged, this,
            [this] { ok_->setEnabled(!Folder().isEmpty()); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    auto* box = new QGroupBox(AppString(sid::Browse), this);
    auto* row = new QHBoxLayout(box);
    row->addWidget(folder_, 1);
    row->addWidget(browse);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(ok_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addLayout(buttons);
    SetFolder(folder);
}

QString LogLocationDialog::Folder() const { return folder_->text().trimmed(); }

void LogLocationDialog::SetFolder(const QString& folder) {
    folder_->setText(folder);
    ok_->setEnabled(!Folder().isEmpty());
}

}  // namespace pelmora
