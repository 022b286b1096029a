/*
 * Shows the program's help pages in a text browser with Back, Forward, Contents and Close buttons.
 * Every clicked link goes through FollowLink: a target inside the program's resources (scheme
 * "qrc") opens in the pane, and anything else goes to OpenWebLink, which opens only web addresses.
 * ShowPage remembers the language, so Contents returns to that language's index page. The button
 * captions are set again whenever a LanguageChange event arrives.
 */
#include "app/HelpViewer.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "app/AppStrings.h"
#include "app/HelpLinks.h"

namespace pelmora {

HelpViewer::HelpViewer(QWidget* parent)
    : QDialog(parent),
      browser_(new QTextBrowser(this)),
      back_(new QPushButton(this)),
      forward_(new QPushButton(this)),
      contents_(new QPushButton(this)),
      close_(new QPushButton(this)) {
    setObjectName("HelpViewer");
    browser_->setObjectName("HelpBrowser");
    contents_->setObjectName("HelpContents");
    // Links are followed here, one by one, never handed on unchecked.
    browser_->setOpenLinks(false);
    browser_->setOpenExternalLinks(false);
    connect(browser_, &QTextBrowser::anchorClicked, this, &HelpViewer::FollowLink);
    // Back and Forward follow the browser's history; they start disabled because there is no
    // history before the first page.
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QWidget::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QWidget::setEnabled);
    connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    // Uses the language of the last ShowPage call, which is 0 before any call.
    connect(contents_, &QPushButton::clicked, this, [this] { ShowPage(languageIndex_, "index"); });
    connect(close_, &QPushButton::clicked, this, &QDialog::close);
    back_->setEnabled(false);
    forward_->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(back_);
    buttons->addWidget(forward_);
    buttons->addWidget(contents_);
    buttons->addStretch();
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(browser_);
    resize(760, 620);
    Retranslate();
}

void HelpViewer::Retranslate() {
    setWindowTitle(AppString(sid::Help));
    back_->setText(AppString(sid::Back));
    forward_->setText(AppString(sid::Forward));
    contents_->setText(AppString(sid::Contents));
    close_->setText(AppString(sid::Close));
}

void HelpViewer::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) Retranslate();
    QDialog::changeEvent(event);
}

void HelpViewer::ShowPage(int languageIndex, const QString& topic, const QString& anchor) {
    languageIndex_ = languageIndex;
    QUrl page = HelpPage(languageIndex, topic);
    // The anchor becomes the URL fragment, so setSource scrolls to that anchor on the page.
    if (!anchor.isEmpty()) page.setFragment(anchor);
    browser_->setSource(page);
    show();
    // raise and activateWindow bring an already open viewer to the front instead of leaving it
    // behind other windows.
    raise();
    activateWindow();
}

void HelpViewer::FollowLink(const QUrl& url) {
    // A relative link is resolved against the current page, so "batch.html#x" clicked on a qrc
    // page keeps the qrc scheme and stays in the pane.
    const QUrl target = browser_->source().resolved(url);
    if (target.scheme() == "qrc") {
        browser_->setSource(target);
    } else {
        OpenWebLink(target.toString());  // anything but a web address is not followed
    }
}

}  // namespace pelmora
