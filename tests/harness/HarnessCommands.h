#pragma once
// The commands of pelmora-harness, a tool for the tests and benchmarks. Each takes the
// arguments after its name and returns the process exit status.
#include <string>
#include <string_view>
#include <vector>

namespace pelmora::harness {

using Arguments = std::vector<std::string>;

// The text as it stands when it is UTF-8; otherwise with its bytes past ASCII written \xNN
// and its backslashes \\ (a JSON string holds only UTF-8, a Linux path any bytes).
std::string PrintableText(const std::string& text);

// Prints COMMAND's usage line to standard error and returns the exit status of a wrong call.
int UsageError(std::string_view command);
// Whether ARGUMENTS ask for help (--help or -h anywhere); if so prints COMMAND's usage line,
// as PROGRAM's, to standard output.
bool PrintedHelp(std::string_view program, std::string_view command, const Arguments& arguments);

int DetectCommand(const Arguments& args);
int ScanCommand(const Arguments& args);
int BlocksCommand(const Arguments& arguments);
int MakePstCommand(const Arguments& args);
int CheckPstCommand(const Arguments& args);
int MakeBigCommand(const Arguments& args);
int ItemsCommand(const Arguments& arguments);
int FoldersCommand(const Arguments& arguments);
int SplitCommand(const Arguments& args);
int BatchCommand(const Arguments& args);
// The update harness's, built where the Qt program is (PELMORA_GUI).
int UpdateCheckCommand(const Arguments& arguments);
int UpdateDownloadCommand(const Arguments& arguments);

}  // namespace pelmora::harness
