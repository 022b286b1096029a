/*
 * Holds the ribbon's fixed tables and the rule that turns the frame's state into each command's
 * enabled and checked flags. The tables are function-local statics, built once on first use, so
 * the returned references stay valid for the whole run. ComputeCommandStates reads the Style and
 * Language tables, so their commands get marks from the same lists the menus are built from.
 */
#include "app/Commands.h"

#include "state/NamedStrings.h"

namespace pelmora {

const std::vector<int>& RibbonCategories() {
    static const std::vector<int> categories{sid::RibbonHome, sid::RibbonView, sid::RibbonTools,
                                             sid::Help};
    return categories;
}

const std::vector<RibbonButtonSpec>& RibbonButtons() {
    static const std::vector<RibbonButtonSpec> buttons{
        {sid::RibbonHome, cmd::Home, sid::RibbonHome, 0},
        {sid::RibbonHome, cmd::AddPst, sid::RibbonAddPst, 1},
        {sid::RibbonHome, cmd::FindPst, sid::FindPstCaption, 2},
        {sid::RibbonHome, cmd::SelectBatchFile, sid::SelectBatchFile, 4},
        {sid::RibbonHome, cmd::CreateBatchFile, sid::RibbonCreateBatchFile, 5},
        {sid::RibbonView, cmd::LogReport, sid::RibbonLogReport, 7},
        {sid::RibbonTools, cmd::UpdateWizard, sid::WizardCaption, 8},
        {sid::Help, cmd::HelpTopics, sid::RibbonHelpTopics, 12},
        {sid::Help, cmd::Knowledgebase, sid::RibbonKnowledgebase, 11},
        {sid::Help, cmd::Support, sid::RibbonSupport, 18},
        {sid::Help, cmd::About, sid::RibbonAbout, 13},
    };
    return buttons;
}

const std::vector<MenuItemSpec>& LanguageMenu() {
    // Command id and caption string id are the same number for each language, running from
    // cmd::LanguageFirst to cmd::LanguageLast.
    static const std::vector<MenuItemSpec> items{
        {32889, 32889}, {32890, 32890}, {32891, 32891},
        {32892, 32892}, {32893, 32893}, {32894, 32894},
    };
    return items;
}

const std::vector<MenuItemSpec>& StyleMenu() {
    static const std::vector<MenuItemSpec> items{{cmd::StyleColorful, 32847},
                                                 {cmd::StyleWhite, 32849}};
    return items;
}

// For example, Busy false, FileRows 3 and LogTextEmpty true enable SplitPstFile and ClearFileLists
// but leave LogReport disabled; with Busy true only Stop, ClearFileLists (rows permitting) and the
// three tab-row buttons stay enabled.
std::map<int, CommandState> ComputeCommandStates(const CommandInputs& in) {
    const bool idle = !in.Busy;
    std::map<int, CommandState> states;
    for (int id :
         {cmd::AddPst, cmd::Home, cmd::SelectBatchFile, cmd::UpdateWizard, cmd::SubmitEnquiry,
          cmd::Knowledgebase, cmd::HelpTopics, cmd::About, cmd::FindPst, cmd::Support}) {
        states[id] = {idle, false};
    }
    // Not tied to idle, so the file lists can be cleared during a run when they hold rows.
    states[cmd::ClearFileLists] = {in.FileRows > 0, false};
    states[cmd::Stop] = {in.Busy, false};
    states[cmd::CreateBatchFile] = {idle && in.MultiPstMode, false};
    states[cmd::SplitPstFile] = {idle && in.FileRows > 0, false};
    states[cmd::LogReport] = {idle && !in.LogTextEmpty, false};
    for (const MenuItemSpec& item : StyleMenu()) {
        // A style is checked only when its command equals ApplicationLook; the default look of
        // 32831 matches neither item, so neither is checked.
        states[item.Command] = {idle, item.Command == in.ApplicationLook};
    }
    for (const MenuItemSpec& item : LanguageMenu()) {
        states[item.Command] = {idle, item.Command == in.LanguageCommandId};
    }
    states[cmd::StyleButton] = {true, false};
    states[cmd::LanguageButton] = {true, false};
    states[cmd::Options] = {true, false};
    return states;
}

}  // namespace pelmora
