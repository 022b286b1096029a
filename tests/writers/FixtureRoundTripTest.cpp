// Every live item of the sample files, decoded by our reader, written by the writers into a new
// store; pffexport's view of the new store is compared with its view of the source.
#include <gtest/gtest.h>

#include <algorithm>

#include "pststore/ReaderOutputs.h"
#include "support/Fixtures.h"
#include "support/PinnedLocale.h"
#include "writers/StoreRoundTrip.h"
#include "writers/WriterTestSupport.h"

namespace pelmora {
namespace {

using namespace test;
namespace fs = std::filesystem;
using pststore::test::ReaderItem;
using pststore::test::ReadWithPffExport;

// What must survive of an item: its subject, plain body, recipients and attachments. pffexport
// numbers attachment files by position; embedded messages are compared by count, since each
// travels as a held copy attached after the files.
struct Kept {
    std::string Subject;
    std::string Body;
    std::vector<std::string> Recipients;
    std::vector<std::string> Files;  // name without the position, then bytes
    size_t Embedded = 0;

    friend bool operator<(const Kept& a, const Kept& b) {
        return std::tie(a.Subject, a.Body, a.Recipients, a.Files, a.Embedded) <
               std::tie(b.Subject, b.Body, b.Recipients, b.Files, b.Embedded);
    }
    friend bool operator==(const Kept&, const Kept&) = default;
};

Kept KeptOf(const ReaderItem& item) {
    Kept kept{item.Subject, item.Body, item.RecipientNames, {}, 0};
    std::sort(kept.Recipients.begin(), kept.Recipients.end());
    for (const auto& attachment : item.Attachments) {
        if (attachment.Embedded) {
            ++kept.Embedded;
            continue;
        }
        const auto underscore = attachment.Name.find('_');
        kept.Files.push_back(attachment.Name.substr(underscore + 1) + "=" + attachment.Bytes);
    }
    std::sort(kept.Files.begin(), kept.Files.end());
    return kept;
}

std::string Describe(const Kept& kept) {
    return "\"" + kept.Subject + "\" body " + std::to_string(kept.Body.size()) + " recipients " +
           std::to_string(kept.Recipients.size()) + " files " + std::to_string(kept.Files.size()) +
           " embedded " + std::to_string(kept.Embedded);
}

// The samples whose 8-bit texts are in a code page other than Windows-1252, with the locale
// of a session in that code page and pffexport's name of the page.
struct SessionCodePage {
    std::string_view File;
    const char* Locale;
    const char* PffexportPage;
};
constexpr SessionCodePage kSessionCodePages[] = {
    {"nonUnicodeCP932.pst", "ja_JP.UTF-8", "windows-932"},
};

class FixtureRoundTrip : public ::testing::TestWithParam<const char*> {};

TEST_P(FixtureRoundTrip, WhatPffexportShowsOfTheSourceShowsOfTheCopy) {
    const fs::path source = Fixture(GetParam());
    ASSERT_TRUE(fs::exists(source)) << source << " is missing";
    // The reader decodes texts that name no code page in the system code page, the session's.
    const auto* const session =
        std::find_if(std::begin(kSessionCodePages), std::end(kSessionCodePages),
                     [](const SessionCodePage& page) { return page.File == GetParam(); });
    const bool ownPage = session != std::end(kSessionCodePages);
    PinnedLocale locale(ownPage ? session->Locale : "en_US.UTF-8");
    StoreRoundTrip run;
    ASSERT_TRUE(run.Ready());
    size_t writtenMails = 0;
    ASSERT_TRUE(DecodeEachItem(run, source, [&run, &writtenMails](PstItem& item) {
        const std::string folder = FolderOfKind(item.Kind);
        if (folder.empty()) return;  // no writer for this kind
        run.Into(folder);
        WriteItemOfKind(run.Writers, run.Engine, FolderDispatch(), item, 0);
        // The reader of pffexport's export compares mails; the other kinds are checked field
        // by field in the writers' own round trip.
        writtenMails += item.Kind == ItemKind::Mail;
    }));
    std::string log;
    ASSERT_TRUE(run.Close(&log)) << log;
    EXPECT_EQ(run.Engine.Results.LossNotes, std::vector<std::string>{});

    fs::create_directories(run.Scratch / "source");
    fs::create_directories(run.Scratch / "copy");
    const std::string page = ownPage ? session->PffexportPage : "";
    const auto before = ReadWithPffExport(source, run.Scratch / "source", page);
    const auto after = ReadWithPffExport(run.Pst, run.Scratch / "copy", page);
    ASSERT_EQ(before.Status, 0);
    ASSERT_EQ(after.Status, 0);
    std::multiset<Kept> sourceItems, copiedItems;
    for (const auto& [folder, items] : before.Folders) {
        for (const auto& item : items) sourceItems.insert(KeptOf(item));
    }
    for (const auto& [folder, items] : after.Folders) {
        for (const auto& item : items) copiedItems.insert(KeptOf(item));
    }
    // Every copied item is one of the source's, unchanged in what it keeps.
    size_t copied = 0;
    for (const Kept& item : copiedItems) {
        ++copied;
        EXPECT_TRUE(sourceItems.count(item) > 0) << "not in the source: " << Describe(item);
    }
    EXPECT_EQ(copied, writtenMails);
    // A sample in a code page of its own holds only mails, each of which the copy keeps.
    if (ownPage) {
        EXPECT_GT(copied, 0u);
        EXPECT_EQ(copiedItems, sourceItems);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Samples, FixtureRoundTrip,
    ::testing::Values("msgInMsg.pst", "processpst-four_nesting_levels.pst", "contacts.pst",
                      "javalibpst-dist-list.pst", "tika-testPST_variousBodyTypes.pst",
                      "nonUnicodeCP932.pst", "Hello-CJK.pst", "unicodeAttachmentFilename.pst",
                      "attachAndInline.pst", "200-recipients.pst", "pstsdk-sample1.pst",
                      "pstsdk-submessage.pst", "alpha-beta-gamma-delta.pst"),
    [](const auto& info) {
        std::string name = info.param;
        name = name.substr(0, name.find('.'));
        std::replace_if(
            name.begin(), name.end(), [](char c) { return !std::isalnum(uint8_t(c)); }, '_');
        return name;
    });

}  // namespace
}  // namespace pelmora
