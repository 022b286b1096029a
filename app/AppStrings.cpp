#include "app/AppStrings.h"

#include <QtGlobal>
#include <algorithm>

namespace pelmora {
namespace {

// English texts; "prompt\ntip" where a command has both a description and a tooltip.
constexpr StringEntry kStrings[] = {
    {100, "OLE initialization failed.  Make sure that the OLE libraries are the correct version."},
    {102, "Stop Process"},
    {119, "Do you want to exit?"},
    {120, "Select Destination:"},
    {124, "Another instance of this application is already running."},
    {130, "Log Report Saved"},
    {131, "MS Oulook is already open. Please close MS Outlook to run this application."},
    {132, "Error opening file."},
    {133, "Exit"},
    {136, "Software needs to restart to update configuration.\nSelect the PST files again after "
          "the software restarts."},
    {139, "Install MS Outlook to proceed further."},
    {141, "Style"},
    {144, "Source File"},
    {163, "Splitting completed."},
    {165, "Do you want to stop the current process?\n\nThis process cannot be resumed from "
          "current state and has to be restarted."},
    {167, "No log available to save."},
    {179, "Split Complete"},
    {184, "Split PST"},
    {186, "Reset"},
    {238, "Log Report"},
    {240, "Log Location"},
    {476, "Process aborted by user."},
    {479, "Log Report has been saved:\n%1"},
    {480, "Pelmora"},
    {481, "No items match your search."},
    {490, "Split"},
    {509, "Quorvel PST Log_"},
    {514, "This will clear all current selections, do you wish to continue?"},
    {527, "Home"},
    {528, "Add PST"},
    {529, "Find PST"},
    {530, "Select Batch File"},
    {531, "Create Batch File"},
    {532, "Tools"},
    {533, "View"},
    {534, "Log Report"},
    {538, "Help"},
    {539, "Help Topics"},
    {540, "Support"},
    {541, "Knowledgebase"},
    {543, "About"},
    {544, "Update Wizard"},
    {547, "Une autre instance de cette application est déjà en cours d'exécution."},
    {548, "Language"},
    {550, "Ein anderer Vorgang dieser Anwendung läuft bereits."},
    {551, "Language"},
    {552, "Change Language"},
    {553, "Style"},
    {554, "Modify Visual Style"},
    {555, "Choose one of the following themes:\r\nOffice 2016 Colorful, Office 2016 White"},
    {578, "Un'altra operazione è in esecuzione in questa applicazione."},
    {579, "Otra instancia de la aplicación está en ejecución."},
    {32847, "Office 2016 Color&ful Theme"},
    {32849, "Office 2016 W&hite Theme"},
    {32856, "Changes application options\nOptions"},
    {32864, "Add PST files to the list\nAdd PST"},
    {32865, "Clear all selections and start again\nHome"},
    {32866, "\nSplit PST File"},
    {32867, "Load a saved batch file\nSelect Batch File"},
    {32869, "Look for a newer version\nUpdate Wizard"},
    {32871, "\nSubmit Enquiry"},
    {32872, "Open the knowledge base\nKnowledgebase"},
    {32873, "Open the help pages\nHelp Topics"},
    {32874, "Show the program's version and licence\nAbout"},
    {32875, "Search a folder for PST files\nFind PST"},
    {32877, "\nStop"},
    {32878, "Show the report of the last split\nLog Report"},
    {32880, "Contact support\nSupport"},
    {32881, "Save the files and criteria as a batch file\nCreate Batch File"},
    {32889, "English"},
    {32890, "French"},
    {32891, "German"},
    {32892, "Italian"},
    {32893, "Spanish"},
    {32894, "Japanese"},
};

const StringEntry* Find(int id) {
    const auto* end = std::end(kStrings);
    const auto* it = std::lower_bound(std::begin(kStrings), end, id,
                                      [](const StringEntry& e, int key) { return e.Id < key; });
    return (it != end && it->Id == id) ? it : nullptr;
}

}  // namespace

const StringEntry* StringTableBegin() { return std::begin(kStrings); }
const StringEntry* StringTableEnd() { return std::end(kStrings); }

QByteArray StringKey(int id) { return "IDS_" + QByteArray::number(id); }

QString AppString(int id) {
    const QByteArray key = StringKey(id);
    const QString translated = qtTrId(key.constData());
    if (translated != QString::fromLatin1(key)) return translated;
    const StringEntry* entry = Find(id);
    return entry != nullptr ? QString::fromUtf8(entry->English) : QString();
}

QString TooltipOf(int id) { return AppString(id).section(QLatin1Char('\n'), 1); }
QString DescriptionOf(int id) { return AppString(id).section(QLatin1Char('\n'), 0, 0); }

}  // namespace pelmora
