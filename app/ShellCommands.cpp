#include "app/ShellCommands.h"

#include <QApplication>
#include <QFileDialog>

#include "app/AboutDialog.h"
#include "app/AppStrings.h"
#include "app/BatchSelectDialog.h"
#include "app/HelpLinks.h"
#include "app/HelpViewer.h"
#include "app/MainWindow.h"
#include "app/Registry.h"
#include "app/RibbonBar.h"
#include "app/VisualStyles.h"
#include "app/WallClockTime.h"

// The program's own resources of this part: help pages and style sheets.
static void InitShellResources() { Q_INIT_RESOURCE(shell); }

namespace pelmora {

namespace {

BatchCommands::Hooks WithDefaults(BatchCommands::Hooks hooks, MainWindow& window,
                                  ShellCommands& commands) {
    if (!hooks.Now) hooks.Now = &WallClockDateTime;
    if (!hooks.SelectBatch) {
        hooks.SelectBatch = [&window, &commands](QString& path) {
            CSelectBatchDlg dialog(
                [](QWidget* parent, const QString& filter, const QString& startFolder) {
                    return QFileDialog::getOpenFileName(parent, AppString(sid::SelectBatchFile),
                                                        startFolder, filter);
                },
                [&commands] { commands.ShowHelp("batch"); }, &window);
            dialog.exec();
            path = dialog.Path();
            return dialog.Result();
        };
    }
    if (!hooks.SaveBatch) {
        hooks.SaveBatch = [&window, &commands, now = hooks.Now](std::string& savePath,
                                                                BatchJobKind kind) {
            return RunSaveBatchDialog(&window, savePath, window.Frame().Files.BatchFilePath, kind,
                                      now(), [&commands] { commands.ShowHelp("batch"); });
        };
    }
    return hooks;
}

}  // namespace

ShellCommands::ShellCommands(MainWindow& window, Options options)
    : QObject(&window), window_(window), catalogs_(options.CatalogFolder) {
    InitShellResources();
    batch_ = std::make_unique<BatchCommands>(window.Frame(), window,
                                             WithDefaults(options.BatchHooks, window, *this));
    for (int command = cmd::LanguageFirst; command <= cmd::LanguageLast; ++command)
        window.SetCommandHandler(command, [this, command] { OnLanguage(command); });
    for (int command : {cmd::StyleColorful, cmd::StyleWhite})
        window.SetCommandHandler(command, [this, command] { OnStyle(command); });
    window.SetCommandHandler(cmd::HelpTopics, [this] { OnHelpTopics(); });
    window.SetCommandHandler(cmd::Support, [this] { OnLink("SupLink", cmd::Support); });
    window.SetCommandHandler(cmd::SubmitEnquiry, [this] { OnLink("SupTick", cmd::SubmitEnquiry); });
    window.SetCommandHandler(cmd::Knowledgebase, [this] { OnLink("KB", cmd::Knowledgebase); });
    window.SetCommandHandler(cmd::About, [this] { OnAbout(); });
    window.SetHelpHandler([this](const QString& topic) { ShowHelp(topic); });
    window.SetCommandHandler(cmd::SelectBatchFile, [this] {
        batch_->SetForm(dynamic_cast<BatchFormPort*>(window_.Form()));
        batch_->OnSelectBatchFile();
    });
    window.SetCommandHandler(cmd::CreateBatchFile, [this] {
        batch_->SetForm(dynamic_cast<BatchFormPort*>(window_.Form()));
        batch_->OnCreateBatchFile();
    });
}

ShellCommands::~ShellCommands() { window_.SetHelpHandler({}); }

int ShellCommands::LanguageIndex() const { return window_.LanguageCommandId - cmd::LanguageFirst; }

void ShellCommands::ApplyStartup() {
    const int index = window_.Settings().LanguageIndex;
    // A catalog missing at start-up leaves the program in English for this run; the stored
    // choice stays for when the catalog is back.
    if (!catalogs_.Switch(index)) catalogs_.Switch(0);
    window_.LanguageCommandId = cmd::LanguageFirst + catalogs_.Current();
    Retranslate();
    // The stored look is applied too; before any choice the window is colourful.
    ApplyVisualStyle(window_.ApplicationLook, window_.Ribbon());
    window_.RefreshCommands();
}

void ShellCommands::OnLanguage(int command) {
    const int index = command - cmd::LanguageFirst;
    if (!catalogs_.Switch(index)) {
        // The language in use stays, and with it the stored choice, the help and the links.
        window_.Ask(AppString(sid::ProductName),
                    AppString(sid::LanguageNotLoaded).arg(AppString(command)),
                    MessageBoxKind::Warning, true);
        return;
    }
    window_.LanguageCommandId = command;
    Retranslate();
    SaveLanguageType(window_.SettingsPaths(), index);
}

void ShellCommands::Retranslate() {
    window_.setWindowTitle(AppString(sid::ProductName));
    window_.Ribbon()->Retranslate();
    // The form was made before the stored language was applied, so start-up re-captions it too.
    if (HomeFormApi* form = window_.Form()) form->ApplyLanguageToForm();
}

void ShellCommands::OnStyle(int command) {
    window_.ApplicationLook = command;
    ApplyVisualStyle(command, window_.Ribbon());
    SaveApplicationLook(window_.SettingsPaths(), command);
}

QString ShellCommands::LanguageValue(const QString& name) const {
    CRegistry registry(window_.SettingsPaths().System);
    QString value;
    if (registry.Open(LanguageRegistryKey(LanguageIndex()))) registry.ReadString(name, value);
    return value;
}

void ShellCommands::ShowHelp(const QString& topic) {
    // Asked for from a dialog (the About box, the batch dialogs), the help opens over that
    // dialog as its own window: a viewer beside it would be blocked while the dialog is open.
    if (QWidget* dialog = QApplication::activeModalWidget()) {
        auto* viewer = dialog->findChild<HelpViewer*>(QString(), Qt::FindDirectChildrenOnly);
        if (viewer == nullptr) viewer = new HelpViewer(dialog);
        viewer->ShowPage(LanguageIndex(), topic);
        return;
    }
    if (!viewer_) viewer_ = new HelpViewer(&window_);
    viewer_->ShowPage(LanguageIndex(), topic);
}

void ShellCommands::OnHelpTopics() {
    switch (window_.Settings().HelpMode) {
        case 0:
        case 1:
            ShowHelp("index");
            break;
        case 2:
            OpenLinkOrSay(LanguageValue("HelpTypeLink"), cmd::HelpTopics);
            break;
        default:
            break;
    }
}

void ShellCommands::OnLink(const QString& valueName, int command) {
    OpenLinkOrSay(LanguageValue(valueName), command);
}

void ShellCommands::OpenLinkOrSay(const QString& link, int command) {
    // A command whose link the installation does not set, or sets to something that is no web
    // address, says so; a web address the desktop could not open is given to the user to open
    // another way.
    const QString name = AppString(command).section(QLatin1Char('\n'), 1);
    const QUrl url = WebLink(link);
    QString told;
    if (link.trimmed().isEmpty()) {
        told = AppString(sid::NoLinkSet).arg(name);
    } else if (!url.isValid()) {
        told = AppString(sid::LinkNotWeb).arg(name, link);
    } else if (!OpenWebLink(link)) {
        told = AppString(sid::NoBrowserOpened).arg(url.toString());
    }
    if (!told.isEmpty())
        window_.Ask(AppString(sid::ProductName), told, MessageBoxKind::Warning, true);
}

void ShellCommands::OnAbout() {
    AboutInfo info;
    CRegistry application(window_.SettingsPaths().System);
    if (application.Open(ApplicationRegistryKey())) application.ReadString("Edition", info.Edition);
    info.Version = QStringLiteral(PELMORA_VERSION);
    info.SupportText = LanguageValue("SupText");
    info.SupportLink = LanguageValue("SupLink");
    CAboutDlg dialog(
        info, [this](const QString& topic) { ShowHelp(topic); }, &window_,
        [this](const QString& address) {
            window_.Ask(AppString(sid::ProductName), AppString(sid::NoBrowserOpened).arg(address),
                        MessageBoxKind::Warning, true);
        });
    dialog.exec();
}

}  // namespace pelmora
