// pelmora-update-harness: runs the program's update check and installer download headless and
// prints one JSON object, for the update tests. It is apart from pelmora-harness, whose engine
// commands then start without loading Qt.
#include <algorithm>
#include <cstdio>
#include <string>

#include "harness/HarnessCommands.h"

int main(int argc, char** argv) {
    const std::string command = argc >= 2 ? argv[1] : "";
    const pelmora::harness::Arguments arguments(argv + std::min(argc, 2), argv + argc);
    const bool known = command == "update-check" || command == "update-download";
    if (known && pelmora::harness::PrintedHelp("pelmora-update-harness", command, arguments))
        return 0;
    if (command == "update-check") return pelmora::harness::UpdateCheckCommand(arguments);
    if (command == "update-download") return pelmora::harness::UpdateDownloadCommand(arguments);
    std::fprintf(stderr, "usage: pelmora-update-harness update-check|update-download ARGS...\n");
    return 2;
}
