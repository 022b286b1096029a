#pragma once
// The files a run makes outside its own folder (the partial outputs it writes into a
// destination), listed in a record in its folder from just before each is made until it is
// renamed or removed. Once the run is gone (its folder no longer held), its cleanup removes
// what the record lists and nothing else: a file that merely looks like one of them, or that
// no record names, is never taken for a left-over.
#include <string>
#include <vector>

namespace pelmora {

// Adds path (made absolute) to the record. An empty record (a run without a folder) records
// nothing. A record that cannot be written leaves the file unlisted: should the run then be
// killed, the file is left where it is, as what is not listed is never removed.
void RecordMadeFile(const std::string& record, const std::string& path);
// Takes path off the record.
void ForgetMadeFile(const std::string& record, const std::string& path);
// The paths the record lists, in the order they were made; none when there is no record.
std::vector<std::string> RecordedMadeFiles(const std::string& record);

}  // namespace pelmora
