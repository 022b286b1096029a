#pragma once
// The two looks of the window, "Office 2016 Colorful" and "Office 2016 White", as style sheets
// (res/styles). The chosen command id is kept as the user's Settings/ApplicationLook.
#include <QString>

class QWidget;

namespace pelmora {

// The style command whose look a stored id gives: the colourful one for any id that names no
// style (none chosen yet), so that the Style menu marks the look the window has.
int VisualStyleInUse(int storedLook);

// The style sheet of a style command; the colourful one for any other id.
QString VisualStyleSheet(int styleCommand);

// Applies the look of styleCommand to the whole program. The ribbon keeps no look of its own
// once a style is applied, so the program-wide sheet reaches it too.
void ApplyVisualStyle(int styleCommand, QWidget* ribbon);

}  // namespace pelmora
