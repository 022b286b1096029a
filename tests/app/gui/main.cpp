// Runs every window test class; offscreen unless another platform is asked for.
#include <QApplication>
#include <QTest>

#include "app/Resources.h"

namespace pelmora::test {
// Each Run…Test function runs one group of window tests with the program's arguments; its result
// is added into failed below.
int RunFramePartsTest(int argc, char** argv);
int RunRunLifecycleTest(int argc, char** argv);
int RunEngineRunTest(int argc, char** argv);
int RunDamagedRunTest(int argc, char** argv);
int RunShellCommandsTest(int argc, char** argv);
int RunStringTableTest(int argc, char** argv);
int RunUpdateCommandsTest(int argc, char** argv);
int RunRibbonCustomizationTest(int argc, char** argv);
}  // namespace pelmora::test

int main(int argc, char** argv) {
    // Set only when the variable is empty, so a platform named in the environment still wins; it
    // has to be set before QApplication is built, since Qt picks the platform plugin then.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Runs once, after the application object exists and before any test group starts.
    pelmora::InitAppResources();
    using namespace pelmora::test;
    int failed = 0;
    // Every group runs in turn even after an earlier one reports failures; failed only sums their
    // results.
    failed += RunFramePartsTest(argc, argv);
    failed += RunRunLifecycleTest(argc, argv);
    failed += RunEngineRunTest(argc, argv);
    failed += RunDamagedRunTest(argc, argv);
    failed += RunShellCommandsTest(argc, argv);
    failed += RunStringTableTest(argc, argv);
    failed += RunUpdateCommandsTest(argc, argv);
    failed += RunRibbonCustomizationTest(argc, argv);
    // Any nonzero total becomes exit status 1, so the status tells pass or fail and not how many
    // failed.
    return failed == 0 ? 0 : 1;
}
