#include "app/LogReport.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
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

}  // namespace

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
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(save_);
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
    text_->setPlainText(FittedRules(QString::fromStdString(frame_.Run.LogText),
                                    text_->fontMetrics(), room - around, &ruleWidth));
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
    LogLocationDialog location(logFolder_, this);
    if (location.exec() != QDialog::Accepted) return;
    logFolder_ = location.Folder();
    QString error;
    const auto path = SaveLogReport(logFolder_, frame_.Run.LogText, clock_(), &error);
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

LogLocationDialog::LogLocationDialog(const QString& folder, QWidget* parent) : QDialog(parent) {
    setWindowTitle(AppString(sid::LogLocationTitle));
    setObjectName("LogLocationDialog");
    folder_ = new QLineEdit(this);
    folder_->setReadOnly(true);
    folder_->setMinimumWidth(360);
    auto* browse = new QPushButton(AppString(sid::Browse), this);
    auto* cancel = new QPushButton(AppString(sid::Cancel), this);
    ok_ = new QPushButton(AppString(sid::Ok), this);
    ok_->setDefault(true);
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString chosen =
            QFileDialog::getExistingDirectory(this, AppString(sid::SelectDestination), Folder());
        if (!chosen.isEmpty()) SetFolder(chosen);
    });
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

QString LogLocationDialog::Folder() const { return folder_->text(); }

void LogLocationDialog::SetFolder(const QString& folder) {
    folder_->setText(folder);
    ok_->setEnabled(!folder.isEmpty());
}

}  // namespace pelmora
