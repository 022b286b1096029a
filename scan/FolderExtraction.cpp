// The names the extraction gives folders in the scratch index.
#include "scan/FolderExtraction.h"

#include <cstdio>

namespace pelmora {

std::string PlaceholderFolderName(uint64_t id) {
    char text[40];
    std::snprintf(text, sizeof text, "Lost&Found:%llx", static_cast<unsigned long long>(id));
    return text;
}

std::string PrepareFolderName(const std::string& displayName) {
    std::string name;
    name.reserve(displayName.size());
    for (char c : displayName) {
        if (c != '/' && c != '\\') name += c;
    }
    return name;
}

}  // namespace pelmora
