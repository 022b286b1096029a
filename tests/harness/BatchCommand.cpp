// batch FILE: reads a batch file (.dat) or batch input file (.txt) with the program's readers,
// 8-bit texts in the system code page of the locale.
// Prints {"kind": "date"|"size"|"text-date"|"text-size", "count": N} and then one line per
// entry, or {"refused": "message", "detail": "..."} with exit status 1. A text file whose
// reading ended early at a record that failed its tests adds "ended_at_record" to the first line.
#include <strings.h>

#include <cstdio>
#include <ctime>
#include <map>
#include <nlohmann/json.hpp>

#include "app/batch/BatchFile.h"
#include "app/batch/BatchInputFile.h"
#include "harness/HarnessCommands.h"
#include "platform/CodePage.h"

namespace pelmora::harness {

namespace {

// The English texts of the two refusal messages (the window shows them in its own language).
std::string EnglishText(int id) {
    static const std::map<int, std::string> texts = {
        {kIdsInvalidBatchFile, "Invalid batch file. Select a valid batch file."},
        {kIdsErrorOpeningBatch, "Error opening batch file."},
    };
    const auto found = texts.find(id);
    return found == texts.end() ? std::to_string(id) : found->second;
}

bool EndsWithTxt(const std::string& path) {
    return path.size() >= 4 && ::strcasecmp(path.c_str() + path.size() - 4, ".txt") == 0;
}

}  // namespace

int BatchCommand(const Arguments& args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: pelmora-harness batch FILE\n");
        return 2;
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
        const nlohmann::json line = {{"refused", EnglishText(result.Refusal->TextId)},
                                     {"detail", result.Refusal->Detail}};
        std::printf("%s\n", line.dump().c_str());
        return 1;
    }
    const char* kind = result.Kind == BatchSplitKind::Date ? "date" : "size";
    nlohmann::json head = {{"kind", (text ? std::string("text-") : std::string()) + kind},
                           {"count", result.Entries.size()}};
    if (result.EndedAtRecord) head["ended_at_record"] = result.EndedAtRecord;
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
