#pragma once
// The About box: product, edition and version; the computer's name and its system's name and
// version; the support link of the current language (shown only when the installer's settings
// give both its text and a web address); the licence in the current language and the link to
// the help on batch files.
#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;

namespace pelmora {

struct AboutInfo {
    QString Edition;      // the installer's Edition value
    QString Version;      // the program's version
    QString SupportText;  // SupText of the language subkey
    QString SupportLink;  // SupLink of the language subkey
};

class CAboutDlg : public QDialog {
    Q_OBJECT
  public:
    // showHelp opens a help topic ("license", "batch") in the current language; noBrowser
    // gives the user the support address when no browser opened it.
    CAboutDlg(const AboutInfo& info, std::function<void(const QString&)> showHelp,
              QWidget* parent = nullptr,
              std::function<void(const QString& address)> noBrowser = {});

    QLabel* SupportLinkLabel() const { return supportLink_; }
    QPushButton* LicenseButton() const { return license_; }

    // "6.18.44": the system's version numbers, as the system writes them.
    static QString FormatSystemVersion(int major, int minor, int build);

  private:
    void OnContactSupport();
    void ShowSupportLink();

    AboutInfo info_;
    std::function<void(const QString&)> noBrowser_;
    QLabel* supportLink_ = nullptr;
    QPushButton* license_ = nullptr;
    bool linkVisited_ = false;
};

}  // namespace pelmora
