// The log report's entry of one split source.
#include "app/state/MainFrame.h"
#include "split/PstSplitEngine.h"
#include "split/SplitReport.h"

namespace pelmora {
namespace {

constexpr const char* kSourceFile = "Source File";
constexpr const char* kSplittedFile = "Splitted File";
constexpr const char* kTotalItems = "Total Items";
constexpr const char* kSplittedItems = "Splitted Items";
constexpr const char* kTotalContactsShort = "Total Contacts";
constexpr const char* kTotalDistListShort = "Total Distribution List";
constexpr const char* kUnreadableItems = "Unreadable Items";
constexpr const char* kItemsWithoutFolder = "Items Without Destination Folder";
constexpr const char* kSplitIncompleteText = "Split incomplete";

// Per-kind lines: label, counter slot and the tabs between the colon and the count.
struct KindLine {
    const char* Label;
    CounterSlot Slot;
    const char* Tabs;
};
constexpr KindLine kKindLines[] = {
    {"Total Mails", MailSlot, "\t\t"},       {"Total Calendar Items", AppointmentSlot, "\t"},
    {"Total Contacts", ContactSlot, "\t\t"}, {"Total Distribution Lists", DistListSlot, "\t"},
    {"Total Notes", StickyNoteSlot, "\t\t"}, {"Total Tasks", TaskSlot, "\t\t"},
    {"Total Journals", JournalSlot, "\t\t"},
};
constexpr std::size_t kSeparatorLength = 110;

std::string Head(const std::string& source, const std::string& output, int64_t total,
                 int64_t split) {
    return std::string("\r\n ") + kSourceFile + ": \r\n " + source + " \r\n " + kTotalItems +
           ":\t\t" + std::to_string(total) + "  \r\n\r\n " + kSplittedFile + ": \r\n " + output +
           " \r\n " + kSplittedItems + ":\t\t" + std::to_string(split);
}

}  // namespace

std::string ReportSeparator() { return "\r\n\r\n" + std::string(kSeparatorLength, '*'); }

std::string SplitSummaryText(const std::string& sourcePath, const std::string& outputPath,
                             const std::array<int32_t, 7>& sourceCounts,
                             const std::array<uint32_t, 7>& writtenCounts) {
    int64_t total = 0;
    for (int32_t count : sourceCounts) total += count;
    // Contacts and distribution lists are not counted as split items.
    const int64_t split = int64_t{writtenCounts[MailSlot]} + writtenCounts[AppointmentSlot] +
                          writtenCounts[StickyNoteSlot] + writtenCounts[TaskSlot] +
                          writtenCounts[JournalSlot];
    const int32_t contacts = sourceCounts[ContactSlot];
    const int32_t lists = sourceCounts[DistListSlot];
    std::string text = Head(sourcePath, outputPath, total, split);
    if (contacts != 0 && lists != 0) {
        text += std::string("(") + kTotalContactsShort + ":" + std::to_string(contacts) + ", " +
                kTotalDistListShort + ":" + std::to_string(lists) + ")";
    } else if (contacts != 0) {
        text += std::string("(") + kTotalContactsShort + ":" + std::to_string(contacts) + ")";
    } else if (lists != 0) {
        text += std::string("(") + kTotalDistListShort + ":" + std::to_string(lists) + ")";
    }
    text += "\r\n";
    for (const KindLine& line : kKindLines) {
        if (writtenCounts[line.Slot] == 0) continue;
        text += std::string("\r\n ") + line.Label + ":" + line.Tabs +
                std::to_string(writtenCounts[line.Slot]);
    }
    return text;
}

std::string SizeSplitHeading(const std::string& sourcePath) {
    return std::string("\r\n ") + kSourceFile + ": \r\n " + sourcePath + " \r\n\r\n " +
           kSplittedFile + ": ";
}

std::string OutputLine(const std::string& outputPath) { return "\r\n " + outputPath; }

std::string NotWrittenLines(const SplitTally& tally, const std::string& failure) {
    std::string text;
    if (tally.UnreadableRows != 0) {
        text += std::string("\r\n ") + kUnreadableItems + ":\t\t" +
                std::to_string(tally.UnreadableRows);
    }
    if (tally.ItemsWithoutDestination != 0) {
        text += std::string("\r\n ") + kItemsWithoutFolder + ":\t" +
                std::to_string(tally.ItemsWithoutDestination);
    }
    if (!failure.empty()) text += std::string("\r\n ") + kSplitIncompleteText + ": " + failure;
    return text;
}

void PstSplitEngine::AppendSplitSummary() {
    CMainFrame& frame = *MainFrame;
    frame.Ui.AppendLogText(SplitSummaryText(frame.SourcePstPath, frame.OutputPstPathBase,
                                            SourceItemCounts, WrittenItemCounts) +
                           NotWrittenLines(Tally, LastSplitFailure) + ReportSeparator());
}

}  // namespace pelmora
