#pragma once
// The texts a split appends to the log report: the per-file summary of a criteria split, the
// heading and output lines of a size split, the lines of what was left unwritten, and the
// separator that ends each file's entry. Labels are in the port's language.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "state/StageEnds.h"

namespace pelmora {

struct SplitTally;
class UiPort;

// Heading and counts of a criteria split, one line per kind written; counters in the order
// mail, appointment, contact, distribution list, sticky note, task, journal. A split that did
// not complete (stopped, or ended by a failure) met only part of its source: its entry gives
// what was written and no source total. The total counts the items found unreadable or
// missing as well as those the writers met.
std::string SplitSummaryText(UiPort& ui, const std::string& sourcePath,
                             const std::string& outputPath,
                             const std::array<int32_t, 7>& sourceCounts,
                             const std::array<uint32_t, 7>& writtenCounts, bool complete,
                             uint64_t unreadOrMissing = 0);
// Heading of a size split; each finished output then adds OutputLine.
std::string SizeSplitHeading(UiPort& ui, const std::string& sourcePath);
std::string OutputLine(const std::string& outputPath);
// What a stopped size split wrote into its outputs: the items split, and a line per kind
// written.
std::string WrittenItemLines(UiPort& ui, const std::array<uint32_t, 7>& writtenCounts);
// One line for each kind of loss that occurred, a line naming why an incomplete split ended,
// and "Process aborted by user." after a stop; empty when everything was written.
std::string NotWrittenLines(UiPort& ui, const SplitTally& tally, const std::string& failure,
                            bool stopped);
// The reasons a split did not complete that its tally gives, one for each kind of loss; those a
// failure already accounts for are left to it when `failed`.
std::vector<std::string> EndReasons(UiPort& ui, const SplitTally& tally, bool failed);

}  // namespace pelmora
