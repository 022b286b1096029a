#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "WindowRig.h"
#include "app/Resources.h"

namespace {

QtMessageHandler previousHandler = nullptr;

// The offscreen platform warns about every window it cannot size; nothing to see there.
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QLatin1String("propagateSizeHints"))) return;
    if (previousHandler) previousHandler(type, context, message);
}

// A case's dialog waits end with it. One whose dialog never opened is named: it acted on the
// next dialog of its type in a later case of the same process, with the ended case's variables.
class EndDialogWaits : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo& test) override {
        const QList<QTimer*> waits =
            pelmora::test::DialogWaits().findChildren<QTimer*>(Qt::FindDirectChildrenOnly);
        long long unmet = 0;
        for (QTimer* wait : waits) unmet += wait->isActive() ? 1 : 0;
        if (unmet != 0)
            std::fprintf(stderr, "%s.%s left %lld dialog waits whose dialog never opened\n",
                         test.test_suite_name(), test.name(), unmet);
        // Those that met theirs are only waiting to be deleted.
        qDeleteAll(waits);
    }
};

}  // namespace

int main(int argc, char** argv) {
    previousHandler = qInstallMessageHandler(QuietHandler);
    // The tests drive real widgets without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    pelmora::InitAppResources();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new EndDialogWaits);
    return RUN_ALL_TESTS();
}
