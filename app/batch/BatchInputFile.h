#pragma once
// Batch input files (".txt"): a job the user writes by hand as a run of fields, each ended by
// ';'. A size record is "source;destination;GB;", a date record "source;destination;MM/DD/YYYY;
// MM/DD/YYYY;". The first record decides the kind of the whole file. The text is 8-bit, in the
// code page of the settings.
#include <cstdint>
#include <string>
#include <string_view>

#include "app/batch/BatchFile.h"

namespace pelmora {

// What the first record makes of a file: 1 date, 2 size, 3 neither (or unreadable).
inline constexpr int kTextBatchDate = 1;
inline constexpr int kTextBatchSize = 2;
inline constexpr int kTextBatchUnusable = 3;

int ClassifyTextBatch(std::string_view text);
int ClassifyTextBatchFile(const std::string& path);

// The records of a classified text, read until the first one that fails a test. Kind and
// Entries are set; EndedAtRecord names the record the reading stopped at (0 when every record
// was read) and EndedBecause its field and fault, so the caller can say what was left out and
// why. No record at all, or a destination that fails destinationOk, refuses the whole file.
struct TextBatchReadResult : BatchReadResult {
    int32_t EndedAtRecord = 0;
    BatchProblem EndedBecause;
};

TextBatchReadResult ReadTextBatch(std::string_view text, int classification, uint32_t codePage,
                                  const DestinationTest& destinationOk = {});

// Classifies and reads the file at path.
TextBatchReadResult ReadTextBatchFile(const std::string& path, uint32_t codePage,
                                      const DestinationTest& destinationOk = {});

// Local midnight of a calendar day, in seconds since 1970; nothing for a day that does not exist.
std::optional<int64_t> LocalMidnightOfDay(int year, int month, int day);

}  // namespace pelmora
