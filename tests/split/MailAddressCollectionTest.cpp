// Splitting address texts into the frame's set of mail IDs, the texts a mail contributes, and
// the tree's icons and labels.
#include <gtest/gtest.h>

#include "pst/PstItem.h"
#include "scan/FolderTree.h"
#include "split/PstSplitEngine.h"
#include "state/HeadlessUiPort.h"
#include "state/MainFrame.h"

namespace pelmora {
namespace {

using Ids = std::vector<std::string>;

Ids Collected(const CMainFrame& frame) {
    Ids ids;
    // Yields ids in the order the map iterates them, so each expected list below is given sorted;
    // every key must map to itself.
    for (const auto& [key, value] : frame.Scan.ScannedMailIds) {
        EXPECT_EQ(key, value);
        ids.push_back(key);
    }
    return ids;
}

TEST(CollectMailIds, SplitsLowerCasesTrimsAndSkipsKnownOrEmptyEntries) {
    struct Case {
        const char* Name;
        Ids Known;
        const char* Text;
        Ids Expected;
    };
    // An id already known is kept once, not added again, and the entries after it are still
    // collected; empty pieces from leading, trailing or doubled separators and whitespace-only
    // entries are dropped, and tabs are trimmed like spaces.
    const Case cases[] = {
        {"two names", {}, "Alice Smith; BOB@Example.COM", {"alice smith", "bob@example.com"}},
        {"known first entry", {"alice"}, "alice;bob", {"alice", "bob"}},
        {"separators in a row", {}, "a;;b;", {"a", "b"}},
        {"leading separator", {}, ";a", {"a"}},
        {"blank entry", {}, "a; \t ;b", {"a", "b"}},
        {"empty text", {}, "", {}},
        {"no separator", {}, "  Solo  ", {"solo"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        HeadlessUiPort ui;
        CMainFrame frame(ui);
        for (const auto& known : c.Known) frame.Scan.ScannedMailIds.emplace(known, known);
        frame.CollectMailIds(c.Text);
        EXPECT_EQ(Collected(frame), c.Expected);
    }
}

TEST(CollectMailIds, StopEndsTheCollection) {
    HeadlessUiPort ui;
    CMainFrame frame(ui);
    // A stop requested before the call collects nothing, not even the first entry.
    frame.Run.StopRequested = true;
    frame.CollectMailIds("a;b");
    EXPECT_TRUE(frame.Scan.ScannedMailIds.empty());
}

TEST(CollectMailAddresses, RecipientRowsReplaceTheDisplayTextsTheyCover) {
    PstItem item;
    item.Kind = ItemKind::Mail;
    item.Message.emplace();
    item.Message->DisplayTo = "To Text";
    item.Message->DisplayCc = "Cc Text";
    // At three bytes this name is skipped; "Sent For" below, longer, is collected.
    item.Message->SentRepresentingName = "Rep";  // three bytes: not collected
    ItemRecipient named;
    named.DisplayName = "Row Name";
    named.EmailAddress = "row@x";
    ItemRecipient addressOnly;
    addressOnly.DisplayName = "";
    addressOnly.EmailAddress = "only@x";
    // The named row gives its display name and not its address, the address-only row gives its
    // address, and the empty row gives nothing.
    item.Recipients = {named, addressOnly, ItemRecipient{}};

    HeadlessUiPort ui;
    CMainFrame frame(ui);
    PstSplitEngine engine;
    engine.MainFrame = &frame;
    // With this set, "To Text" is not collected; DisplayCc is not covered by the rows and is still
    // collected.
    engine.Item.HasToRecipient = true;  // the rows hold every To recipient
    engine.CollectMailAddresses(item);
    EXPECT_EQ(Collected(frame), (Ids{"cc text", "only@x", "row name"}));

    // Without rows the display texts count, and the received-representing name stands in for
    // a missing To text; a representing name longer than three bytes is collected.
    item.Recipients.clear();
    item.Message->DisplayTo.reset();
    item.Message->ReceivedRepresentingName = "Received For";
    item.Message->SentRepresentingName = "Sent For";
    // Cleared so the second result holds only what this call adds.
    frame.Scan.ScannedMailIds.clear();
    engine.CollectMailAddresses(item);
    EXPECT_EQ(Collected(frame), (Ids{"cc text", "received for", "sent for"}));
}

TEST(FolderTreeLook, IconsByTypeThenNameAndLabelsWithCounts) {
    struct Case {
        const char* Name;
        ItemKind Type;
        int Image;
    };
    // The folder type picks the image first, so an "Inbox" of contacts gets ContactsImage; for
    // mail and the other types without their own image, the name decides, in any letter case, and
    // an unknown name such as "Junk" gets OtherFolderImage.
    const Case cases[] = {
        {"Inbox", ItemKind::Contact, ContactsImage},
        {"inbox", ItemKind::Mail, InboxImage},
        {"OUTBOX", ItemKind::None, OutboxImage},
        {"Sent Items", ItemKind::DistList, SentItemsImage},
        {"Deleted Items", ItemKind::Other, DeletedItemsImage},
        {"Drafts", ItemKind::Mail, DraftsImage},
        {"Junk", ItemKind::Mail, OtherFolderImage},
        {"Calendar", ItemKind::Appointment, AppointmentsImage},
        {"Journal", ItemKind::Journal, JournalImage},
        {"Notes", ItemKind::StickyNote, StickyNotesImage},
        {"Tasks", ItemKind::Task, TasksImage},
    };
    for (const auto& c : cases) EXPECT_EQ(FolderTreeImageOf(c.Name, c.Type), c.Image) << c.Name;
    EXPECT_EQ(FolderTreeLabel("Inbox", 12), "Inbox (12)");
    // A count of zero gives the bare name, with no brackets.
    EXPECT_EQ(FolderTreeLabel("Inbox", 0), "Inbox");
}

}  // namespace
}  // namespace pelmora
