#pragma once
// The frame's commands for languages, styles, help, support links, the About box and batch
// files, handed to the window's command table. One object per window.
#include <QObject>
#include <QPointer>
#include <memory>

#include "app/BatchCommands.h"
#include "app/HelpViewer.h"
#include "app/LanguageCatalogs.h"

namespace pelmora {

class MainWindow;

class ShellCommands : public QObject {
    Q_OBJECT
  public:
    struct Options {
        QString CatalogFolder = LanguageCatalogs::DefaultFolder();
        BatchCommands::Hooks BatchHooks;  // empty members: the real dialogs and clock
    };
    ShellCommands(MainWindow& window, Options options);
    explicit ShellCommands(MainWindow& window) : ShellCommands(window, Options()) {}
    ~ShellCommands() override;

    // At start-up: the stored language and the stored look.
    void ApplyStartup();

    void OnLanguage(int command);
    void OnStyle(int command);
    void OnHelpTopics();
    // The link of valueName (SupLink, SupTick or KB), the command's own.
    void OnLink(const QString& valueName, int command);
    void OnAbout();
    void ShowHelp(const QString& topic);

    int LanguageIndex() const;
    BatchCommands& Batch() { return *batch_; }
    // The viewer of help opened from the window (help opened from a dialog has its own).
    HelpViewer* Viewer() const { return viewer_; }

  private:
    // The window's title, the ribbon and the form in the current language.
    void Retranslate();
    QString LanguageValue(const QString& name) const;
    // Opens a web link in the desktop's browser; says why when it is not set, is no web
    // address, or no browser opens (with the address). command names the link in the message.
    void OpenLinkOrSay(const QString& link, int command);

    MainWindow& window_;
    LanguageCatalogs catalogs_;
    std::unique_ptr<BatchCommands> batch_;
    QPointer<HelpViewer> viewer_;
};

}  // namespace pelmora
