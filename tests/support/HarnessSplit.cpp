/*
 * Reads what pelmora-harness split prints, one JSON object per line: a line with "completed"
 * becomes the summary, and a line with "path" becomes an output. The harness can be run here, or a
 * file it printed can be read back.
 */
#include "support/HarnessSplit.h"

#include <fstream>
#include <sstream>

#include "support/Fixtures.h"

namespace pelmora::test {

int64_t Total(const nlohmann::json& counts) {
    int64_t total = 0;
    // get throws if a count is not a number.
    for (const auto& [kind, count] : counts.items()) total += count.get<int64_t>();
    return total;
}

std::vector<std::filesystem::path> HarnessSplit::OutputPaths() const {
    std::vector<std::filesystem::path> paths;
    for (const nlohmann::json& output : Outputs)
        paths.emplace_back(output["path"].get<std::string>());
    return paths;
}

HarnessSplit ParseHarnessSplit(std::istream& lines) {
    HarnessSplit split;
    for (std::string line; std::getline(lines, line);) {
        // The non-throwing parse turns a malformed line into a discarded value.
        nlohmann::json json = nlohmann::json::parse(line, nullptr, false);
        if (json.is_discarded()) continue;
        if (json.contains("completed")) {
            // A later summary line replaces an earlier one.
            split.Summary = std::move(json);
        } else if (json.contains("path")) {
            split.Outputs.push_back(std::move(json));
        }
    }
    return split;
}

HarnessSplit HarnessSplitIn(const std::filesystem::path& printed) {
    std::ifstream in(printed);
    return ParseHarnessSplit(in);
}

HarnessSplit RunHarnessSplit(const std::string& arguments) {
    std::string output;
    const int status = RunCommand(
        std::string(PELMORA_HARNESS_PATH) + " split " + arguments + " 2>/dev/null", &output);
    std::istringstream lines(output);
    HarnessSplit split = ParseHarnessSplit(lines);
    // The status is read only after all output is consumed. It is -1 if the shell could not start
    // or did not exit normally.
    split.Status = status;
    return split;
}

}  // namespace pelmora::test
