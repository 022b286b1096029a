/*
 * Reads and writes the batch files that list split jobs: a marker string naming date or size
 * splits, a 32-bit job count, then one record per job. BatchWriter lays values out low byte first,
 * writes strings as UTF-16LE behind a length prefix, and writes times behind a tag. BatchReader
 * walks the same layout and fails for good at the first value that runs past the end.
 * DecodeBatchFile also checks each record's paths and destination, and refuses the whole file on
 * the first problem, giving its 1-based record number.
 */
#include "app/batch/BatchFile.h"

#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <limits>

#include "format/ByteReader.h"
#include "platform/CodePage.h"
#include "platform/FileBytes.h"
#include "state/StringTable.h"

namespace pelmora {

namespace {

// Written before each 8-byte time; when a reader finds any other first 4 bytes, it takes them as
// the time itself.
constexpr uint32_t kTime64Tag = 0x8000000A;
// The fewest bytes an entry can take: index, three empty 8-bit strings, two 32-bit times, state.
constexpr size_t kSmallestDateEntry = 4 + 1 + 1 + 4 + 4 + 4 + 1;
// The 19 bytes of a date entry (4+1+1+4+4+4+1), plus the 8-byte split size of a size record, give
// 27.
constexpr size_t kSmallestSizeEntry = kSmallestDateEntry + 8;

// Serializes values the way the batch format lays them out.
class BatchWriter {
  public:
    void Int32(int32_t value) { Unsigned(static_cast<uint32_t>(value), 4); }
    void Int64(int64_t value) { Unsigned(static_cast<uint64_t>(value), 8); }
    void Time(int64_t seconds) {
        Unsigned(kTime64Tag, 4);
        Int64(seconds);
    }
    // Always writes the wide form: a 0xFF byte and the 0xFFFE mark, then the UTF-16 unit count in
    // the smallest width that fits, with all-ones escaping to the next width. Three units give FF,
    // FE FF, 03 and six text bytes; 300 units give FF, FE FF, FF, 2C 01.
    void String(std::string_view utf8) {
        const std::vector<uint8_t> text = Utf8ToUtf16Le(utf8);
        const uint64_t units = text.size() / 2;
        Unsigned(0xFF, 1);
        Unsigned(0xFFFE, 2);
        if (units < 0xFF) {
            Unsigned(units, 1);
        } else if (units < 0xFFFE) {
            Unsigned(0xFF, 1);
            Unsigned(units, 2);
        } else if (units < 0xFFFFFFFF) {
            Unsigned(0xFF, 1);
            Unsigned(0xFFFF, 2);
            Unsigned(units, 4);
        } else {
            Unsigned(0xFF, 1);
            Unsigned(0xFFFF, 2);
            Unsigned(0xFFFFFFFF, 4);
            Unsigned(units, 8);
        }
        bytes_.insert(bytes_.end(), text.begin(), text.end());
    }
    std::vector<uint8_t> Take() { return std::move(bytes_); }

  private:
    void Unsigned(uint64_t value, unsigned width) {
        for (unsigned i = 0; i < width; ++i)
            bytes_.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
    std::vector<uint8_t> bytes_;
};

// Reads values in order; the first value that does not fit in the bytes left fails the reader
// for good, so a damaged file is refused rather than read in part.
class BatchReader {
  public:
    BatchReader(std::span<const uint8_t> bytes, uint32_t codePage)
        : bytes_(bytes), codePage_(codePage) {}

    bool Failed() const { return failed_; }
    size_t Left() const { return bytes_.size() - offset_; }
    const BatchProblem& Failure() const { return failure_; }
    // The record the values read next belong to (0 before the first).
    void StartRecord(int32_t record) { record_ = record; }

    int32_t Int32() { return static_cast<int32_t>(Unsigned(4)); }
    int64_t Int64() { return static_cast<int64_t>(Unsigned(8)); }

    int64_t Time() {
        const auto first = static_cast<uint32_t>(Unsigned(4));
        // Any other first word is a 32-bit time, sign-extended through int32_t.
        if (first != kTime64Tag) return static_cast<int32_t>(first);  // older 32-bit form
        return Int64();
    }

    std::string String() {
        bool wide = false;
        // A first byte below 0xFF is the length of a code-page string; 0xFF then 0xFFFE marks
        // UTF-16 with its own 1-byte length; a 2-byte 0xFFFF escapes to 4 bytes and 0xFFFFFFFF to
        // 8. FF, FE FF, 03 gives 3 wide units, so 6 bytes.
        uint64_t length = Unsigned(1);
        if (length == 0xFF) {
            length = Unsigned(2);
            if (length == 0xFFFE) {
                wide = true;
                length = Unsigned(1);
                if (length == 0xFF) length = Unsigned(2);
            }
            if (length == 0xFFFF) {
                length = Unsigned(4);
                if (length == 0xFFFFFFFF) length = Unsigned(8);
            }
        }
        if (failed_) return {};
        const uint64_t unitBytes = wide ? 2 : 1;
        // Dividing the bytes left, instead of multiplying the length, keeps this check from
        // overflowing; a wide length of 4 with 7 bytes left (7 / 2 = 3) is refused as cut short.
        if (length > Left() / unitBytes) {
            Fail({sid::BatchRecordCutShort, record_});
            return {};
        }
        const auto text = bytes_.subspan(offset_, static_cast<size_t>(length * unitBytes));
        offset_ += text.size();
        return wide ? Utf16LeToUtf8(text) : converter_.ToUtf8(text, codePage_);
    }

    // Keeps only the first reason, so the report names where reading first went wrong.
    void Fail(BatchProblem why) {
        if (!failed_) failure_ = std::move(why);
        failed_ = true;
    }

  private:
    uint64_t Unsigned(unsigned width) {
        // Once failed, every read returns 0 without moving, so a whole record can be read before
        // Failed() is tested.
        if (failed_) return 0;
        const auto value = ReadUnsigned(bytes_, offset_, width);
        if (!value) {
            Fail({sid::BatchRecordCutShort, record_});
            return 0;
        }
        offset_ += width;
        return *value;
    }

    std::span<const uint8_t> bytes_;
    size_t offset_ = 0;
    uint32_t codePage_;
    CodePageConverter converter_;
    bool failed_ = false;
    int32_t record_ = 0;
    BatchProblem failure_;
};

BatchReadResult Refused(int captionId, int textId, BatchProblem detail) {
    BatchReadResult result;
    result.Refusal = BatchRefusal{captionId, textId, std::move(detail)};
    return result;
}

// The lengths must be equal first, so a prefix of a marker never matches.
std::optional<BatchSplitKind> MarkerKind(std::string_view marker, bool ignoreCase) {
    auto same = [&](std::string_view expected) {
        if (marker.size() != expected.size()) return false;
        return ignoreCase ? ::strncasecmp(marker.data(), expected.data(), marker.size()) == 0
                          : marker == expected;
    };
    if (same(kTimeSplitBatchMarker)) return BatchSplitKind::Date;
    if (same(kSizeSplitBatchMarker)) return BatchSplitKind::Size;
    return std::nullopt;
}

bool WriteBatchFile(const std::string& path, BatchSplitKind kind,
                    const std::list<SplitJobEntry>& jobs, std::error_code* error) {
    // The count is stored as a signed 32-bit value, so a longer list is refused with
    // value_too_large.
    if (jobs.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
        if (error != nullptr) *error = std::make_error_code(std::errc::value_too_large);
        return false;
    }
    return ReplaceFileAtomically(path, EncodeBatchFile(kind, jobs), error);
}

}  // namespace

std::string DescribeBatchProblem(const BatchProblem& problem,
                                 const std::function<std::string(int id)>& text) {
    // With no text id there is nothing to describe. The placeholders are filled in order with the
    // record number, the field's name (empty when there is no FieldId) and the value.
    if (problem.TextId == 0) return {};
    const std::string field = problem.FieldId != 0 ? text(problem.FieldId) : std::string();
    return FillPlaceholders(text(problem.TextId),
                            {std::to_string(problem.Record), field, problem.Value});
}

std::vector<uint8_t> EncodeBatchFile(BatchSplitKind kind, const std::list<SplitJobEntry>& jobs) {
    BatchWriter out;
    out.String(kind == BatchSplitKind::Date ? kTimeSplitBatchMarker : kSizeSplitBatchMarker);
    // The count written is the list's own length, so the records that follow always match it.
    out.Int32(static_cast<int32_t>(jobs.size()));
    for (const SplitJobEntry& job : jobs) {
        out.Int32(job.Index);
        out.String(job.FileName);
        out.String(job.SourcePath);
        out.Time(job.StartTime);
        out.Time(job.EndTime);
        out.Int32(static_cast<int32_t>(job.State));
        out.String(job.DestinationFolder);
        if (kind == BatchSplitKind::Size) out.Int64(job.SplitSizeGb);
    }
    return out.Take();
}

BatchReadResult DecodeBatchFile(std::span<const uint8_t> bytes, uint32_t codePage, int64_t loadTime,
                                const DestinationTest& destinationOk) {
    BatchReader in(bytes, codePage);
    // Here the marker must match exactly, case included.
    const std::optional<BatchSplitKind> kind = MarkerKind(in.String(), false);
    if (in.Failed() || !kind)
        return Refused(sid::SelectBatchFile, sid::InvalidBatchFile, {sid::BatchNoMarker});

    BatchReadResult result;
    result.Kind = *kind;
    const int32_t count = in.Int32();
    // The smallest record bounds the count: with 100 bytes left, a date file holds at most 100 /
    // 19 = 5 records, so a count of 6 fails before the loop.
    const size_t smallest = *kind == BatchSplitKind::Size ? kSmallestSizeEntry : kSmallestDateEntry;
    // A count the bytes left cannot hold is refused before anything is allocated for it; no
    // writer ever stores a negative one.
    if (count < 0 || (count > 0 && static_cast<size_t>(count) > in.Left() / smallest))
        in.Fail({sid::BatchCountTooLarge, 0, 0, std::to_string(count)});
    for (int32_t i = 0; i < count && !in.Failed(); ++i) {
        // Records are numbered from 1; 0 stands for the marker and the count.
        in.StartRecord(i + 1);
        SplitJobEntry entry;
        entry.Index = in.Int32();
        entry.FileName = in.String();
        entry.SourcePath = in.String();
        entry.StartTime = in.Time();
        entry.EndTime = in.Time();
        entry.State = static_cast<JobEntryState>(in.Int32());
        entry.DestinationFolder = in.String();
        if (*kind == BatchSplitKind::Size) {
            entry.SplitSizeGb = in.Int64();
            // The times a size record stores are read and then replaced with loadTime.
            entry.StartTime = entry.EndTime = loadTime;
        }
        if (in.Failed()) break;
        // A NUL in any of the three strings refuses the file; the field reported is the
        // destination when it holds the NUL, otherwise the source path.
        if (PathHoldsNul(entry.FileName) || PathHoldsNul(entry.SourcePath) ||
            PathHoldsNul(entry.DestinationFolder)) {
            const int field = PathHoldsNul(entry.DestinationFolder) ? sid::FieldDestination
                                                                    : sid::FieldSourcePath;
            in.Fail({sid::BatchPathHoldsNul, i + 1, field});
            break;
        }
        if (destinationOk && !destinationOk(entry.DestinationFolder)) {
            in.Fail(
                {sid::BatchFolderUnusable, i + 1, sid::FieldDestination, entry.DestinationFolder});
            break;
        }
        result.Entries.push_back(std::move(entry));
    }
    // On failure the entries already read are dropped and only the refusal is returned.
    if (in.Failed()) return Refused(sid::SelectBatchFile, sid::InvalidBatchFile, in.Failure());
    return result;
}

BatchReadResult ReadBatchFile(const std::string& path, uint32_t codePage, int64_t loadTime,
                              const DestinationTest& destinationOk) {
    struct stat info {};
    // A regular file over the limit is refused by its size before anything is read.
    if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
        static_cast<uint64_t>(info.st_size) > kMaxBatchFileBytes)
        return Refused(sid::SelectBatchFile, sid::InvalidBatchFile, {sid::BatchFileTooLarge});
    const auto bytes = ReadWholeFile(path, kMaxBatchFileBytes);
    if (!bytes)
        return Refused(sid::ProductName, sid::ErrorOpeningBatch,
                       {sid::BatchCannotRead, 0, 0, path});
    return DecodeBatchFile(*bytes, codePage, loadTime, destinationOk);
}

bool WriteTimeSplitBatchFile(const std::string& path, const std::list<SplitJobEntry>& jobs,
                             std::error_code* error) {
    return WriteBatchFile(path, BatchSplitKind::Date, jobs, error);
}

bool WriteSizeSplitBatchFile(const std::string& path, const std::list<SplitJobEntry>& jobs,
                             std::error_code* error) {
    return WriteBatchFile(path, BatchSplitKind::Size, jobs, error);
}

std::optional<BatchSplitKind> ReadBatchFileKind(const std::string& path) {
    const auto bytes = ReadWholeFile(path, kMaxBatchFileBytes);
    if (!bytes) return std::nullopt;
    // Reads only the marker, in the default legacy code page, and matches it without regard to
    // case.
    BatchReader in(*bytes, kDefaultLegacyCodePage);
    const std::string marker = in.String();
    if (in.Failed()) return std::nullopt;
    return MarkerKind(marker, true);
}

bool PathHoldsNul(std::string_view path) { return path.find('\0') != std::string_view::npos; }

// True only for a non-empty path that stat resolves to a directory this process may search.
bool DestinationFolderUsable(const std::string& folder) {
    struct stat info {};
    return !folder.empty() && ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           ::access(folder.c_str(), X_OK) == 0;
}

}  // namespace pelmora
