#pragma once
// A split run by pelmora-harness as the program runs it, and what it printed: a line for each
// output it finished and its summary.
#include <cstdint>
#include <filesystem>
#include <istream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace pelmora::test {

// The sum of a summary's counts by kind ("written_counts", "source_counts").
int64_t Total(const nlohmann::json& counts);

struct HarnessSplit {
    int Status = -1;
    std::vector<nlohmann::json> Outputs;  // one per output: "path", "bytes"...
    nlohmann::json Summary;               // null when the run printed none
    std::vector<std::filesystem::path> OutputPaths() const;
    std::string Log() const { return Summary.value("log", std::string()); }
    int64_t Written() const { return Total(Summary.at("written_counts")); }
};

// The lines a split printed; others (and lines that are no JSON) are passed over.
HarnessSplit ParseHarnessSplit(std::istream& lines);
// What a split printed to a file.
HarnessSplit HarnessSplitIn(const std::filesystem::path& printed);
// pelmora-harness split with these arguments (quoted for the shell by the caller); what it
// writes to stderr is dropped.
HarnessSplit RunHarnessSplit(const std::string& arguments);

}  // namespace pelmora::test
