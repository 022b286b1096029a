// "Today" is the user's own day, read from the program's clock when a split starts or a date
// field is used: a By Date split in the window, opened the day before and left open past
// midnight, writes today's mails east of UTC before 09:00 and west of UTC late in the evening,
// as pffexport reads the output.
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "WindowRig.h"
#include "support/PinnedClock.h"
#include "support/PinnedZone.h"

namespace pelmora::test {
namespace {

namespace fs = std::filesystem;

TEST(HomeFormInWindow, ByDateSplitsTheMailsOfTheUsersOwnToday) {
    const std::vector<std::string> lastMonth = {"First day of the range", "Today a minute ago",
                                                "Today early", "Yesterday evening"};
    const std::vector<std::string> today = {"Today a minute ago", "Today early"};
    const struct {
        const char* Zone;
        int Hour;  // on 10 March 2026, at half past
        bool Between;
        std::vector<std::string> Written;
    } cases[] = {
        {"Asia/Tokyo", 8, false, lastMonth},
        {"Asia/Tokyo", 8, true, today},
        {"America/Los_Angeles", 23, false, lastMonth},
        {"America/Los_Angeles", 23, true, today},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Zone) + (c.Between ? " between" : " in last 1 month"));
        PinnedZone zone(c.Zone);
        const std::time_t now = test::MomentInZone(2026, 3, 10, c.Hour, 30);
        PinnedClock clock(now - 24 * 3600);
        WindowRig rig;
        CHomeForm& form = *rig.form;
        const fs::path source =
            MakeInboxPst(rig, "days.pst",
                         {{"Before the range", test::MomentInZone(2026, 2, 9, 22, 0)},
                          {"First day of the range", test::MomentInZone(2026, 2, 10, 9, 0)},
                          {"Yesterday evening", test::MomentInZone(2026, 3, 9, 20, 0)},
                          {"Today early", test::MomentInZone(2026, 3, 10, 7, 0)},
                          {"Today a minute ago", now - 60}});
        form.OnDropFiles({QString::fromStdString(source.string())});
        ASSERT_EQ(form.FileRowCount(), 1);
        const fs::path destination = rig.Dir() / "out";
        fs::create_directory(destination);
        form.DestinationEdit()->setText(QString::fromStdString(destination.string()));

        // "In last" chosen the evening before, split after midnight; "Between" chosen after it.
        QTest::mouseClick(form.OptionRadio(SplitChoice::ByDate), Qt::LeftButton);
        ASSERT_TRUE(form.InLastRadio()->isChecked());
        clock.Set(now);
        if (c.Between) {
            QTest::mouseClick(form.BetweenRadio(), Qt::LeftButton);
            ASSERT_TRUE(form.BetweenRadio()->isChecked());
            for (QDateEdit* picker : {form.StartDatePicker(), form.EndDatePicker()}) {
                EXPECT_EQ(picker->date(), QDate(2026, 3, 10));
                EXPECT_EQ(picker->maximumDate(), QDate(2026, 3, 10));
            }
        }
        QTest::mouseClick(form.SplitButton(), Qt::LeftButton);
        ASSERT_TRUE(rig.WaitForRuns(1));
        EXPECT_EQ(form.EndDatePicker()->date(), QDate(2026, 3, 10));
        EXPECT_EQ(rig.Asked.back(), SplittingCompleted());
        EXPECT_EQ(SubjectsOfTheOutput(rig, destination), c.Written);
    }
}

// A date field used after midnight in a window opened the day before offers the new day, and
// keeps the date the user chose.
TEST(HomeFormInWindow, ADateFieldUsedAfterMidnightOffersTheNewDay) {
    PinnedZone zone("Asia/Tokyo");
    const std::time_t now = test::MomentInZone(2026, 3, 10, 0, 30);
    PinnedClock clock(now - 3600);
    WindowRig rig;
    CHomeForm& form = *rig.form;
    const fs::path source = MakeInboxPst(rig, "days.pst", {{"Today", now}});
    form.OnDropFiles({QString::fromStdString(source.string())});
    QTest::mouseClick(form.OptionRadio(SplitChoice::ByDate), Qt::LeftButton);
    QTest::mouseClick(form.BetweenRadio(), Qt::LeftButton);
    QDateEdit* end = form.EndDatePicker();
    ASSERT_EQ(end->maximumDate(), QDate(2026, 3, 9));
    ASSERT_EQ(end->date(), QDate(2026, 3, 9)) << end->date().toString().toStdString();
    rig.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(rig.window.get()));
    clock.Set(now);
    // A click into the field's text, where a user clicks to type.
    QLineEdit* text = end->findChild<QLineEdit*>();
    ASSERT_NE(text, nullptr);
    QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(4, text->height() / 2));
    EXPECT_TRUE(end->hasFocus());
    EXPECT_EQ(end->maximumDate(), QDate(2026, 3, 10));
    EXPECT_EQ(end->date(), QDate(2026, 3, 9)) << end->date().toString().toStdString();
}

}  // namespace
}  // namespace pelmora::test
