/*
 * Builds the two-page update wizard and the start-up check that may open it. The process page
 * starts a check on CAutoUpdater each time it is shown and waits for CheckFinished, whose result
 * decides whether Next is enabled and which buttons show; Next stores the start-up choice. The
 * final page waits kDownloadDelayMs, then builds an InstallerRequest from the updater's chosen
 * installer and runs a CUpdateThread whose Progress and Finished signals drive the bar and the
 * closing texts. CUpdatePropertySheet owns both pages, asks before stopping a running transfer,
 * and hands out the installer path only when accepted.
 */
#include "update/UpdateWizard.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QSvgRenderer>
#include <QVBoxLayout>

#include "app/AppStrings.h"
#include "update/AutoUpdater.h"
#include "update/UpdateHost.h"
#include "update/UpdateNetwork.h"
#include "update/UpdateStrings.h"
#include "update/VersionList.h"

namespace pelmora::update {
namespace {

constexpr int kDownloadDelayMs = 1000;  // the second page shows before the transfer starts
// The bar's resolution when the length is known: 250 KB of 1000 KB shows as step 250.
constexpr int kProgressSteps = 1000;

QLabel* Picture(QWidget* parent) {
    auto* label = new QLabel(parent);
    const QSize size(150, 130);
    // Renders the SVG at the screen's pixel ratio so it stays sharp: at ratio 2 the pixmap is 300
    // by 260 pixels but lays out as 150 by 130.
    const qreal ratio = parent->devicePixelRatioF();
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QSvgRenderer(QStringLiteral(":/update/update-wizard.svg"))
        .render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    label->setPixmap(pixmap);
    label->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    // 12 pixels beyond the picture keep the text column from touching it.
    label->setFixedWidth(size.width() + 12);
    return label;
}

QLabel* Title(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.3);
    label->setFont(font);
    return label;
}

QLabel* WrappedText(const QString& text, QWidget* parent, const char* name) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    // Wrapped text takes the whole column, also when a bar beside it is hidden.
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    label->setObjectName(QLatin1String(name));
    return label;
}

// Picture on the left, the page's own column on the right.
QVBoxLayout* PageColumns(QWizardPage* page) {
    auto* row = new QHBoxLayout(page);
    row->addWidget(Picture(page), 0, Qt::AlignLeft | Qt::AlignTop);
    auto* column = new QVBoxLayout;
    row->addLayout(column, 1);
    return column;
}

bool IsOpenableLink(const QUrl& link) {
    // Only an https link with a host is shown; initializePage hides the label for anything else.
    return link.isValid() && link.scheme() == QLatin1String("https") && !link.host().isEmpty();
}

QString FailureText(DownloadResult result) {
    switch (result) {
        case DownloadResult::NoConnection:
            return AppString(kNoConnectionText);
        case DownloadResult::Damaged:
            return AppString(kDownloadDamaged);
        // Cancelled, ServerRefused and TransferFailed all share the general failure text.
        default:
            return AppString(kDownloadFailed);
    }
}

}  // namespace

CUpdateProcessPage::CUpdateProcessPage(CAutoUpdater& updater, UpdateHost& host, QWidget* parent)
    : QWizardPage(parent), updater_(updater), host_(host) {
    QVBoxLayout* column = PageColumns(this);
    column->addWidget(Title(AppString(kProductName), this));
    auto* group = new QGroupBox(this);
    auto* inGroup = new QVBoxLayout(group);
    status_ = WrappedText(AppString(kSearching), group, "statusText");
    inGroup->addWidget(status_);
    inGroup->addStretch();
    column->addWidget(group, 1);

    whatsNew_ = new QLabel(this);
    whatsNew_->setObjectName(QStringLiteral("whatsNewLink"));
    // The link is captured once here; initializePage reads it again only to decide whether the
    // label is visible.
    const QUrl link = host_.WhatsNewLink();
    whatsNew_->setText(QStringLiteral("<a href=\"%1\" style=\"color:#0000ff\">%2</a>")
                           .arg(link.toString(QUrl::FullyEncoded).toHtmlEscaped(),
                                AppString(kWhatsNew).toHtmlEscaped()));
    connect(whatsNew_, &QLabel::linkActivated, this, [link] { QDesktopServices::openUrl(link); });
    column->addWidget(whatsNew_);

    checkAtStartup_ = new QCheckBox(AppString(kCheckAtStartup), this);
    checkAtStartup_->setObjectName(QStringLiteral("checkAtStartup"));
    column->addWidget(checkAtStartup_);
    // Connected once, so every CheckFinished the updater emits while the page exists lands in
    // ShowResult, including each check started by initializePage.
    connect(&updater_, &CAutoUpdater::CheckFinished, this, &CUpdateProcessPage::ShowResult);
}

void CUpdateProcessPage::initializePage() {
    // Resetting result_ to 0 makes isComplete false, so Next stays disabled until this check
    // reports.
    result_ = 0;
    status_->setText(AppString(kSearching));
    whatsNew_->setVisible(IsOpenableLink(host_.WhatsNewLink()));
    checkAtStartup_->setChecked(host_.AutoUpdate());
    ShowButtons();
    updater_.CheckForUpdate(VersionListUrl(host_.UpdateAddress(), host_.ExeName()),
                            host_.InstalledVersion());
}

bool CUpdateProcessPage::validatePage() {
    // The setting is written only when the box differs from what is stored.
    if (checkAtStartup_->isChecked() != host_.AutoUpdate())
        host_.SetAutoUpdate(checkAtStartup_->isChecked());
    return true;
}

bool CUpdateProcessPage::isComplete() const {
    // Only the three results that list an installer let the user go on to the download page.
    return result_ == kUpdateListed || result_ == kMajorListed || result_ == kBothListed;
}

void CUpdateProcessPage::ShowResult(int result) {
    result_ = result;
    switch (result) {
        case kUpdateListed:
            status_->setText(AppString(kUpdateAvailable).arg(updater_.UpdateVersion));
            break;
        case kMajorListed:
        // When both kinds are listed, the major version is the one offered.
        case kBothListed:
            status_->setText(AppString(kUpdateAvailable).arg(updater_.MajorVersion));
            break;
        case kNoConnection:
            status_->setText(AppString(kNoConnectionText));
            break;
        case kListUnreadable:
            status_->setText(AppString(kListUnreadableText));
            break;
        case kNotConfigured:
            status_->setText(NotConfiguredText());
            break;
        default:
            status_->setText(AppString(kUpToDate));
            break;
    }
    // With nothing to download, the What's new link is no longer relevant.
    if (!isComplete()) whatsNew_->hide();
    ShowButtons();
    // QWizard re-reads isComplete on this signal; without it Next would stay disabled after an
    // update was found.
    emit completeChanged();
}

// A copy that knows its version but names no update server (a build from source, or an
// installation without an update channel) is not broken: reinstalling would not help it.
QString CUpdateProcessPage::NotConfiguredText() const {
    // With an installed "3.1" that parses and no update address, the text names version 3.1; an
    // unparsable version or a set address gives the incomplete-settings text.
    const std::optional<VersionNumber> installed = ParseInstalledVersion(host_.InstalledVersion());
    if (installed && host_.UpdateAddress().isEmpty()) {
        return AppString(kNoUpdateAddress).arg(host_.InstalledVersion().trimmed());
    }
    return AppString(kSettingsIncomplete);
}

void CUpdateProcessPage::ShowButtons() {
    // Returns when the page is not yet in a wizard, as there are no buttons to set then.
    if (wizard() == nullptr) return;
    // Next stays while the check runs (disabled) and when something was found; when nothing
    // is offered, Close ends the wizard keeping the start-up choice, and Cancel as ever without.
    if (result_ == 0 || isComplete()) {
        wizard()->setButtonLayout({QWizard::Stretch, QWizard::NextButton, QWizard::CancelButton});
    } else {
        // CustomButton1 is the Close button the sheet labels and connects to accept.
        wizard()->setButtonLayout(
            {QWizard::Stretch, QWizard::CustomButton1, QWizard::CancelButton});
    }
}

CUpdateFinalPage::CUpdateFinalPage(CAutoUpdater& updater, QWidget* parent)
    : QWizardPage(parent), updater_(updater), startTimer_(this) {
    QVBoxLayout* column = PageColumns(this);
    title_ = Title(AppString(kDownloading), this);
    column->addWidget(title_);
    status_ = WrappedText(AppString(kPleaseWait), this, "downloadStatus");
    column->addWidget(status_);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("progressBar"));
    progress_->setTextVisible(false);
    column->addWidget(progress_);
    auto* elapsedRow = new QHBoxLayout;
    elapsedLabel_ = new QLabel(AppString(kTimeElapsed), this);
    elapsed_ = WrappedText(QString(), this, "elapsedText");
    elapsedRow->addWidget(elapsedLabel_);
    elapsedRow->addWidget(elapsed_, 1);
    column->addLayout(elapsedRow);
    hint_ = WrappedText(AppString(kInProgress), this, "downloadHint");
    column->addWidget(hint_);
    column->addStretch();

    startTimer_.setObjectName(QStringLiteral("downloadStart"));
    startTimer_.setSingleShot(true);
    connect(&startTimer_, &QTimer::timeout, this, &CUpdateFinalPage::StartDownload);
}

void CUpdateFinalPage::initializePage() {
    // During the transfer only Cancel is offered; ShowOutcome swaps it for Finish.
    wizard()->setButtonLayout({QWizard::Stretch, QWizard::CancelButton});
    progress_->setRange(0, kProgressSteps);
    progress_->setValue(0);
    // Started again each time the page is entered, so the page is painted before the transfer
    // begins.
    startTimer_.start(kDownloadDelayMs);
}

bool CUpdateFinalPage::isComplete() const { return ended_; }

void CUpdateFinalPage::StartDownload() {
    InstallerRequest request;
    if (const std::optional<ListedInstaller> chosen = updater_.ChosenInstaller()) {
        request.url = InstallerUrl(updater_.ListUrl, chosen->file);
        request.sha256 = chosen->sha256;
        // The size from the version list, 0 when the list gives none, which the download treats as
        // unknown.
        request.expectedSize = chosen->size;
    }
    request.allowLoopbackHttp = updater_.AllowLoopbackHttp;
    request.timeoutMs = updater_.TimeoutMs;
    // Assigning to the unique_ptr destroys any earlier CUpdateThread, which per its header cancels
    // that download and waits for its thread.
    download_ = std::make_unique<CUpdateThread>(std::move(request));
    connect(download_.get(), &CUpdateThread::Progress, this, &CUpdateFinalPage::ShowProgress);
    connect(download_.get(), &CUpdateThread::Finished, this, &CUpdateFinalPage::ShowOutcome);
    sinceStart_.start();
    download_->Start();
}

void CUpdateFinalPage::CancelDownload() {
    startTimer_.stop();
    if (download_) download_->Cancel();
}

void CUpdateFinalPage::ShowProgress(qint64 received, qint64 expected) {
    // Rounded to whole seconds: 1499 ms shows 1, 1500 ms shows 2.
    const qint64 seconds = (sinceStart_.elapsed() + 500) / 1000;
    if (expected > 0) {
        progress_->setRange(0, kProgressSteps);
        // Multiplied before dividing, in 64 bits: 3 MB of 12 MB gives 3145728 * 1000 / 12582912 =
        // 250.
        progress_->setValue(static_cast<int>(received * kProgressSteps / expected));
        elapsed_->setText(AppString(kElapsedOfTotal)
                              .arg(seconds)
                              .arg(ShownByteSize(received), ShownByteSize(expected)));
    } else {
        progress_->setRange(0, 0);  // length unknown: a busy bar
        // Whole kilobytes by integer division: 5000 bytes shows as 4.
        elapsed_->setText(AppString(kElapsedUnknownTotal).arg(received / 1024).arg(seconds));
    }
}

void CUpdateFinalPage::ShowOutcome(const DownloadOutcome& outcome) {
    ended_ = true;
    // Restoring a real range stops the busy animation an unknown length started.
    progress_->setRange(0, kProgressSteps);
    // The transfer's own texts are done with either way.
    elapsedLabel_->hide();
    elapsed_->hide();
    if (outcome.result == DownloadResult::Downloaded) {
        installerPath_ = outcome.path;
        progress_->setValue(kProgressSteps);
        title_->hide();
        status_->setText(AppString(kDownloaded));
        hint_->setText(AppString(kClickFinish));
    } else {
        // A cancel is the user's choice, so only real failures go to the log.
        if (outcome.result != DownloadResult::Cancelled) {
            qWarning("update download failed: %s", qPrintable(outcome.error));
        }
        progress_->hide();
        title_->setText(AppString(kDownloadFailedTitle));
        status_->setText(FailureText(outcome.result));
        hint_->setText(AppString(kClickFinishToClose));
    }
    // Finish alone remains; Cancel would reach reject, which has nothing left to stop.
    wizard()->setButtonLayout({QWizard::Stretch, QWizard::FinishButton});
    emit completeChanged();
}

CUpdatePropertySheet::CUpdatePropertySheet(CAutoUpdater& updater, UpdateHost& host, QWidget* parent)
    : QWizard(parent),
      host_(host),
      processPage_(new CUpdateProcessPage(updater, host, this)),
      finalPage_(new CUpdateFinalPage(updater, this)) {
    setWindowTitle(AppString(kWizardCaption));
    // Pages are parented to the wizard, which deletes them with itself.
    setWizardStyle(QWizard::ClassicStyle);
    setOptions(QWizard::NoBackButtonOnStartPage | QWizard::NoBackButtonOnLastPage);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    addPage(processPage_);
    addPage(finalPage_);
    setMinimumSize(560, 380);
    // Accepting runs the page's validation, which stores the start-up choice.
    setButtonText(QWizard::CustomButton1, AppString(kClose));
    connect(this, &QWizard::customButtonClicked, this, [this](int which) {
        if (which == QWizard::CustomButton1) accept();
    });
}

QString CUpdatePropertySheet::DownloadedInstallerPath() const {
    return result() == QDialog::Accepted ? finalPage_->InstallerPath() : QString();
}

void CUpdatePropertySheet::reject() {
    // On the first page Cancel always counts as cancelled, whatever the check found.
    if (currentPage() == processPage_) {
        cancelled_ = true;
    } else if (finalPage_->Downloading()) {
        // A transfer cannot be resumed, so stopping it is asked first.
        if (!host_.AskYesNo(this, AppString(kProductName), AppString(kAbortQuestion))) return;
        cancelled_ = true;
    }
    // Before the transfer has started nothing is asked and nothing counts as cancelled.
    finalPage_->CancelDownload();
    QWizard::reject();
}

UpdateWizardOutcome RunUpdateWizard(CAutoUpdater& updater, UpdateHost& host, QWidget* parent) {
    CUpdatePropertySheet sheet(updater, host, parent);
    // Modal; the sheet is read only after exec returns and is destroyed with this function.
    sheet.exec();
    return {sheet.Cancelled(), sheet.DownloadedInstallerPath()};
}

void CheckForUpdateAtStartup(CAutoUpdater& updater, UpdateHost& host, QWidget* window,
                             std::function<void(const UpdateWizardOutcome&)> finished) {
    // With AutoUpdate off, no check starts and finished is never called.
    if (!host.AutoUpdate()) return;
    // Only this check's answer counts: the wizard's own checks report through the same signal,
    // and one started while this check runs (the user opened the wizard) drops this check.
    auto connection = std::make_shared<QMetaObject::Connection>();
    auto number = std::make_shared<int>(0);
    *connection = QObject::connect(
        &updater, &CAutoUpdater::CheckFinished, window,
        [connection, number, &updater, &host, window, finished = std::move(finished)](int result) {
            QObject::disconnect(*connection);
            // Another check has started since, so this answer is not the start-up check's.
            if (updater.CheckNumber() != *number) return;
            // Nothing listed: no wizard opens and finished is not called.
            if (result != kUpdateListed && result != kMajorListed && result != kBothListed) return;
            // Out of the network reply's signal before the modal loop starts.
            QTimer::singleShot(0, window, [&updater, &host, window, finished] {
                finished(RunUpdateWizard(updater, host, window));
            });
        });
    updater.CheckForUpdate(VersionListUrl(host.UpdateAddress(), host.ExeName()),
                           host.InstalledVersion());
    *number = updater.CheckNumber();
}

bool OpenDownloadedInstaller(const QString& path) {
    // Hands the file to the desktop's handler for its type; the return is whether a handler took
    // it.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

}  // namespace pelmora::update
