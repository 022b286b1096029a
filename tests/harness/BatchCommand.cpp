// batch FILE: reads a batch file (.dat) or batch input file (.txt) with the program's readers,
// 8-bit texts in the system code page of the locale.
// Prints {"kind": "date"|"size"|"text-date"|"text-size", "count": N} and then one line per
// entry, or {"refused": "message", "detail": "..."} with exit status 1. A text file whose
// reading ended early at a record that failed its tests adds "ended_at_record" and
// "ended_because" (the record, field and fault) to the first line.
#include <strings.h>

#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>

#include "app/batch/BatchFile.h"
#include "app/batch/BatchInputFile.h"
#include "harness/HarnessCommands.h"
#include "platform/CodePage.h"
#include "state/StringTable.h"

namespace pelmora::harness {

namespace {

// What a refused or shortened batch holds wrong, in the English of the string table.
std::string EnglishProblem(const BatchProblem& problem) {
    return DescribeBatchProblem(problem, [](int id) { return std::string(EnglishText(id)); });
}

bool EndsWithTxt(const std::string& path) {
    return path.size() >= 4 && ::strcasecmp(path.c_str() + path.size() - 4, ".txt") == 0;
}

}  // namespace

int BatchCommand(const Arguments& args) {
    if (args.size() != 1) {
        return UsageError("batch");
    }
    const bool text = EndsWithTxt(args[0]);
    TextBatchReadResult result;
    if (text) {
        result = ReadTextBatchFile(args[0], SystemCodePage());
    } else {
        static_cast<BatchReadResult&>(result) =
            ReadBatchFile(args[0], SystemCodePage(), std::time(nullptr));
    }
    if (result.Refusal) {
        const nlohmann::json line = {{"refused", std::string(EnglishText(result.Refusal->TextId))},
                                     {"detail", EnglishProblem(result.Refusal->Detail)}};
        std::printf("%s\n", line.dump().c_str());
        return 1;
    }
    const char* kind = result.Kind == BatchSplitKind::Date ? "date" : "size";
    nlohmann::json head = {{"kind", (text ? std::string("text-") : std::string()) + kind},
                           {"count", result.Entries.size()}};
    if (result.EndedAtRecord) {
        head["ended_at_record"] = result.EndedAtRecord;
        head["ended_because"] = EnglishProblem(result.EndedBecause);
    }
    std::printf("%s\n", head.dump().c_str());
    for (const SplitJobEntry& entry : result.Entries) {
        const nlohmann::json line = {{"index", entry.Index},
                                     {"file_name", entry.FileName},
                                     {"source_path", entry.SourcePath},
                                     {"start", entry.StartTime},
                                     {"end", entry.EndTime},
                                     {"state", static_cast<int32_t>(entry.State)},
                                     {"destination", entry.DestinationFolder},
                                     {"size_gb", entry.SplitSizeGb}};
        std::printf("%s\n",
                    line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
    }
    return 0;
}

}  // namespace pelmora::harness
