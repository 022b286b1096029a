#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/state/HeadlessUiPort.h"
#include "app/state/JobEntries.h"
#include "app/state/MainFrame.h"
#include "support/Fixtures.h"
#include "support/PinnedZone.h"
#include "ui/JobFolder.h"

namespace pelmora {
namespace {

using test::PinnedZone;

std::time_t UtcNoon(int year, int month, int day) {
    std::tm utc{};
    utc.tm_year = year - 1900;
    utc.tm_mon = month - 1;
    utc.tm_mday = day;
    utc.tm_hour = 12;
    return timegm(&utc);
}

TEST(JobFolder, MonthsBackDate) {
    PinnedZone zone("Europe/Berlin");
    const struct {
        std::time_t Now;
        int Months;
        int Year, Month, Day;
    } table[] = {
        {UtcNoon(2026, 5, 15), 5, 2025, 12, 15},  {UtcNoon(2026, 5, 15), 12, 2025, 5, 15},
        {UtcNoon(2026, 5, 15), 17, 2024, 12, 15}, {UtcNoon(2026, 3, 31), 1, 2026, 3, 3},
        {UtcNoon(2024, 3, 31), 1, 2024, 3, 2},    {UtcNoon(2026, 1, 31), 1, 2025, 12, 31},
        {UtcNoon(2026, 5, 15), 204, 2009, 5, 15},
    };
    for (const auto& row : table) {
        EXPECT_EQ(MonthsBackDate(row.Months, row.Now), LocalMidnight(row.Year, row.Month, row.Day))
            << row.Months << " months";
    }
    // 01:30 in Berlin on 1 June is still 31 May in UTC; 31 April rolls into 1 May.
    const std::time_t justAfterMidnight = UtcNoon(2026, 6, 1) - 12 * 3600 - 1800;
    EXPECT_EQ(MonthsBackDate(1, justAfterMidnight), LocalMidnight(2026, 5, 1));
}

TEST(JobFolder, SanitizedNames) {
    const struct {
        std::string In;
        std::optional<std::string> Out;
    } table[] = {
        {"Pelmora_13-12-2026 17-30-00", "Pelmora_13-12-2026 17-30-00"},
        {"a:b", "a_b"},
        {"a..b", "a_.b"},
        {"...", "__."},
        {"..", "_."},
        {".", "_"},
        {"../../etc", "_.__._etc"},
        {"x/y\\z", "x_y_z"},
        {"tab\there", "tab_here"},
        {"", std::nullopt},
        {std::string(248, 'a'), std::string(248, 'a')},
        {std::string(249, 'a'), std::string(248, 'a')},
        // A two-byte character across the cut is left out whole.
        {std::string(247, 'a') + "\xC3\xA9", std::string(247, 'a')},
    };
    for (const auto& row : table) EXPECT_EQ(SanitizeFolderName(row.In), row.Out) << row.In;
}

TEST(JobFolder, OutputPathAndJobFolder) {
    EXPECT_EQ(OutputPathFor("/out", "/in/Mail.pst"), "/out/Mail Split.pst");
    EXPECT_EQ(OutputPathFor("/out/", "/in/Mail.PST"), "/out/Mail Split.pst");
    EXPECT_EQ(OutputPathFor("/", "/in/archive"), "/archive Split.pst");

    const auto dir = test::MakeScratchDir("jobfolder");
    HeadlessUiPort ui;
    CMainFrame frame(ui);
    frame.JobName = "Job";
    for (const char* expected : {"Job", "Job0", "Job1"}) {
        frame.OutputPstPath = OutputPathFor(dir.string(), "/in/Mail.pst");
        ASSERT_TRUE(CreateJobOutputFolder(frame));
        EXPECT_EQ(frame.OutputPstPath, (dir / expected / "Mail Split.pst").string());
        EXPECT_EQ(frame.OutputPstPathBase, frame.OutputPstPath);
        EXPECT_TRUE(std::filesystem::is_directory(dir / expected));
    }
    // A destination that cannot hold a folder fails at once instead of trying on.
    frame.OutputPstPath = (dir / "missing" / "Mail Split.pst").string();
    EXPECT_FALSE(CreateJobOutputFolder(frame));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace pelmora
