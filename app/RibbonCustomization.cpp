/*
 * Reads, mends, writes and lists the user's ribbon customisation. Each of its three lists is kept
 * under its own key in the user's INI file as one comma-joined text of command numbers. Loading
 * splits and parses each text, then calls Mend, which keeps only ribbon buttons, each once, and
 * puts any missing button back at the end of the order. CommandsOf supplies the Options sheet's
 * command lists from the same layout.
 */
#include "app/RibbonCustomization.h"

#include <QSettings>
#include <QStringList>
#include <algorithm>

#include "app/Commands.h"

namespace pelmora {
namespace {

constexpr const char* kOrderKey = "RibbonCustomization/ButtonOrder";
constexpr const char* kHiddenKey = "RibbonCustomization/Hidden";
constexpr const char* kQuickAccessKey = "RibbonCustomization/QuickAccess";

bool IsRibbonButton(int command) {
    const auto& buttons = RibbonButtons();
    return std::any_of(buttons.begin(), buttons.end(),
                       [command](const RibbonButtonSpec& spec) { return spec.Command == command; });
}

bool Contains(const std::vector<int>& list, int command) {
    return std::find(list.begin(), list.end(), command) != list.end();
}

// Ribbon buttons only, each once, in the order first seen.
std::vector<int> KnownOnce(const std::vector<int>& list) {
    // For example, with 99 not a ribbon button, {5, 99, 5, 7} gives {5, 7}.
    std::vector<int> kept;
    for (int command : list) {
        if (IsRibbonButton(command) && !Contains(kept, command)) kept.push_back(command);
    }
    return kept;
}

std::vector<int> ReadList(const QSettings& settings, const char* key) {
    std::vector<int> list;
    // An unquoted list in a hand-edited file reads as a string list, a quoted one as a string.
    const QString text = settings.value(key).toStringList().join(',');
    for (const QString& part : text.split(',', Qt::SkipEmptyParts)) {
        bool ok = false;
        // Each part is trimmed and parsed as a whole number, and a part that is not one is
        // dropped: "3, x,,7" gives 3 and 7.
        const int command = part.trimmed().toInt(&ok);
        if (ok) list.push_back(command);
    }
    return list;
}

QString ListText(const std::vector<int>& list) {
    QStringList parts;
    for (int command : list) parts << QString::number(command);
    return parts.join(',');
}

}  // namespace

RibbonCustomization RibbonCustomization::Default() {
    RibbonCustomization layout;
    for (const RibbonButtonSpec& spec : RibbonButtons()) layout.ButtonOrder.push_back(spec.Command);
    return layout;
}

void RibbonCustomization::Mend() {
    ButtonOrder = KnownOnce(ButtonOrder);
    // For example, with the table holding A, B and C and a stored order of {B}, the order becomes
    // {B, A, C}.
    for (const RibbonButtonSpec& spec : RibbonButtons()) {
        if (!Contains(ButtonOrder, spec.Command)) ButtonOrder.push_back(spec.Command);
    }
    Hidden = KnownOnce(Hidden);
    QuickAccess = KnownOnce(QuickAccess);
}

bool RibbonCustomization::IsHidden(int command) const { return Contains(Hidden, command); }

RibbonCustomization LoadRibbonCustomization(const SettingsFiles& files) {
    const QSettings user(files.User, QSettings::IniFormat);
    RibbonCustomization layout;
    // With no stored keys, all three lists start empty, and Mend fills the order from the table,
    // so the result equals Default().
    layout.ButtonOrder = ReadList(user, kOrderKey);
    layout.Hidden = ReadList(user, kHiddenKey);
    layout.QuickAccess = ReadList(user, kQuickAccessKey);
    layout.Mend();
    return layout;
}

void SaveRibbonCustomization(const SettingsFiles& files, const RibbonCustomization& layout) {
    QSettings user(files.User, QSettings::IniFormat);
    // Each list is written as one text such as "3,7", which ReadList reads back in either form.
    user.setValue(kOrderKey, ListText(layout.ButtonOrder));
    user.setValue(kHiddenKey, ListText(layout.Hidden));
    user.setValue(kQuickAccessKey, ListText(layout.QuickAccess));
}

std::vector<int> CommandsOf(CommandList list, const RibbonCustomization& layout) {
    switch (list) {
        case CommandList::Popular:
            // The program has no documents: its new, open and save are Home, Add PST and
            // Create Batch File.
            return {cmd::Home, cmd::AddPst, cmd::CreateBatchFile};
        case CommandList::NotInRibbon:
            return layout.Hidden;
        case CommandList::All:
            break;
    }
    // All lists every ribbon button in table order, whether or not it is hidden.
    std::vector<int> all;
    for (const RibbonButtonSpec& spec : RibbonButtons()) all.push_back(spec.Command);
    return all;
}

}  // namespace pelmora
