// The log report's entry of one split source.
#include <optional>
#include <vector>

#include "split/PstSplitEngine.h"
#include "split/SplitReport.h"
#include "split/damage/SplitTally.h"
#include "state/MainFrame.h"
#include "state/StageEnds.h"

namespace pelmora {
namespace {

// Per-kind lines: label, counter slot and the tabs between the colon and the count.
struct KindLine {
    int Label;
    CounterSlot Slot;
    const char* Tabs;
};
constexpr KindLine kKindLines[] = {
    {sid::TotalMails, MailSlot, "\t\t"},       {sid::TotalCalendarItems, AppointmentSlot, "\t"},
    {sid::TotalContacts, ContactSlot, "\t\t"}, {sid::TotalDistLists, DistListSlot, "\t"},
    {sid::TotalNotes, StickyNoteSlot, "\t\t"}, {sid::TotalTasks, TaskSlot, "\t\t"},
    {sid::TotalJournals, JournalSlot, "\t\t"},
};

// A split that did not reach the end of its source has met only part of it: it gives no total
// that could be read as the file's.
// The output an entry names: none where the split removed the only one it made (it held no item).
std::string OutputPart(UiPort& ui, const std::string& output) {
    if (output.empty()) return ui.Text(sid::NoOutputKept) + " \r\n ";
    return ui.Text(sid::SplittedFile) + ": \r\n " + output + " \r\n ";
}

std::string Head(UiPort& ui, const std::string& source, const std::string& output,
                 std::optional<int64_t> total, int64_t split) {
    const std::string totalLine =
        total ? " \r\n " + ui.Text(sid::TotalItems) + ":\t\t" + std::to_string(*total) + "  "
              : std::string(" ");
    return "\r\n " + ui.Text(sid::SourceFile) + ": \r\n " + source + totalLine + "\r\n\r\n " +
           OutputPart(ui, output) + ui.Text(sid::SplittedItems) + ":\t\t" + std::to_string(split);
}

// Contacts and distribution lists are not counted as split items.
int64_t SplitItems(const std::array<uint32_t, 7>& writtenCounts) {
    return int64_t{writtenCounts[MailSlot]} + writtenCounts[AppointmentSlot] +
           writtenCounts[StickyNoteSlot] + writtenCounts[TaskSlot] + writtenCounts[JournalSlot];
}

std::string KindLines(UiPort& ui, const std::array<uint32_t, 7>& writtenCounts) {
    std::string text;
    for (const KindLine& line : kKindLines) {
        if (writtenCounts[line.Slot] == 0) continue;
        text += "\r\n " + ui.Text(line.Label) + ":" + line.Tabs +
                std::to_string(writtenCounts[line.Slot]);
    }
    return text;
}

}  // namespace

std::string SplitSummaryText(UiPort& ui, const std::string& sourcePath,
                             const std::string& outputPath,
                             const std::array<int32_t, 7>& sourceCounts,
                             const std::array<uint32_t, 7>& writtenCounts, bool complete,
                             uint64_t unreadOrMissing) {
    auto total = static_cast<int64_t>(unreadOrMissing);
    for (int32_t count : sourceCounts) total += count;
    const int64_t split = SplitItems(writtenCounts);
    const int32_t contacts = complete ? sourceCounts[ContactSlot] : 0;
    const int32_t lists = complete ? sourceCounts[DistListSlot] : 0;
    std::string text = Head(ui, sourcePath, outputPath,
                            complete ? std::optional<int64_t>(total) : std::nullopt, split);
    if (contacts != 0 && lists != 0) {
        text += "(" + ui.Text(sid::TotalContactsShort) + ":" + std::to_string(contacts) + ", " +
                ui.Text(sid::TotalDistListShort) + ":" + std::to_string(lists) + ")";
    } else if (contacts != 0) {
        text += "(" + ui.Text(sid::TotalContactsShort) + ":" + std::to_string(contacts) + ")";
    } else if (lists != 0) {
        text += "(" + ui.Text(sid::TotalDistListShort) + ":" + std::to_string(lists) + ")";
    }
    return text + "\r\n" + KindLines(ui, writtenCounts);
}

std::string WrittenItemLines(UiPort& ui, const std::array<uint32_t, 7>& writtenCounts) {
    return "\r\n " + ui.Text(sid::SplittedItems) + ":\t\t" +
           std::to_string(SplitItems(writtenCounts)) + "\r\n" + KindLines(ui, writtenCounts);
}

std::string SizeSplitHeading(UiPort& ui, const std::string& sourcePath) {
    return "\r\n " + ui.Text(sid::SourceFile) + ": \r\n " + sourcePath + " \r\n\r\n " +
           ui.Text(sid::SplittedFile) + ": ";
}

std::string OutputLine(const std::string& outputPath) { return "\r\n " + outputPath; }

std::string NotWrittenLines(UiPort& ui, const SplitTally& tally, const std::string& failure,
                            bool stopped) {
    std::string text;
    for (std::size_t i = 0; i < kTallyEntries.size();) {
        const TallyEntry& entry = kTallyEntries[i];
        uint64_t count = 0;
        for (; i < kTallyEntries.size() && kTallyEntries[i].LogLabel == entry.LogLabel; ++i)
            count += tally.*kTallyEntries[i].Member;
        if (entry.LogLabel != 0 && count != 0)
            text += "\r\n " + ui.Text(entry.LogLabel) + ":" + entry.LogTabs + std::to_string(count);
    }
    if (!failure.empty()) text += "\r\n " + ui.Text(sid::SplitIncomplete) + ": " + failure;
    if (stopped) text += "\r\n " + ui.Text(sid::AbortedByUser);
    return text;
}

std::vector<std::string> EndReasons(UiPort& ui, const SplitTally& tally, bool failed) {
    std::vector<std::string> reasons;
    if (const uint64_t lost = tally.UnreadOrMissing(); lost != 0)
        reasons.push_back(UiText(ui, sid::ItemsLostReason, {std::to_string(lost)}));
    for (const TallyEntry& entry : kTallyEntries) {
        const uint64_t count = tally.*entry.Member;
        if (count == 0) continue;
        if (entry.End == TallyEnd::Named || (entry.End == TallyEnd::NamedUnlessFailed && !failed))
            reasons.push_back(ui.Text(entry.LogLabel) + ": " + std::to_string(count));
    }
    return reasons;
}

std::string PstSplitEngine::ReportEndLines() const {
    UiPort& ui = MainFrame->Ui;
    // Written and counted above like any other item, but not among those a mail program shows.
    std::string text = Results.Tally.RecoveredDeletedItems == 0
                           ? std::string()
                           : "\r\n " + ui.Text(sid::RecoveredDeletedItems) + ":\t" +
                                 std::to_string(Results.Tally.RecoveredDeletedItems);
    if (!Reader.SourceShortfall.empty()) text += "\r\n " + SourceShortfallText();
    for (const std::string& note : Results.LossNotes) text += "\r\n " + note;
    return text + NotWrittenLines(MainFrame->Ui, Results.Tally, Results.LastSplitFailure,
                                  MainFrame->Run.StopRequested);
}

bool PstSplitEngine::StoppedBeforeAnyOutput() const {
    return MainFrame->Run.StopRequested && Output.OutputPaths.empty() &&
           Results.LastSplitFailure.empty();
}

void PstSplitEngine::AppendSizeSplitSummary() {
    UiPort& ui = MainFrame->Ui;
    const std::string& source = MainFrame->Job.SourcePstPath;
    if (StoppedBeforeAnyOutput()) {
        ui.AppendLogText(StoppedBeforeAnyOutputHead(ui, source) + ReportEndLines() +
                         ReportSeparator());
        return;
    }
    // A split that removed every output it made (none held an item) names none.
    std::string text = Output.OutputPaths.empty()
                           ? "\r\n " + ui.Text(sid::SourceFile) + ": \r\n " + source +
                                 " \r\n\r\n " + ui.Text(sid::NoOutputKept)
                           : SizeSplitHeading(ui, source);
    for (const std::string& output : Output.OutputPaths) text += OutputLine(output);
    // What the outputs hold, finished or stopped, as a criteria split's entry gives it.
    ui.AppendLogText(text + WrittenItemLines(ui, Results.WrittenItemCounts) + ReportEndLines() +
                     ReportSeparator());
}

void PstSplitEngine::AppendSplitSummary() {
    CMainFrame& frame = *MainFrame;
    if (StoppedBeforeAnyOutput()) {
        frame.Ui.AppendLogText(StoppedBeforeAnyOutputHead(frame.Ui, frame.Job.SourcePstPath) +
                               ReportEndLines() + ReportSeparator());
        return;
    }
    // A stopped, failed or cut-off split met only part of its source: no total for the file.
    const bool whole = Results.LastSplitFailure.empty() && Reader.SourceShortfall.empty() &&
                       !frame.Run.StopRequested;
    // A split that found nothing within its dates says so, and which output it left empty, as
    // its end does.
    const std::string nothing =
        WroteNothingWithinDates()
            ? "\r\n " + UiText(frame.Ui, sid::NoItemWithinDates, {frame.Job.OutputPstPathBase})
            : std::string();
    frame.Ui.AppendLogText(SplitSummaryText(frame.Ui, frame.Job.SourcePstPath,
                                            frame.Job.OutputPstPathBase, Results.SourceItemCounts,
                                            Results.WrittenItemCounts, whole,
                                            Results.Tally.UnreadOrMissing()) +
                           nothing + ReportEndLines() + ReportSeparator());
}

}  // namespace pelmora
