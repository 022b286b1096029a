#pragma once
// The commands of pelmora-harness, a tool for the tests and benchmarks. Each takes the
// arguments after its name and returns the process exit status.
#include <string>
#include <vector>

namespace pelmora::harness {

using Arguments = std::vector<std::string>;

int BlocksCommand(const Arguments& arguments);
int ItemsCommand(const Arguments& arguments);
int FoldersCommand(const Arguments& arguments);

}  // namespace pelmora::harness
