#pragma once
// Links the program opens for the user: support, enquiry, knowledge-base and help links come
// from the installer's settings, so each is checked before it goes to the desktop: only a web
// address (http or https with a host) is ever opened, never a program or a local file.
#include <QString>
#include <QUrl>

namespace pelmora {

// The link as a web address, or an invalid QUrl when it is anything else.
QUrl WebLink(const QString& link);

// Hands a web link to the desktop's browser; false for anything else or when that fails.
bool OpenWebLink(const QString& link);

// The help page of a language and topic inside the program ("index", "batch", "license").
QUrl HelpPage(int languageIndex, const QString& topic);

}  // namespace pelmora
