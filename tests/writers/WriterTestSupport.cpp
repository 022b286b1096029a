/*
 * Turns calendar fields into FILETIME ticks, replaces UI texts with their ids when asked, and
 * prepares a recorded writer run. RecordedRun's constructor makes a fresh temporary folder, points
 * the engine's target, holding and session outputs at recorder objects, and sets canned answers
 * for every item family. Tests then read back the recorded call lines and leftover files, and the
 * destructor removes the folder. TextListBlock builds count-and-offset text blocks for property
 * tests.
 */
#include "writers/WriterTestSupport.h"

#include <cstdlib>
#include <filesystem>

namespace pelmora::test {

// 11,644,473,600 seconds separate 1601-01-01 from 1970-01-01, and FILETIME counts 100 ns ticks, so
// Unix 0 becomes 116,444,736,000,000,000. Negative seconds for dates before 1970, such as 1965,
// still give a positive sum.
uint64_t FileTimeOfUnix(int64_t seconds) {
    return uint64_t(seconds + 11'644'473'600LL) * 10'000'000ULL;
}

// timegm reads the fields as UTC whatever zone the process has pinned, so results do not depend on
// PinnedZone.
uint64_t UtcFileTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    return FileTimeOfUnix(timegm(&fields));
}

int64_t LocalUnix(int year, int month, int day, int hour, int minute, int second) {
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    // -1 lets mktime decide from the zone rules whether daylight saving applies on that date.
    fields.tm_isdst = -1;
    return std::mktime(&fields);
}

uint64_t LocalFileTime(int year, int month, int day, int hour, int minute, int second) {
    return FileTimeOfUnix(LocalUnix(year, month, day, hour, minute, second));
}

// With IdsOnly the text becomes the id plus the %1 to %9 placeholders of the English text, e.g. id
// 12 with "Saved %1 of %2" gives "[12 %1 %2]". A trailing % or one followed by a non-digit adds
// nothing.
std::string IdTextPort::Text(int id) {
    const std::string english = HeadlessUiPort::Text(id);
    if (!IdsOnly) return english;
    std::string text = "[" + std::to_string(id);
    for (std::size_t at = english.find('%'); at != std::string::npos && at + 1 < english.size();
         at = english.find('%', at + 1)) {
        if (english[at + 1] >= '1' && english[at + 1] <= '9') text += " " + english.substr(at, 2);
    }
    return text + "]";
}

RecordedRun::RecordedRun() {
    namespace fs = std::filesystem;
    // mkdtemp rewrites the X characters in place, so the pattern must be a writable array, not a
    // literal.
    char pattern[] = "/tmp/pelmora-writers-XXXXXX";
    TempFolder = mkdtemp(pattern);
    Engine.MainFrame = &Frame;
    Engine.TempFolderUtf8 = TempFolder;
    Engine.Output.TargetItems =
        ItemCollectionDispatch(DispatchDriver(Recorder->MakeObject("ItemCollection")));
    Engine.Output.HoldingItems =
        ItemCollectionDispatch(DispatchDriver(Recorder->MakeObject("HoldingItemCollection")));
    Engine.Output.RdoSession = RdoSessionDispatch(DispatchDriver(Recorder->MakeObject("Session")));
    Engine.Output.StoreEntryId = "STORE";
    // Every item family gets the same canned answers for 0x2 and 0xC9, so recorded lines match
    // from run to run.
    for (const char* family : {"MailItem", "AppointmentItem", "ContactItem", "JournalItem",
                               "NoteItem", "TaskItem", "DistListItem"}) {
        Recorder->SetResult(family, 0x2, pststore::CallKind::Method, int32_t(0x80230000));
        Recorder->SetResult(family, 0xC9, pststore::CallKind::Get, std::string("ENTRY"));
    }
}

RecordedRun::~RecordedRun() {
    Recorder->Forget();
    std::error_code error;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(TempFolder, error);
}

std::string RecordedRun::LossLines() const {
    std::string text;
    for (const std::string& line : Engine.Results.LossNotes) text += line + "\n";
    return text;
}

std::vector<std::string> RecordedRun::Lines(size_t from) const {
    auto lines = Recorder->Lines();
    // from is clamped to the line count, so a start past the end gives an empty list.
    std::vector<std::string> chosen(lines.begin() + std::min(from, lines.size()), lines.end());
    // Temporary file paths read the same in every run.
    for (std::string& line : chosen) {
        // The search restarts from the line's start after each replacement until no copy of the
        // folder path is left.
        for (auto at = line.find(TempFolder); at != std::string::npos; at = line.find(TempFolder)) {
            line.replace(at, TempFolder.size(), "TMP");
        }
    }
    return chosen;
}

std::vector<std::string> RecordedRun::LeftoverFiles() const {
    std::vector<std::string> files;
    // Only top-level names are listed; files inside subfolders are not counted.
    for (const auto& entry : std::filesystem::directory_iterator(TempFolder)) {
        files.push_back(entry.path().filename().string());
    }
    return files;
}

// Layout: a 32-bit count, one 32-bit offset per value measured from the block's start, then each
// value in UTF-16LE with no terminator. For {u"a", u"bc"} the count is 2, the offsets are 12 and
// 14, and the block is 18 bytes.
std::vector<uint8_t> TextListBlock(const std::vector<std::u16string>& values) {
    std::vector<uint8_t> block(4 + 4 * values.size());
    auto putUint32 = [&block](size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i) block[at + i] = uint8_t(value >> (8 * i));
    };
    putUint32(0, uint32_t(values.size()));
    for (size_t i = 0; i < values.size(); ++i) {
        putUint32(4 + 4 * i, uint32_t(block.size()));
        for (char16_t c : values[i]) {
            block.push_back(uint8_t(c));
            block.push_back(uint8_t(c >> 8));
        }
    }
    return block;
}

}  // namespace pelmora::test
