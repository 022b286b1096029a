// The usage line of every harness command, in one table: a command prints its own when its
// arguments are wrong, and the harness prints it for --help before the command sees anything,
// so that no command takes "--help" for a file name (make-big would have written a file so
// named).
#include <algorithm>
#include <cstdio>
#include <map>
#include <string_view>

#include "harness/HarnessCommands.h"

namespace pelmora::harness {
namespace {

const std::map<std::string_view, std::string_view>& UsageTexts() {
    static const std::map<std::string_view, std::string_view> texts = {
        {"detect", "detect FILE"},
        {"scan", "scan FILE --index DB [--chunk BYTES] [--threads N]"},
        {"blocks", "blocks FILE"},
        {"make-pst", "make-pst DESCRIPTION.test-pst.json OUT.pst"},
        {"check-pst", "check-pst [--other-writer] FILE.pst..."},
        {"make-big", "make-big OUT.pst --mb N [--messages M] [--sparse]"},
        {"items", "items FILE"},
        {"folders", "folders FILE [--index DB]"},
        {"split",
         "split FILE... --dest DIR --by size|date|mail-id|folders\n"
         "  [--size-bytes N] [--months N | --between YYYY-MM-DD YYYY-MM-DD]\n"
         "  [--mail-ids \"a@x;b@y\" (default: every address found)] [--folders "
         "\"Root/.../Inbox;...\"] [--job-name NAME]\n"
         "  [--stop-after-items N] [--pause-in-scan] [--pause-in-output N]\n"
         "  [--refuse-create N] [--throw-in-writer N]\n"
         "  [--code-page N (default: the locale's)] [--library PATH]"},
        {"batch", "batch FILE"},
        {"update-check", "update-check --list-url URL --installed A.B.C.D"},
        {"update-download", "update-download --url URL --sha256 HEX --size N [--time-limit-ms N]"},
    };
    return texts;
}

void Print(std::FILE* to, std::string_view program, std::string_view command) {
    const auto found = UsageTexts().find(command);
    const std::string_view text = found == UsageTexts().end() ? command : found->second;
    std::fprintf(to, "usage: %.*s %.*s\n", static_cast<int>(program.size()), program.data(),
                 static_cast<int>(text.size()), text.data());
}

}  // namespace

int UsageError(std::string_view command) {
    const bool update = command.starts_with("update-");
    Print(stderr, update ? "pelmora-update-harness" : "pelmora-harness", command);
    return 2;
}

bool PrintedHelp(std::string_view program, std::string_view command, const Arguments& arguments) {
    const bool asked = std::any_of(arguments.begin(), arguments.end(),
                                   [](const std::string& a) { return a == "--help" || a == "-h"; });
    if (asked) Print(stdout, program, command);
    return asked;
}

}  // namespace pelmora::harness
