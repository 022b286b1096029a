// pelmora-harness: runs parts of the engine headless and prints what they produce, one JSON
// object per line, so that tests and benchmarks can compare it with independent readers.
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "harness/HarnessCommands.h"
#include "platform/SharedHeap.h"

namespace {

using pelmora::harness::Arguments;
using Command = std::function<int(const Arguments&)>;

const std::map<std::string, Command>& Commands() {
    static const std::map<std::string, Command> commands = {
        {"detect", pelmora::harness::DetectCommand},
        {"scan", pelmora::harness::ScanCommand},
        {"blocks", pelmora::harness::BlocksCommand},
        {"make-pst", pelmora::harness::MakePstCommand},
        {"check-pst", pelmora::harness::CheckPstCommand},
        {"make-big", pelmora::harness::MakeBigCommand},
        {"items", pelmora::harness::ItemsCommand},
        {"folders", pelmora::harness::FoldersCommand},
        {"split", pelmora::harness::SplitCommand},
        {"batch", pelmora::harness::BatchCommand},
    };
    return commands;
}

// To standard output when asked for, as help; to standard error after a wrong call.
int Usage(std::FILE* to = stderr) {
    std::fprintf(to,
                 "usage: pelmora-harness COMMAND ARGS... (COMMAND --help: its usage)\ncommands:");
    for (const auto& [name, command] : Commands()) std::fprintf(to, " %s", name.c_str());
    std::fprintf(to, "\n");
    return to == stderr ? 2 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    // As the program does, so that what the harness measures is what the program needs.
    pelmora::ShareHeaps();
    if (argc < 2) return Usage();
    if (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")
        return Usage(stdout);
    auto found = Commands().find(argv[1]);
    if (found == Commands().end()) return Usage();
    const Arguments arguments(argv + 2, argv + argc);
    if (pelmora::harness::PrintedHelp("pelmora-harness", found->first, arguments)) return 0;
    return found->second(arguments);
}
