#include "app/Commands.h"

namespace pelmora {

const std::vector<int>& RibbonCategories() {
    static const std::vector<int> categories{527, 533, 532, 538};
    return categories;
}

const std::vector<RibbonButtonSpec>& RibbonButtons() {
    static const std::vector<RibbonButtonSpec> buttons{
        {527, cmd::Home, 527, 0},
        {527, cmd::AddPst, 528, 1},
        {527, cmd::FindPst, 529, 2},
        {527, cmd::SelectBatchFile, 530, 4},
        {527, cmd::CreateBatchFile, 531, 5},
        {533, cmd::LogReport, 534, 7},
        {532, cmd::UpdateWizard, 544, 8},
        {538, cmd::HelpTopics, 539, 12},
        {538, cmd::Knowledgebase, 541, 11},
        {538, cmd::Support, 540, 18},
        {538, cmd::About, 543, 13},
    };
    return buttons;
}

const std::vector<MenuItemSpec>& LanguageMenu() {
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

std::map<int, CommandState> ComputeCommandStates(const CommandInputs& in) {
    const bool idle = !in.Busy;
    std::map<int, CommandState> states;
    for (int id :
         {cmd::AddPst, cmd::Home, cmd::SelectBatchFile, cmd::UpdateWizard, cmd::SubmitEnquiry,
          cmd::Knowledgebase, cmd::HelpTopics, cmd::About, cmd::FindPst, cmd::Support}) {
        states[id] = {idle, false};
    }
    states[cmd::ClearFileLists] = {in.FileRows > 0, false};
    states[cmd::Stop] = {in.Busy, false};
    states[cmd::CreateBatchFile] = {idle && in.MultiPstMode, false};
    states[cmd::SplitPstFile] = {idle && in.FileRows > 0, false};
    states[cmd::LogReport] = {idle && !in.LogTextEmpty, false};
    for (const MenuItemSpec& item : StyleMenu()) {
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
