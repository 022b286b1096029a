/*
 * Builds the About box from an AboutInfo and from the running system: a logo, the product's
 * edition and version, the host name, the system's name and kernel version, a support link, a
 * batch-help link, and licence and close buttons. The support label is the one part that changes
 * after construction. ShowSupportLink decides from info_ whether it shows. OnContactSupport, run
 * when the link is activated, opens the address and, once it has opened, redraws the link in its
 * visited colour. Help topics are not opened here; they are passed by name to the showHelp
 * callback.
 */
#include "app/AboutDialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSysInfo>
#include <QVBoxLayout>
#include <QVersionNumber>

#include "app/AppStrings.h"
#include "app/HelpLinks.h"

namespace pelmora {

namespace {

// A label in the parent's default font made bold. It serves the dialog's title and its two section
// headings.
QLabel* Heading(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// The href is "#", so activating the link only emits linkActivated and never follows an address
// itself. The text is HTML-escaped so that a "<" or "&" in a translation shows literally. The
// visited flag picks one of two fixed colours.
QString LinkHtml(const QString& text, bool visited) {
    return QStringLiteral("<a href=\"#\" style=\"color:%1\">%2</a>")
        .arg(visited ? QStringLiteral("#800080") : QStringLiteral("#0000ff"), text.toHtmlEscaped());
}

}  // namespace

// Joins the three numbers with dots, with no padding or range check: 6, 18 and 44 give "6.18.44".
QString CAboutDlg::FormatSystemVersion(int major, int minor, int build) {
    return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(build);
}

// info is copied into info_ because ShowSupportLink reads it again after each successful open.
// showHelp is not stored; only the lambdas below capture it.
CAboutDlg::CAboutDlg(const AboutInfo& info, std::function<void(const QString&)> showHelp,
                     QWidget* parent, std::function<void(const QString& address)> noBrowser)
    : QDialog(parent), info_(info), noBrowser_(std::move(noBrowser)) {
    setObjectName("AboutDialog");
    setWindowTitle(AppString(sid::About));

    auto* logo = new QLabel(this);
    logo->setPixmap(QIcon(QStringLiteral(":/icons/pelmora.svg")).pixmap(96, 96));

    auto* title = Heading(AppString(sid::ProductName), this);
    title->setObjectName("AboutTitle");
    QFont big = title->font();
    // The title is set at 1.5 times the heading font's point size.
    big.setPointSizeF(big.pointSizeF() * 1.5);
    title->setFont(big);

    auto* product = new QFormLayout;
    auto* edition = new QLabel(info_.Edition, this);
    edition->setObjectName("AboutEdition");
    product->addRow(AppString(sid::Edition), edition);
    // A copy whose installer names no edition shows no empty "Edition :" row.
    product->setRowVisible(edition, !info_.Edition.isEmpty());
    auto* version = new QLabel(info_.Version, this);
    version->setObjectName("AboutVersion");
    product->addRow(AppString(sid::Version), version);

    // QVersionNumber stops parsing at the first non-numeric part and answers 0 for a missing
    // segment, so "6.18" shows as "6.18.0" and an unparsable string shows as "0.0.0".
    const QVersionNumber system = QVersionNumber::fromString(QSysInfo::kernelVersion());
    auto* systemRows = new QFormLayout;
    auto* host = new QLabel(QSysInfo::machineHostName(), this);
    host->setObjectName("AboutComputer");
    systemRows->addRow(AppString(sid::Computer), host);
    auto* osName = new QLabel(QSysInfo::prettyProductName(), this);
    osName->setObjectName("AboutSystem");
    systemRows->addRow(AppString(sid::OperatingSystem), osName);
    auto* osVersion = new QLabel(
        FormatSystemVersion(system.majorVersion(), system.minorVersion(), system.microVersion()),
        this);
    osVersion->setObjectName("AboutSystemVersion");
    systemRows->addRow(AppString(sid::Version), osVersion);

    // The label's text and visibility come only from ShowSupportLink, which runs here and after
    // every successful open.
    supportLink_ = new QLabel(this);
    supportLink_->setObjectName("AboutSupportLink");
    supportLink_->setCursor(Qt::PointingHandCursor);
    connect(supportLink_, &QLabel::linkActivated, this, [this] { OnContactSupport(); });
    ShowSupportLink();

    auto* batchHelp = new QLabel(LinkHtml(AppString(sid::WhatIsBatchFile), false), this);
    batchHelp->setObjectName("AboutBatchHelp");
    batchHelp->setCursor(Qt::PointingHandCursor);
    // showHelp is captured by value, so the callback lives as long as the connection does.
    connect(batchHelp, &QLabel::linkActivated, this, [showHelp] { showHelp("batch"); });

    license_ = new QPushButton(AppString(sid::ViewLicense), this);
    license_->setObjectName("AboutLicenseButton");
    connect(license_, &QPushButton::clicked, this, [showHelp] { showHelp("license"); });
    auto* close = new QPushButton(AppString(sid::Close), this);
    close->setObjectName("AboutCloseButton");
    close->setDefault(true);
    // Close is the default button and rejects the dialog; nothing in the dialog accepts it.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* text = new QVBoxLayout;
    text->addWidget(title);
    text->addWidget(Heading(AppString(sid::ProductInformation), this));
    text->addLayout(product);
    text->addSpacing(8);
    text->addWidget(Heading(AppString(sid::SystemInformation), this));
    text->addLayout(systemRows);
    text->addSpacing(8);
    text->addWidget(supportLink_);
    text->addWidget(batchHelp);
    auto* top = new QHBoxLayout;
    top->addWidget(logo, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(license_);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(8);
    layout->addLayout(buttons);
}

// The link shows only when SupportText is non-empty and WebLink makes a valid address from
// SupportLink. Otherwise the label is emptied and hidden, and a hidden widget takes no room in the
// layout.
void CAboutDlg::ShowSupportLink() {
    const bool shown = !info_.SupportText.isEmpty() && WebLink(info_.SupportLink).isValid();
    supportLink_->setText(shown ? LinkHtml(info_.SupportText, linkVisited_) : QString());
    supportLink_->setVisible(shown);
}

void CAboutDlg::OnContactSupport() {
    if (!OpenWebLink(info_.SupportLink)) {
        // A link that did not open is not visited; its address is given to open another way.
        if (noBrowser_) noBrowser_(WebLink(info_.SupportLink).toString());
        return;
    }
    // The link is marked visited only after OpenWebLink succeeded. The label is then redrawn in
    // the visited colour.
    linkVisited_ = true;
    ShowSupportLink();
}

}  // namespace pelmora
