#pragma once
// The frame's commands: their ids, the ribbon's layout, and the one rule that decides which
// command is enabled or marked from the frame's state.
#include <map>
#include <vector>

namespace pelmora {

namespace cmd {
inline constexpr int StyleColorful = 32847;
inline constexpr int StyleWhite = 32849;
inline constexpr int Options = 32856;
inline constexpr int AddPst = 32864;
inline constexpr int Home = 32865;
inline constexpr int SplitPstFile = 32866;
inline constexpr int SelectBatchFile = 32867;
inline constexpr int UpdateWizard = 32869;
inline constexpr int SubmitEnquiry = 32871;
inline constexpr int Knowledgebase = 32872;
inline constexpr int HelpTopics = 32873;
inline constexpr int About = 32874;
inline constexpr int FindPst = 32875;
inline constexpr int ClearFileLists = 32876;
inline constexpr int Stop = 32877;
inline constexpr int LogReport = 32878;
inline constexpr int Support = 32880;
inline constexpr int CreateBatchFile = 32881;
inline constexpr int LanguageFirst =
    32889;  // English; French, German, Italian, Spanish, Japanese follow
inline constexpr int LanguageLast = 32894;
inline constexpr int StyleButton = 34000;
inline constexpr int LanguageButton = 34001;
}  // namespace cmd

// One large button of the ribbon: its category, command, caption string and image index (the
// same index names its 16- and 32-pixel images).
struct RibbonButtonSpec {
    int CategoryStringId;
    int Command;
    int CaptionStringId;
    int Image;
};
// The categories in their order (Home, View, Tools, Help), each with one panel.
const std::vector<int>& RibbonCategories();
const std::vector<RibbonButtonSpec>& RibbonButtons();

// One item of a tab-row drop-down menu.
struct MenuItemSpec {
    int Command;
    int CaptionStringId;
};
const std::vector<MenuItemSpec>& LanguageMenu();
const std::vector<MenuItemSpec>& StyleMenu();

// What the command rules read.
struct CommandInputs {
    bool Busy = false;
    int FileRows = 0;
    bool LogTextEmpty = true;
    bool MultiPstMode = false;
    int ApplicationLook = 32831;
    int LanguageCommandId = cmd::LanguageFirst;
};

struct CommandState {
    bool Enabled = false;
    bool Checked = false;  // the radio mark of the Style and Language menus
    bool operator==(const CommandState&) const = default;
};

// Every command of the frame with its state; the frame runs this on every state change.
std::map<int, CommandState> ComputeCommandStates(const CommandInputs& in);

}  // namespace pelmora
