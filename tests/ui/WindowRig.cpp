/*
 * Builds the program's window over the real engine stages with its settings in a temporary folder,
 * records each question its message box is asked, and counts finished runs. A test makes a rig,
 * writes a source PST with the helpers (a JSON description fed to the harness's make-pst), starts
 * a split, calls WaitForRuns, and then reads the output back through pffexport as a sorted list of
 * subjects. The sorting lets tests compare against fixed vectors whatever order the files or
 * folders come in.
 */
#include "WindowRig.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <algorithm>
#include <fstream>
#include <sstream>

#include "app/AppStrings.h"
#include "app/RealStages.h"
#include "platform/RunFolders.h"
#include "support/Fixtures.h"
#include "ui/FormStrings.h"

namespace pelmora::test {

WindowRig::WindowRig(const std::string& userSettings) {
    const SettingsFiles files{dir.filePath("system.ini"), dir.filePath("user.ini")};
    // With no text, no user file is written, so the window starts from its defaults.
    if (!userSettings.empty()) {
        QFile user(files.User);
        EXPECT_TRUE(user.open(QIODevice::WriteOnly));
        user.write(userSettings.data(), static_cast<qint64>(userSettings.size()));
    }
    auto folders = RunFolders::Create(dir.filePath("cache").toStdString());
    window = std::make_unique<MainWindow>(
        MainWindowOptions{files, *folders, &RunEngineStage, PELMORA_STORE_LIBRARY_DIR});
    window->SetAskHandler(
        [this](const QString& caption, const QString& text, MessageBoxKind, bool okOnly) {
            // Each call is recorded before it is answered, so Asked keeps the order of the
            // questions and back() is the last one.
            Asked.push_back((caption + ": " + text).toStdString());
            // An OK-only box gets -1 and every other box gets 1, so each question is taken as
            // answered Yes.
            return okOnly ? -1 : 1;
        });
    // RunsFinished only grows, so WaitForRuns counts runs since the rig was built, not since the
    // last wait: a second split waits for 2.
    QObject::connect(&window->Runs(), &RunController::RunFinished, [this] { ++RunsFinished; });
    form = new CHomeForm(window->Frame());
    window->SetForm(form);
    window->resize(1280, 800);
    window->show();
}

WindowRig::~WindowRig() = default;

QObject& DialogWaits() {
    // Never freed: it outlives the application object, and holds nothing between cases.
    static QObject* const waits = new QObject;
    return *waits;
}

bool WindowRig::WaitForRuns(int count) {
    QElapsedTimer timer;
    timer.start();
    // A bound against a hang, not a measure of speed: in the sanitizer build on a loaded
    // machine, a window's job of four files took 86 s.
    while (RunsFinished < count && timer.elapsed() < 240000) QTest::qWait(10);
    // The loop polls every 10 ms for at most 240000 ms. It gives false instead of failing the
    // test, so the caller's ASSERT decides.
    return RunsFinished >= count;
}

std::filesystem::path MakeThreeFolderPst(const WindowRig& rig, const std::string& name) {
    const std::filesystem::path pst = rig.Dir() / name;
    const std::string description =
        std::string(PELMORA_PSTSTORE_TEST_DIR) + "/test-pst/three-folders.test-pst.json";
    EXPECT_EQ(RunCommand(std::string(PELMORA_HARNESS_PATH) + " make-pst " +
                         ShellQuote(description) + " " + ShellQuote(pst.string())),
              0);
    return pst;
}

std::filesystem::path MakeInboxPst(const WindowRig& rig, const std::string& name,
                                   const std::vector<MailOfDay>& mails) {
    std::ostringstream text;
    text << R"({"displayName": "Mails of some days", "folders": [{"name": "Inbox", )"
         << R"("class": "IPF.Note", "items": [)";
    // The separator is empty before the first item and a comma after it, so items never get a
    // trailing comma; no mails give an empty items array.
    const char* between = "";
    for (const MailOfDay& mail : mails) {
        // FILETIME: 100-ns ticks since 1601.
        const long long ticks = (static_cast<long long>(mail.When) + 11644473600LL) * 10000000LL;
        // Both time properties get the same tick value.
        text << between << R"({"subject": ")" << mail.Subject << R"(", "body": ")" << mail.Subject
             << R"( body", "recipients": [{"name": "Bob", "email": "bob@example.com", )"
             << R"("type": "to"}], "properties": [{"tag": "0x00390040", "type": "time", )"
             << R"("value": )" << ticks << R"(}, {"tag": "0x0E060040", "type": "time", )"
             << R"("value": )" << ticks << "}]}";
        between = ",";
    }
    text << "]}]}";
    const std::filesystem::path description = rig.Dir() / (name + ".test-pst.json");
    std::ofstream(description) << text.str();
    const std::filesystem::path pst = rig.Dir() / name;
    // The check is EXPECT, not ASSERT: a failed make-pst marks the test failed but still returns
    // the path.
    EXPECT_EQ(RunCommand(std::string(PELMORA_HARNESS_PATH) + " make-pst " +
                         ShellQuote(description.string()) + " " + ShellQuote(pst.string())),
              0);
    return pst;
}

std::string SplittingCompleted() {
    return (AppString(sid::SplitCompleteCaption) + ": " + AppString(sid::SplittingCompleted))
        .toStdString();
}

std::vector<std::string> SubjectsOfTheOutput(const WindowRig& rig,
                                             const std::filesystem::path& destination) {
    const auto outputs = PstFilesUnder(destination);
    EXPECT_EQ(outputs.size(), 1u) << destination;
    if (outputs.size() != 1) return {};
    // The counter gives each call its own scratch folder (output-view1, output-view2, ...), so
    // calls in a loop within one case never reuse one.
    static int views = 0;
    const auto view = PffExportView(rig, outputs[0], "output-view" + std::to_string(++views));
    EXPECT_EQ(view.Status, 0) << outputs[0];
    return Subjects(view.Folders);
}

std::string Asked(int captionId, int textId) {
    return (FormText(captionId) + ": " + FormText(textId)).toStdString();
}

std::vector<std::filesystem::path> PstFilesUnder(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    std::error_code error;
    // The error_code overloads turn a missing folder into an empty list instead of an exception,
    // and the walk stops at the first error.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->path().extension() == ".pst") found.push_back(it->path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

pststore::test::ReaderRun PffExportView(const WindowRig& rig, const std::filesystem::path& pst,
                                        const std::string& name) {
    const std::filesystem::path scratch = rig.Dir() / name;
    std::filesystem::create_directories(scratch);
    return pststore::test::ReadWithPffExport(pst, scratch);
}

std::vector<std::string> Subjects(const pststore::test::ReaderFolders& folders,
                                  const std::string& named) {
    std::vector<std::string> subjects;
    for (const auto& [path, items] : folders) {
        const auto slash = path.rfind('/');
        // Only the last path component is compared, so "Inbox" matches a folder of that name at
        // any depth.
        const std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
        if (!named.empty() && last != named) continue;
        for (const auto& item : items) subjects.push_back(item.Subject);
    }
    std::sort(subjects.begin(), subjects.end());
    return subjects;
}

}  // namespace pelmora::test
