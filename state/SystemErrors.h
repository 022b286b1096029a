#pragma once
// The system's reasons (errno values) as the user reads them: those a user meets have string
// ids of their own, any other is named by its number, so that no text in the log or the window
// comes from the C library in a language other than the user's.
#include <string>

#include "state/UiPort.h"

namespace pelmora {

// The string id of a system error number: its own where the table has one, else
// sid::SystemErrorNumbered, whose %1 takes the number.
int SystemErrorStringId(int error);
// The reason in the port's language.
std::string SystemErrorText(UiPort& ui, int error);

}  // namespace pelmora
