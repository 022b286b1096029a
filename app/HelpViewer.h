#pragma once
// The help viewer: the program's own help pages (res/help, one set per language) in a
// browser pane with Back, Forward and Contents. Pages link to each other and to anchors;
// a web link goes to the desktop's browser, and anything else is not followed.
#include <QDialog>
#include <QUrl>

class QTextBrowser;
class QPushButton;

namespace pelmora {

class HelpViewer : public QDialog {
    Q_OBJECT
  public:
    explicit HelpViewer(QWidget* parent = nullptr);

    // Shows a page of the language (with an optional #anchor) and brings the viewer up.
    void ShowPage(int languageIndex, const QString& topic, const QString& anchor = QString());
    QTextBrowser* Browser() const { return browser_; }

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void Retranslate();
    void FollowLink(const QUrl& url);

    QTextBrowser* browser_;
    QPushButton* back_;
    QPushButton* forward_;
    QPushButton* contents_;
    QPushButton* close_;
    int languageIndex_ = 0;
};

}  // namespace pelmora
