#pragma once
// How the window tests set up a split by size: through the form, as a user fills it, or as a
// job of several files, as the batch file or the grid hands it to the frame.
#include <QString>

#include "PlaceholderForm.h"
#include "TestSupport.h"

namespace pelmora::test {

// Where the output store library was built: the window loads it from there.
QString StoreLibraryFolder();

// Lists the source and sets the form to split it by size into destination.
PlaceholderForm* PrepareSizeSplit(WindowFixture& fx, const QString& source,
                                  const QString& destination, int megabytes);

// Adds the source to the frame's job of several files, split by size (pieces of 1 GB) into
// destination, after the files already listed.
void AddSizeJobFile(CMainFrame& frame, const QString& source, const QString& destination);

}  // namespace pelmora::test
