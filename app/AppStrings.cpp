#include "app/AppStrings.h"

#include <QtGlobal>
#include <algorithm>

namespace pelmora {
namespace {

// English texts; "prompt\ntip" where a command has both a description and a tooltip.
constexpr StringEntry kStrings[] = {
    {100, "OLE initialization failed.  Make sure that the OLE libraries are the correct version."},
    {102, "Stop Process"},
    {113, "Batch Files (*.DAT)|*.DAT||"},
    {114, "Batch File (*.DAT)|*.DAT|Input File (*.TXT)|*.TXT||"},
    {119, "Do you want to exit?"},
    {120, "Select Destination:"},
    {122, "Invalid batch file. Select a valid batch file."},
    {123, "Error opening batch file."},
    {124, "Another instance of this application is already running."},
    {130, "Log Report Saved"},
    {131, "MS Oulook is already open. Please close MS Outlook to run this application."},
    {132, "Error opening file."},
    {133, "Exit"},
    {136,
     "Software needs to restart to update configuration.\nSelect the PST files again after "
     "the software restarts."},
    {137, "Batch File"},
    {139, "Install MS Outlook to proceed further."},
    {141, "Style"},
    {144, "Source File"},
    {163, "Splitting completed."},
    {165,
     "Do you want to stop the current process?\n\nThis process cannot be resumed from "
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
    {483, "This action will clear currently added PST files.\nDo you still want to proceed?"},
    {487, "Splitting of following PST files failed. Ensure the files are valid PST files."},
    {489, "Batch file created successfully."},
    {490, "Split"},
    {506, "Pelmora"},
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
    {21000, "Save Batch File"},
    {21001, "Select destination path to save batch file."},
    {21002,
     "All your selected preferences and log for current operation will be saved as a batch "
     "file."},
    {21003, "What is batch file?"},
    {21004, "Select batch file to split pst files."},
    {21005,
     "To select user created batch file, change 'Files of Type' to 'Input File ( TXT )' in "
     "'Open dialog.'"},
    {21006, "OK"},
    {21007, "Cancel"},
    {21008, "Close"},
    {21009,
     "Only the first %1 records of the batch file were read. Record %2 is not valid; it and "
     "the records after it were left out."},
    {21010,
     "The language files for %1 could not be loaded. The interface stays in the current "
     "language."},
    {21011, "The batch file could not be written."},
    {21012, "Back"},
    {21013, "Forward"},
    {21014, "Contents"},
    {21020, "About"},
    {21021, "Product Information"},
    {21022, "Edition :"},
    {21023, "Version :"},
    {21024, "System Information"},
    {21025, "O. S. :"},
    {21026, "Contact Support"},
    {21027, "View User License"},
    {21028, "Computer :"},
    {21029, "User License"},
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
