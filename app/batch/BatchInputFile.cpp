/*
 * Reads hand-written ".txt" batch texts into split job entries. ClassifyTextBatch looks only at
 * the first record to pick date, size or unusable. ReadTextBatch then walks the records with a
 * FieldCursor and stops at the first one that fails a test. It refuses the whole text only for a
 * NUL in a path, a destination that fails destinationOk, or no good record at all. Field bytes
 * stay in the file's code page until decode turns them into UTF-8, and that includes the values
 * quoted in problems.
 */
#include "app/batch/BatchInputFile.h"

#include <strings.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <optional>

#include "platform/CodePage.h"
#include "platform/FileBytes.h"
#include "platform/LocalMidnight.h"

namespace pelmora {

namespace {

// The years a date field may name; LocalMidnightOfDay refuses any day outside them.
constexpr int kFirstYear = 1970;
constexpr int kLastYear = 3000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A field of nothing but decimal digits (at most nine, so it cannot overflow); else nothing.
std::optional<int> AllDigits(std::string_view field) {
    // Nine digits reach at most 999,999,999, which is below the int limit; an empty field is no
    // number.
    if (field.empty() || field.size() > 9) return std::nullopt;
    int value = 0;
    for (char c : field) {
        if (!IsDigit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

bool IsBlankChar(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// A size is a whole number of GB: digits, with blanks and a sign before them and blanks after
// them (" 5", "+5", "5 " are 5). Anything else in the field ("1.5", "5abc", "7 GB") makes it no
// size: reading its first digits would split by a size the user never wrote.
std::optional<int> SizeOfField(std::string_view field) {
    // Clamping at this bound keeps "99999999999" from overflowing: it reads as 1000000 and is then
    // refused as a size not offered.
    constexpr int kLargerThanAnySize = 1000000;  // digits past it cannot overflow the value
    size_t at = 0;
    while (at < field.size() && IsBlankChar(field[at])) ++at;
    // Only "-" makes the value negative, so "-5" reads as -5 and is later refused as a size not
    // offered rather than as no number.
    const bool negative = at < field.size() && field[at] == '-';
    if (at < field.size() && (field[at] == '-' || field[at] == '+')) ++at;
    const size_t firstDigit = at;
    int value = 0;
    for (; at < field.size() && IsDigit(field[at]); ++at)
        value = std::min(value * 10 + (field[at] - '0'), kLargerThanAnySize);
    // A sign or blanks with no digit after them ("+", " ") are no size.
    if (at == firstDigit) return std::nullopt;
    while (at < field.size() && IsBlankChar(field[at])) ++at;
    // Any character left after the trailing blanks, as in "1.5" or "7 GB", makes the whole field
    // no size.
    if (at != field.size()) return std::nullopt;
    return negative ? -value : value;
}

bool EndsWithPst(std::string_view path) {
    constexpr std::string_view kExtension = ".pst";
    // Compared without regard to case, so "Mail.PST" ends with ".pst".
    return path.size() >= kExtension.size() &&
           ::strncasecmp(path.data() + path.size() - kExtension.size(), kExtension.data(),
                         kExtension.size()) == 0;
}

// Records are often written one per line: the line break before a record is no part of its path.
std::string_view SkipLineBreaks(std::string_view field) {
    // Only carriage returns and line feeds are dropped; blanks before a path stay part of it.
    while (!field.empty() && (field.front() == '\r' || field.front() == '\n'))
        field.remove_prefix(1);
    return field;
}

// Splits the text into ';'-ended fields; a field is never read past its ';'.
class FieldCursor {
  public:
    explicit FieldCursor(std::string_view text) : text_(text) {}
    std::optional<std::string_view> Next() {
        // A field runs from position_ up to the next ';'. With no ';' left there is no further
        // field, and position_ stays put so Rest still shows the unread text.
        const size_t end = text_.find(';', position_);
        if (end == std::string_view::npos) return std::nullopt;
        std::string_view field = text_.substr(position_, end - position_);
        // Moves past the ';' so the next field starts right after it.
        position_ = end + 1;
        return field;
    }
    std::string_view Rest() const { return text_.substr(position_); }

  private:
    std::string_view text_;
    size_t position_ = 0;
};

// MM/DD/YYYY of a day that exists, as its local midnight.
std::optional<int64_t> ParseDate(std::string_view field) {
    // Needs exactly two digits of month, two of day and four of year: "1/5/2024" has 8 characters
    // and fails here.
    if (field.size() != 10 || field[2] != '/' || field[5] != '/') return std::nullopt;
    const auto month = AllDigits(field.substr(0, 2));
    const auto day = AllDigits(field.substr(3, 2));
    const auto year = AllDigits(field.substr(6, 4));
    if (!month || !day || !year) return std::nullopt;
    // Digit values that name no day, like month 13 or 02/30, are refused by LocalMidnightOfDay.
    return LocalMidnightOfDay(*year, *month, *day);
}

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// These are the sizes offered, while ClassifyTextBatch admits 1 to 10. So a first record of "3"
// classifies as size and is then stopped here as a size not offered.
bool IsAcceptedSize(int gb) { return gb == 1 || gb == 2 || gb == 5 || gb == 7 || gb == 10; }

// A field as the message shows it: without the blanks and line breaks around it.
std::string ShownField(std::string_view field) {
    while (!field.empty() && IsBlankChar(field.front())) field.remove_prefix(1);
    while (!field.empty() && IsBlankChar(field.back())) field.remove_suffix(1);
    return std::string(field);
}

// What is wrong with a size field, or nothing when it holds an accepted size.
std::optional<BatchProblem> SizeProblem(int32_t record, std::string_view field) {
    const auto size = SizeOfField(field);
    // A field that is no number is quoted as written, trimmed. A number outside the offered sizes
    // is quoted as its value, so "+05" shows as "5".
    if (!size)
        return BatchProblem{sid::BatchSizeNotNumber, record, sid::FieldSplitSize,
                            ShownField(field)};
    if (!IsAcceptedSize(*size))
        return BatchProblem{sid::BatchSizeNotOffered, record, sid::FieldSplitSize,
                            std::to_string(*size)};
    return std::nullopt;
}

// Why the first record makes the text neither a size nor a date file.
BatchProblem UnusableFirstRecord(std::string_view text) {
    // Repeats ClassifyTextBatch's tests in the same order to name the first one that the first
    // record fails.
    FieldCursor fields(text);
    const auto source = fields.Next();
    // No ';' at all: a blank text has no record, and anything else is a source path left without
    // its ';'.
    if (!source)
        return IsBlank(text) ? BatchProblem{sid::BatchNoRecord}
                             : BatchProblem{sid::BatchFieldMissing, 1, sid::FieldSourcePath};
    if (!EndsWithPst(*source))
        return {sid::BatchNotPst, 1, sid::FieldSourcePath, ShownField(*source)};
    if (!fields.Next()) return {sid::BatchFieldMissing, 1, sid::FieldDestination};
    const auto third = fields.Next();
    if (!third) return {sid::BatchFieldMissing, 1, sid::FieldSplitSize};
    // A '/' anywhere means a date was meant. ClassifyTextBatch accepts it only at index 2, so
    // "1/05/2024" lands here.
    if (third->find('/') != std::string_view::npos)
        return {sid::BatchNotADate, 1, sid::FieldStartDate, ShownField(*third)};
    // A number outside 1 to 10 is a size not offered; anything else is no number.
    return SizeOfField(*third)
               ? BatchProblem{sid::BatchSizeNotOffered, 1, sid::FieldSplitSize,
                              std::to_string(*SizeOfField(*third))}
               : BatchProblem{sid::BatchSizeNotNumber, 1, sid::FieldSplitSize, ShownField(*third)};
}

}  // namespace

std::optional<int64_t> LocalMidnightOfDay(int year, int month, int day) {
    using namespace std::chrono;
    // Checked before the date is built, so that only years 1970 to 3000 reach LocalMidnight.
    if (year < kFirstYear || year > kLastYear) return std::nullopt;
    const year_month_day date{std::chrono::year{year}, std::chrono::month{unsigned(month)},
                              std::chrono::day{unsigned(day)}};
    // ok() refuses month 0 or 13 and days past the month's end, such as day 29 of February 2023.
    if (!date.ok()) return std::nullopt;
    const std::time_t midnight = LocalMidnight(year, month, day);
    // -1 is LocalMidnight's failure value, which here becomes no day.
    if (midnight == static_cast<std::time_t>(-1)) return std::nullopt;
    return static_cast<int64_t>(midnight);
}

int ClassifyTextBatch(std::string_view text) {
    FieldCursor fields(text);
    const auto source = fields.Next();
    // Only the first record is read; later records are tested by ReadTextBatch.
    if (!source || !EndsWithPst(*source)) return kTextBatchUnusable;
    const auto destination = fields.Next();
    const auto third = fields.Next();
    if (!destination || !third) return kTextBatchUnusable;
    if (third->find('/') != std::string_view::npos)
        return third->find('/') == 2 ? kTextBatchDate : kTextBatchUnusable;
    const auto size = SizeOfField(*third);
    // This range is wider than the offered sizes; ReadTextBatch's own size test narrows it.
    return size && *size >= 1 && *size <= 10 ? kTextBatchSize : kTextBatchUnusable;
}

int ClassifyTextBatchFile(const std::string& path) {
    const auto bytes = ReadWholeFile(path, kMaxBatchFileBytes);
    // An empty file is unusable even though it could be read.
    if (!bytes || bytes->empty()) return kTextBatchUnusable;
    return ClassifyTextBatch({reinterpret_cast<const char*>(bytes->data()), bytes->size()});
}

TextBatchReadResult ReadTextBatch(std::string_view text, int classification, uint32_t codePage,
                                  const DestinationTest& destinationOk) {
    TextBatchReadResult result;
    // Refusing drops every entry read so far, so a refused text never yields part of its records.
    // The lambda returns a copy of result for the caller to pass on.
    auto refuse = [&result](BatchProblem detail) {
        result.Entries.clear();
        result.Refusal =
            BatchRefusal{sid::SelectBatchFile, sid::InvalidBatchFile, std::move(detail)};
        return result;
    };
    CodePageConverter converter;
    // Each field is decoded from the code page into UTF-8 on its own, after the ';' split has been
    // done on the raw bytes.
    auto decode = [&](std::string_view field) {
        return converter.ToUtf8({reinterpret_cast<const uint8_t*>(field.data()), field.size()},
                                codePage);
    };
    // Any other classification, kTextBatchUnusable included, refuses with the reason the first
    // record gives.
    if (classification != kTextBatchDate && classification != kTextBatchSize) {
        BatchProblem why = UnusableFirstRecord(text);
        // The quoted field still holds file bytes and must be decoded like the paths.
        why.Value = decode(why.Value);
        return refuse(std::move(why));
    }
    result.Kind = classification == kTextBatchDate ? BatchSplitKind::Date : BatchSplitKind::Size;

    // The reading ends at the first record that fails a test, which is named with its field.
    auto endAt = [&](BatchProblem problem) {
        // Ending keeps the entries already read; only the record number and its problem are stored
        // for the caller.
        result.EndedAtRecord = problem.Record;
        problem.Value = decode(problem.Value);
        result.EndedBecause = std::move(problem);
    };
    FieldCursor fields(text);
    // Record numbers start at 1, matching %1 in the problem texts.
    for (int32_t record = 1;; ++record) {
        const auto source = fields.Next();
        if (!source) {
            // Text after the last ';' is no record; a path left there without its ';' was one.
            if (!IsBlank(fields.Rest()))
                endAt({sid::BatchFieldMissing, record, sid::FieldSourcePath});
            break;
        }
        const auto destination = fields.Next();
        // A destination that is present but empty (";;") is named empty; one that is absent is
        // named missing.
        if (!destination || destination->empty()) {
            endAt({destination ? sid::BatchFieldEmpty : sid::BatchFieldMissing, record,
                   sid::FieldDestination});
            break;
        }
        // A NUL refuses the whole text, not just this record, because such a path would be read as
        // another file or folder.
        if (PathHoldsNul(*source) || PathHoldsNul(*destination)) {
            return refuse({sid::BatchPathHoldsNul, record,
                           PathHoldsNul(*source) ? sid::FieldSourcePath : sid::FieldDestination});
        }
        SplitJobEntry entry;
        // Line breaks before the source are dropped. The file name is then the part after the last
        // '/', or the whole path when there is no '/'.
        entry.SourcePath = decode(SkipLineBreaks(*source));
        const size_t slash = entry.SourcePath.rfind('/');
        entry.FileName =
            slash == std::string::npos ? entry.SourcePath : entry.SourcePath.substr(slash + 1);
        entry.DestinationFolder = decode(*destination);
        // The destination is non-empty here, so back() is defined; it ends in '/' before
        // destinationOk sees it.
        if (entry.DestinationFolder.back() != '/') entry.DestinationFolder += '/';
        // A folder that cannot receive output refuses the whole text; an empty destinationOk skips
        // this test.
        if (destinationOk && !destinationOk(entry.DestinationFolder))
            return refuse(
                {sid::BatchFolderUnusable, record, sid::FieldDestination, entry.DestinationFolder});

        std::optional<BatchProblem> problem;
        if (result.Kind == BatchSplitKind::Size) {
            const auto field = fields.Next();
            problem = !field ? BatchProblem{sid::BatchFieldMissing, record, sid::FieldSplitSize}
                             : SizeProblem(record, *field);
            // Reached only when SizeProblem found an accepted size, so SizeOfField holds a value.
            if (!problem) entry.SplitSizeGb = *SizeOfField(*field);
        } else {
            // Reads the start date, then the end date, each from its own field; a reversed pair is
            // accepted here.
            for (const int fieldId : {sid::FieldStartDate, sid::FieldEndDate}) {
                const auto field = fields.Next();
                const auto date = field ? ParseDate(*field) : std::nullopt;
                if (!field) {
                    problem = BatchProblem{sid::BatchFieldMissing, record, fieldId};
                } else if (!date) {
                    problem = BatchProblem{sid::BatchNotADate, record, fieldId, ShownField(*field)};
                }
                // The break comes before the assignment, so *date is read only when a date was
                // parsed.
                if (problem) break;
                (fieldId == sid::FieldStartDate ? entry.StartTime : entry.EndTime) = *date;
            }
        }
        if (problem) {
            endAt(*problem);
            break;
        }
        // Index is the record's number in the file. Since reading stops at the first failure, the
        // entries are numbered 1, 2, 3 ... with no gap.
        entry.Index = record;
        entry.State = JobEntryState::New;
        result.Entries.push_back(std::move(entry));
    }
    // With no entry read, the problem that stopped record 1 becomes the refusal, or no record when
    // nothing stopped the reading.
    if (result.Entries.empty()) {
        BatchProblem why = result.EndedBecause.TextId != 0 ? result.EndedBecause
                                                           : BatchProblem{sid::BatchNoRecord};
        return refuse(std::move(why));
    }
    return result;
}

TextBatchReadResult ReadTextBatchFile(const std::string& path, uint32_t codePage,
                                      const DestinationTest& destinationOk) {
    const auto bytes = ReadWholeFile(path, kMaxBatchFileBytes);
    // A file that cannot be read gets the product caption and the error-opening text instead of
    // the invalid-batch message, with the path quoted and no record number.
    if (!bytes) {
        TextBatchReadResult result;
        result.Refusal = BatchRefusal{
            sid::ProductName, sid::ErrorOpeningBatch, {sid::BatchCannotRead, 0, 0, path}};
        return result;
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    // The same bytes are classified and read, so the file is read only once.
    return ReadTextBatch(text, ClassifyTextBatch(text), codePage, destinationOk);
}

}  // namespace pelmora
