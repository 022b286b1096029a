#pragma once
// The private folder that receives downloaded installers: "<user cache>/pelmora/updates",
// owner-only, opened without following a symbolic link.
#include <QString>

#include "platform/UniqueFd.h"

namespace pelmora::update {

struct DownloadFolder {
    UniqueFd fd;    // the folder, for the *at() calls that create, rename and delete in it
    QString path;   // for showing and opening the files in it
    QString error;  // why it could not be made (fd closed then)
};

DownloadFolder OpenDownloadFolder();

}  // namespace pelmora::update
