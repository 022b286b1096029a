/*
 * Maps an errno value to a string id by a linear search of a small table, falling back to a
 * numbered text. It then fills the number into that text as %1.
 */
#include "state/SystemErrors.h"

#include <cerrno>

#include "state/NamedStrings.h"

namespace pelmora {
namespace {

struct SystemErrorEntry {
    int Error;
    int Id;
};

// Errors that say the same to a user share a text.
constexpr SystemErrorEntry kSystemErrors[] = {
    {ENOENT, sid::SystemErrorNoEntry},
    {EACCES, sid::SystemErrorAccess},
    {EPERM, sid::SystemErrorAccess},
    {ENOSPC, sid::SystemErrorNoSpace},
    {EDQUOT, sid::SystemErrorNoSpace},
    {EROFS, sid::SystemErrorReadOnly},
    {EISDIR, sid::SystemErrorIsFolder},
    {ENOTDIR, sid::SystemErrorNotFolder},
    {EMFILE, sid::SystemErrorTooManyFiles},
    {ENFILE, sid::SystemErrorTooManyFiles},
    {EIO, sid::SystemErrorIo},
    {EEXIST, sid::SystemErrorExists},
    {ENAMETOOLONG, sid::SystemErrorNameTooLong},
    {EFBIG, sid::SystemErrorFileTooLarge},
};

}  // namespace

// Example: ENOSPC and EDQUOT both give SystemErrorNoSpace, while an errno absent from the table
// gives SystemErrorNumbered.
int SystemErrorStringId(int error) {
    for (const SystemErrorEntry& entry : kSystemErrors)
        if (entry.Error == error) return entry.Id;
    return sid::SystemErrorNumbered;
}

std::string SystemErrorText(UiPort& ui, int error) {
    // The number is always passed as %1; a text without that placeholder is left as it is.
    return UiText(ui, SystemErrorStringId(error), {std::to_string(error)});
}

}  // namespace pelmora
