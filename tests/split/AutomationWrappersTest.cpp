/*
 * These tests check the automation wrappers against a recorder that logs each call as one line:
 * the family, the kind (get, put or method), the dispatch id in hex and the typed arguments. The
 * first test makes one call per case through a DispatchDriver built on a fresh recorder object and
 * expects exactly that line. The others check four things. An empty wrapper answers success with
 * empty values. Refused calls fail one by one and return no object. Arguments that do not fit a
 * row are stopped before reaching the recorder. Objects returned by calls record under the family
 * the call gave them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "pststore/RecordingDispatch.h"
#include "split/AutomationWrappers.h"

namespace pelmora {
namespace {

using test::DispatchRecorder;

// Family names the recorder object the driver wraps, Call makes one call through the driver, and
// Line is the single line the recorder must then hold.
struct WrapperCase {
    const char* Family;
    std::function<void(const DispatchDriver&)> Call;
    const char* Line;
};

TEST(AutomationWrappers, EachWrapperMakesItsRowsCall) {
    const std::vector<WrapperCase> cases = {
        {"Session", [](auto& d) { RdoSessionDispatch(d).GetOutlookVersion(); },
         "Session get 0x6002001D ()"},
        {"Session", [](auto& d) { RdoSessionDispatch(d).Logoff(); }, "Session method 0x12 ()"},
        {"Session", [](auto& d) { RdoSessionDispatch(d).OpenItemById("0A", "0B", 16); },
         "Session method 0x9 (text:\"0A\", text:\"0B\", i4:16)"},
        {"Session",
         [](auto& d) {
             // Calling the row directly on the driver records each MissingArgument slot as
             // missing, in its position.
             d.Call(calls::SessionLogon, {"/o/a.pst", MissingArgument{}, "Pelmora",
                                          MissingArgument{}, MissingArgument{}});
         },
         "Session method 0x6002001F (text:\"/o/a.pst\", missing, text:\"Pelmora\", missing, "
         "missing)"},
        {"Folder", [](auto& d) { FolderDispatch(d).GetItems(); }, "Folder get 0x11 ()"},
        {"ItemCollection", [](auto& d) { ItemCollectionDispatch(d).Add("IPM.Note"); },
         "ItemCollection method 0x4 (text:\"IPM.Note\")"},
        {"MailItem", [](auto& d) { MapiItemDispatch(d).Call(calls::ItemSubjectPut, {"Hi"}); },
         "MailItem put 0x0 (text:\"Hi\")"},
        {"MailItem",
         [](auto& d) {
             // Integers are recorded in decimal, so 0x8514 appears as i4:34068.
             MapiItemDispatch(d).GetNamedPropertyId("{00062008-0000-0000-C000-000000000046}",
                                                    int32_t{0x8514});
         },
         "MailItem method 0x2 (text:\"{00062008-0000-0000-C000-000000000046}\", i4:34068)"},
        {"MailItem", [](auto& d) { MapiItemDispatch(d).SetPropertyByTag(0x0E070003, int32_t{1}); },
         "MailItem put 0x3 (i4:235339779, i4:1)"},
        {"MailItem", [](auto& d) { MapiItemDispatch(d).Delete(); }, "MailItem method 0x37 (i4:0)"},
        {"MailItem",
         [](auto& d) {
             // Import goes out as a method carrying the path and the integer unchanged.
             MapiItemDispatch(d).Call(calls::ItemImportFile, {"/t/temprtf.rtf", int32_t{1}});
         },
         "MailItem method 0x47 (text:\"/t/temprtf.rtf\", i4:1)"},
        {"MailItem", [](auto& d) { MapiItemDispatch(d).SetPostAttachmentFlag(false); },
         "MailItem put 0x4E (bool:false)"},
        {"MailItem", [](auto& d) { MapiItemDispatch(d).GetEntryId(); }, "MailItem get 0xC9 ()"},
        {"ContactItem",
         [](auto& d) { ContactItemDispatch(d).Call(calls::ItemReminderSet, {true}); },
         "ContactItem put 0x2D (bool:true)"},
        {"ContactItem", [](auto& d) { ContactItemDispatch(d).SetPictureFromFile("/t/p.jpg"); },
         "ContactItem method 0x600400E0 (text:\"/t/p.jpg\")"},
        {"ContactItem",
         [](auto& d) { d.Call(calls::ContactDateField(0x60040008), {DispatchDate{25569.5}}); },
         "ContactItem put 0x60040008 (date:25569.500000)"},
        {"NoteItem", [](auto& d) { d.Call(calls::NoteColor, {int32_t{3}}); },
         "NoteItem put 0x60040008 (i4:3)"},
        {"TaskItem", [](auto& d) { TaskItemDispatch(d).AfterRecipientsSet(); },
         "TaskItem method 0x6004002C ()"},
        {"DistListItem",
         [](auto& d) { DistListItemDispatch(d).AddMember("Ann", "ann@x.org", "SMTP"); },
         "DistListItem method 0x6004000B (text:\"Ann\", text:\"ann@x.org\", text:\"SMTP\")"},
        {"AttachmentCollection",
         [](auto& d) { AttachmentCollectionDispatch(d).Add("/t/0a.txt", 1, 2, "a.txt"); },
         "AttachmentCollection method 0x65 (text:\"/t/0a.txt\", i4:1, i4:2, text:\"a.txt\")"},
        {"Attachment", [](auto& d) { AttachmentDispatch(d).SetHidden(true); },
         "Attachment put 0x11 (bool:true)"},
        {"RecipientCollection",
         [](auto& d) { RecipientCollectionDispatch(d).Add("Bo", "bo@x.org", "SMTP", 2); },
         "RecipientCollection method 0x3 (text:\"Bo\", text:\"bo@x.org\", text:\"SMTP\", i4:2)"},
        {"RecipientCollection",
         [](auto& d) { RecipientCollectionDispatch(d).AddByName("Ann; Bo"); },
         "RecipientCollection method 0x65 (text:\"Ann; Bo\")"},
    };
    // A fresh recorder per case keeps the line count to the one call under test.
    for (const WrapperCase& c : cases) {
        auto recorder = std::make_shared<DispatchRecorder>();
        DispatchDriver driver(recorder->MakeObject(c.Family));
        c.Call(driver);
        // Stops this case before the first line is read if the wrapper made no call or made
        // several.
        ASSERT_EQ(recorder->Lines().size(), 1u) << c.Line;
        EXPECT_EQ(recorder->Lines()[0], c.Line);
    }
}

TEST(AutomationWrappers, AnEmptyDriverSendsNothingAndAnswersEmpty) {
    // A default-constructed wrapper has no object to send to.
    MapiItemDispatch empty;
    // Calls on it still report success, getters return Ok with empty values, and a named property
    // id comes back as 0.
    EXPECT_TRUE(empty.Call(calls::ItemSubjectPut, {"ignored"}));
    auto subject = empty.GetSubject();
    EXPECT_TRUE(subject.Ok);
    EXPECT_EQ(subject.Value, "");
    auto attachments = empty.GetAttachments();
    EXPECT_TRUE(attachments.Ok);
    EXPECT_TRUE(attachments.Value.IsEmpty());
    EXPECT_EQ(empty.GetNamedPropertyId("{00062008-0000-0000-C000-000000000046}", int32_t{1}).Value,
              0);
}

TEST(AutomationWrappers, ARefusedCallFailsAloneAndGivesNoObject) {
    auto recorder = std::make_shared<DispatchRecorder>();
    // Refusals count calls from 0: call 1 (the body put) and call 3 (the attachments get) fail,
    // while the subject put and the save still go through.
    recorder->RefuseCall(1);
    recorder->RefuseCall(3);
    MapiItemDispatch item(recorder->MakeObject("MailItem"));
    EXPECT_TRUE(item.Call(calls::ItemSubjectPut, {"one"}));
    EXPECT_FALSE(item.Call(calls::ItemBodyPut, {"two"}));
    EXPECT_TRUE(item.Save());
    auto refused = item.GetAttachments();
    // A refused get answers not Ok with an empty object, and the recorder logs it with a "refused"
    // prefix.
    EXPECT_FALSE(refused.Ok);
    EXPECT_TRUE(refused.Value.IsEmpty());
    EXPECT_EQ(recorder->Lines(), (std::vector<std::string>{
                                     "MailItem put 0x0 (text:\"one\")",
                                     "refused MailItem put 0xB (text:\"two\")",
                                     "MailItem method 0x6 ()",
                                     "refused MailItem get 0x49 ()",
                                 }));
}

TEST(AutomationWrappers, ArgumentsThatDoNotFitTheRowAreNotSent) {
    auto recorder = std::make_shared<DispatchRecorder>();
    DispatchDriver item(recorder->MakeObject("MailItem"));
    // The subject put takes text only, so an integer gives TypeMismatch and no argument gives
    // BadArgumentCount; the importance row rejects a bool the same way.
    EXPECT_EQ(item.InvokeHelper(calls::ItemSubjectPut, {int32_t{3}}).Status,
              DispatchStatus::TypeMismatch);
    EXPECT_EQ(item.InvokeHelper(calls::ItemSubjectPut, {}).Status,
              DispatchStatus::BadArgumentCount);
    EXPECT_EQ(item.InvokeHelper(calls::ItemImportance, {true}).Status,
              DispatchStatus::TypeMismatch);
    // Calls() being empty shows that none of the rejected invocations reached the recorder.
    EXPECT_TRUE(recorder->Calls().empty());
}

TEST(AutomationWrappers, ObjectsComeBackInTheirFamily) {
    auto recorder = std::make_shared<DispatchRecorder>();
    // Sets the FolderCollection method with id 0x9 to answer with nothing, so the Find on the
    // subfolders below must give an empty object.
    recorder->SetResult("FolderCollection", 0x9, CallKind::Method, {});
    FolderDispatch root(recorder->MakeObject("Folder"));
    auto folders = root.CallObject(calls::FolderSubfolders);
    EXPECT_TRUE(folders.Value.CallObject(calls::SubfoldersFind, {"Inbox"}).Value.IsEmpty());
    // Each returned object becomes the next wrapper's target; the subject put must be recorded
    // under ContactItem, the family that Add's object came back in.
    ItemCollectionDispatch items(root.GetItems().Value);
    ContactItemDispatch contact(items.Add("IPM.Contact").Value);
    contact.Call(calls::ItemSubjectPut, {"Ann"});
    EXPECT_EQ(recorder->Lines().back(), "ContactItem put 0x0 (text:\"Ann\")");
}

}  // namespace
}  // namespace pelmora
