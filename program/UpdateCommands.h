#pragma once
// The update wizard in the program: the Update Wizard command and the check at start-up. Part
// of the executable, which links the update library above the window.
#include <QString>
#include <memory>

namespace pelmora {
namespace update {
class UpdateHost;
}

class MainWindow;

class UpdateCommands {
  public:
    explicit UpdateCommands(MainWindow& window);
    ~UpdateCommands();
    UpdateCommands(const UpdateCommands&) = delete;
    UpdateCommands& operator=(const UpdateCommands&) = delete;

    // When AutoUpdate is on: the background check, which opens the wizard only when something
    // newer is listed.
    void CheckAtStartup();
    // The wizard's view of the program's settings.
    update::UpdateHost& Host();

  private:
    struct Parts;
    void RunWizard();
    void Finish(const QString& installerPath);

    MainWindow& window_;
    std::unique_ptr<Parts> parts_;
};

}  // namespace pelmora
