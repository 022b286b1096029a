#pragma once
// What the update wizard needs of the application: its settings and its message box. The main
// window implements it over the program's settings (`Version`, `ExeName`, `AutoUpdate`, the
// update address and the language's `WhatsNew` link).
#include <QString>
#include <QUrl>

class QWidget;

namespace pelmora::update {

class UpdateHost {
  public:
    virtual ~UpdateHost() = default;

    virtual QString InstalledVersion() const = 0;
    virtual QString ExeName() const = 0;
    // The update server's https address; the version list lies below it in
    // "upgrade/<ExeName>/<ExeName>.txt".
    virtual QUrl UpdateAddress() const = 0;
    virtual QUrl WhatsNewLink() const = 0;
    virtual bool AutoUpdate() const = 0;
    // Stored when the user goes on from the wizard's first page; a cancelled wizard changes
    // nothing.
    virtual void SetAutoUpdate(bool on) = 0;
    // The application's message box as a question with Yes and No; true for Yes.
    virtual bool AskYesNo(QWidget* parent, const QString& caption, const QString& text) = 0;
};

}  // namespace pelmora::update
