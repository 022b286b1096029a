#pragma once
// What the user changed of the ribbon in the Options sheet: the order of each panel's buttons,
// the buttons taken off the ribbon and the commands of the quick access toolbar. Kept in the
// user's settings file (group RibbonCustomization) and read back at the next start; a stored
// list that names unknown commands or repeats one is mended on reading, never trusted.
#include <vector>

#include "app/AppSettings.h"

namespace pelmora {

struct RibbonCustomization {
    std::vector<int>
        ButtonOrder;          // every ribbon button once; each panel shows its own in this order
    std::vector<int> Hidden;  // buttons taken off the ribbon
    std::vector<int> QuickAccess;  // the quick access toolbar, left to right
    bool operator==(const RibbonCustomization&) const = default;

    // The ribbon as built: the layout table's order, nothing hidden, an empty toolbar.
    static RibbonCustomization Default();
    // Keeps only ribbon buttons, each once; a button missing from the order goes back to the
    // end of it, so that no button is ever lost.
    void Mend();
    bool IsHidden(int command) const;
};

RibbonCustomization LoadRibbonCustomization(const SettingsFiles& files);
void SaveRibbonCustomization(const SettingsFiles& files, const RibbonCustomization& layout);

// The Options sheet's command lists, in their order: "Popular Commands", "Commands not in the
// Ribbon" (the buttons taken off it) and "All Commands" (every ribbon button).
enum class CommandList { Popular = 0, NotInRibbon = 1, All = 2 };
std::vector<int> CommandsOf(CommandList list, const RibbonCustomization& layout);

}  // namespace pelmora
