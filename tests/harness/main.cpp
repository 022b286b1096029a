// pelmora-harness: runs parts of the engine headless and prints what they produce, one JSON
// object per line, so that tests and benchmarks can compare it with independent readers.
#include <cstdio>
#include <functional>
#include <map>
#include <string>

#include "harness/HarnessCommands.h"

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

int Usage() {
    std::fprintf(stderr, "usage: pelmora-harness COMMAND ARGS...\ncommands:");
    for (const auto& [name, command] : Commands()) std::fprintf(stderr, " %s", name.c_str());
    std::fprintf(stderr, "\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    auto found = Commands().find(argv[1]);
    if (found == Commands().end()) return Usage();
    return found->second(Arguments(argv + 2, argv + argc));
}
