#pragma once
// Batch files (".dat"): a multiple-PST job saved so that it can be loaded again. The file is a
// plain run of serialized values: a kind marker, the entry count, then one record per entry.
// Strings are written as UTF-16 with a length prefix of one, three, seven or fifteen bytes;
// older files may hold 8-bit strings and 32-bit times, which are read too.
#include <cstdint>
#include <functional>
#include <list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "state/NamedStrings.h"
#include "state/SplitJobEntry.h"

namespace pelmora {

inline constexpr std::string_view kTimeSplitBatchMarker = "#QuorvelFalkren_TimeSplit_BatchFile#";
inline constexpr std::string_view kSizeSplitBatchMarker = "#QuorvelFalkren_SizeSplit_BatchFile#";

// What exactly a batch holds wrong, so that the user can mend the file: a text of the string
// table in which %1 is the record's number (from 1), %2 the field's name and %3 the field as
// the file holds it.
struct BatchProblem {
    int TextId = 0;  // 0: nothing more to say
    int32_t Record = 0;
    int FieldId = 0;  // string id of the field's name
    std::string Value{};
};

// The problem in words, with the texts text gives for string ids (the window's language, or
// the English table); empty when there is nothing to say.
std::string DescribeBatchProblem(const BatchProblem& problem,
                                 const std::function<std::string(int id)>& text);

// Why a batch was refused: the message the user sees (caption and text string ids) and what
// exactly was wrong.
struct BatchRefusal {
    int CaptionId = sid::SelectBatchFile;
    int TextId = sid::InvalidBatchFile;
    BatchProblem Detail;
};

// A whole batch, or its refusal: a damaged file never yields part of its entries.
struct BatchReadResult {
    BatchSplitKind Kind = BatchSplitKind::Date;
    std::vector<SplitJobEntry> Entries;
    std::optional<BatchRefusal> Refusal;
};

// Larger than any job a user builds by hand or in the grid, small enough to read at once.
inline constexpr uint64_t kMaxBatchFileBytes = 64ull << 20;

// Tells whether an entry's destination folder can receive output; empty means no test.
using DestinationTest = std::function<bool(const std::string& folder)>;

// The serialized form of a job list. Strings are UTF-8 in memory and UTF-16 in the file.
std::vector<uint8_t> EncodeBatchFile(BatchSplitKind kind, const std::list<SplitJobEntry>& jobs);

// Reads a whole batch file image. 8-bit strings are decoded in codePage; a size batch's entries
// take loadTime as their start and end time (the stored times mean nothing there).
BatchReadResult DecodeBatchFile(std::span<const uint8_t> bytes, uint32_t codePage, int64_t loadTime,
                                const DestinationTest& destinationOk = {});

// Reads the batch file at path (refused with "Error opening batch file." when it cannot be read).
BatchReadResult ReadBatchFile(const std::string& path, uint32_t codePage, int64_t loadTime,
                              const DestinationTest& destinationOk = {});

// Writes every entry of jobs to path, replacing an existing file only once the new one is
// complete. False, with no file left behind, when it cannot be written; error (when given)
// then holds the system's reason.
bool WriteTimeSplitBatchFile(const std::string& path, const std::list<SplitJobEntry>& jobs,
                             std::error_code* error = nullptr);
bool WriteSizeSplitBatchFile(const std::string& path, const std::list<SplitJobEntry>& jobs,
                             std::error_code* error = nullptr);

// The kind a batch file's marker names, compared without regard to case (what the option
// buttons use to refuse the other kind); nothing when the file or its marker cannot be read.
std::optional<BatchSplitKind> ReadBatchFileKind(const std::string& path);

// A path with a NUL in it, which every call that takes the path as a C string would cut short
// and so read as another file or folder: a batch that holds one is refused.
bool PathHoldsNul(std::string_view path);

// A destination folder exists and can be entered. Never changes the current folder.
bool DestinationFolderUsable(const std::string& folder);

}  // namespace pelmora
