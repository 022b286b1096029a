/*
 * Helpers that prepare a split by size in the window tests: one fills the placeholder form as a
 * user would, the other appends an entry to the frame's job of several files.
 */
#include "SizeSplitSetup.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QSpinBox>

namespace pelmora::test {

QString StoreLibraryFolder() { return QFileInfo(PELMORA_STORE_LIBRARY).absolutePath(); }

PlaceholderForm* PrepareSizeSplit(WindowFixture& fx, const QString& source,
                                  const QString& destination, int megabytes) {
    auto* form = static_cast<PlaceholderForm*>(fx.Window().Form());
    form->AddFile(source);
    form->Option()->setCurrentIndex(1);
    form->Destination()->setText(destination);
    form->SizeMegabytes()->setValue(megabytes);
    return form;
}

void AddSizeJobFile(CMainFrame& frame, const QString& source, const QString& destination) {
    frame.Job.MultiPstMode = true;
    frame.Job.Mode = SplitMode::Size;
    SplitJobEntry entry;
    entry.SourcePath = source.toStdString();
    entry.FileName = QFileInfo(source).completeBaseName().toStdString();
    // The index counts from 1 after the entries already listed: with two in the job list, the new
    // entry gets 3.
    entry.Index = static_cast<int>(frame.Job.JobList.size()) + 1;
    entry.DestinationFolder = destination.toStdString();
    // The piece size is fixed at 1 whatever the caller passes, unlike PrepareSizeSplit, which
    // takes megabytes.
    entry.SplitSizeGb = 1;
    frame.Job.JobList.push_back(entry);
}

}  // namespace pelmora::test
