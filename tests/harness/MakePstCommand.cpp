// make-pst DESCRIPTION.test-pst.json OUT.pst: writes a PST file described by a JSON file (see
// tests/pststore/TestPstDescription.h), then checks it strictly.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "harness/HarnessCommands.h"
#include "pststore/PstChecker.h"
#include "pststore/TestPstDescription.h"

namespace pelmora::harness {

// The command needs exactly two arguments: the description path and the output path.
int MakePstCommand(const Arguments& args) {
    if (args.size() != 2) {
        return UsageError("make-pst");
    }
    std::ifstream in(args[0]);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", args[0].c_str());
        return 1;
    }
    // With no callback and exceptions turned off, malformed JSON yields a discarded value instead
    // of throwing.
    nlohmann::json description = nlohmann::json::parse(in, nullptr, false);
    if (description.is_discarded()) {
        std::fprintf(stderr, "%s is not valid JSON\n", args[0].c_str());
        return 1;
    }
    if (auto status = pststore::test_pst::WritePstFromDescription(description, args[1]); !status) {
        std::fprintf(stderr, "make-pst: %s\n", status.Message().c_str());
        std::error_code ignored;
        // Removal errors are ignored, so the exit status stays 1 for the failed write.
        std::filesystem::remove(args[1], ignored);  // never leave a partial file behind
        return 1;
    }
    // The one-argument call checks with the checker's default strictness.
    const auto report = pststore::check::CheckPstFile(args[1]);
    // Unlike a failed write, a file that fails the check is left on disk.
    if (!report.Ok()) {
        std::fprintf(stderr, "make-pst: the written file fails the check: %s\n",
                     report.Summary().c_str());
        return 1;
    }
    return 0;
}

// Any number of files may be given, with --other-writer placed anywhere among them.
int CheckPstCommand(const Arguments& args) {
    if (args.empty()) {
        return UsageError("check-pst");
    }
    auto strictness = pststore::check::Strictness::OwnFiles;
    int failures = 0;
    for (const auto& arg : args) {
        // --other-writer applies only to the files listed after it; files before it are checked
        // with OwnFiles strictness.
        if (arg == "--other-writer") {
            strictness = pststore::check::Strictness::OtherWriters;
            continue;
        }
        auto report = pststore::check::CheckPstFile(arg, strictness);
        // A problem may quote the file's path.
        for (std::string& problem : report.Problems) problem = PrintableText(problem);
        // Each file gets one JSON line, printed whether it passed or failed.
        nlohmann::json line = {{"file", PrintableText(arg)},  {"ok", report.Ok()},
                               {"version", report.Version},   {"nodes", report.Nodes},
                               {"blocks", report.Blocks},     {"folders", report.Folders},
                               {"messages", report.Messages}, {"problems", report.Problems}};
        std::printf("%s\n", line.dump().c_str());
        if (!report.Ok()) ++failures;
    }
    // The status is 1 if any file failed; the number of failures is not carried in it.
    return failures ? 1 : 0;
}

}  // namespace pelmora::harness
