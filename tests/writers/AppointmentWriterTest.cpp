// The appointment writer's calendar block, attendees and recurrence against the recording double.
#include <gtest/gtest.h>

#include "writers/ExpectedCalls.h"
#include "writers/LayoutItemWriters.h"
#include "writers/WriterDates.h"
#include "writers/WriterTestSupport.h"

namespace pelmora {
namespace {

using namespace test;

// Builds one recurring appointment that sets every field the writer reads, so the expected
// sequence in the first test can list a put for each value given here, and the other tests change
// single fields from this base.
PstItem SampleAppointment() {
    PstItem item;
    item.Kind = ItemKind::Appointment;
    item.MessageClass = "IPM.Appointment";
    auto& part = item.Appointment.emplace();
    part.AppointmentStartWhole = UtcFileTime(2024, 6, 3, 9, 0, 0);
    part.AppointmentEndWhole = UtcFileTime(2024, 6, 3, 10, 0, 0);
    part.Recurring = 1;
    part.RecurrenceType = 2;
    part.ClipStart = UtcFileTime(2024, 6, 3);
    // kNoDateFileTime has no matching put in the expected sequence, so the writer drops it instead
    // of writing it as a real end date.
    part.ClipEnd = kNoDateFileTime;  // a series without end
    // The recurrence blob is thirty filler bytes; the double records only its length ("bytes:30"),
    // so its content never reaches the comparison.
    part.AppointmentRecur = std::vector<uint8_t>(30, 0x04);
    part.AppointmentRecurSize = 30;
    part.Location = "Room 1";
    part.Private = 1;
    part.AppointmentColor = 3;
    part.BusyStatus = 0;
    part.AppointmentStateFlags = 1;
    part.AppointmentSubType = 1;
    part.AppointmentDuration = 60;
    part.ReminderSet = 1;
    part.ReminderDelta = 15;
    part.ConferencingType = 0;
    part.OrganizerAlias = "org";
    part.Directory = "dir";
    part.Keywords = TextListBlock({u"red", u"blue"});
    part.KeywordsSize = uint32_t(part.Keywords->size());
    auto& message = item.Message.emplace();
    message.MessageFlags = 1;
    message.AllAttendeesString = "Ann; bob@x.org";
    message.SentRepresentingName = "Org";
    message.SentRepresentingEmailAddress = "org@x.org";
    message.Subject = ItemSubject{0, 0, "Standup"};
    message.Body = "agenda";
    message.Importance = 1;
    return item;
}

TEST(AppointmentWriter, PutsTheCalendarBlockInOrder) {
    RecordedRun run;
    LayoutItemWriters writers(PstFormat::Unicode);
    PstItem item = SampleAppointment();
    WriteItemOfKind(writers, run.Engine, FolderDispatch(), item, 0);
    ExpectedCalls expected("ItemCollection");
    expected.Method(0x4, {Str("IPM.Appointment")})
        .On("AppointmentItem")
        .Put(0x1E, Str("IPM.Appointment"))
        .Tag(0x0E070003, I4(1))
        .Named(kAppointment, 0x820D, 0x40, Time("2024-06-03 09:00:00"))
        .Named(kAppointment, 0x820E, 0x40, Time("2024-06-03 10:00:00"))
        .Named(kAppointment, 0x8235, 0x40, Time("2024-06-03 00:00:00"))
        // the "no date" end of the series is not put
        .Named(kAppointment, 0x8231, 0x03, I4(2))
        .Named(kAppointment, 0x8223, 0x0B, "i2:1")
        .Named(kAppointment, 0x8216, 0x102, "bytes:30")
        .Named(kAppointment, 0x8208, 0x1F, Str("Room 1"))
        .Named(kMeeting, 0x0002, 0x1F, Str("Room 1"))
        .Named(kCommon, 0x8506, 0x0B, "i2:1")
        .Tag(0x0002000B, "i2:0")
        .Tag(0x002B000B, "i2:1")
        .Tag(0x00360003, I4(2))
        .Named(kAppointment, 0x8214, 0x03, I4(3))
        .Named(kAppointment, 0x8205, 0x03, I4(0))  // free is a status too
        .Named(kAppointment, 0x8217, 0x03, I4(1))
        .Named(kAppointment, 0x8215, 0x0B, "i2:1")
        .Named(kAppointment, 0x8213, 0x03, I4(60))
        .Put(0x2D, "bool:true")
        .Named(kCommon, 0x8501, 0x03, I4(15))
        .Named(kAppointment, 0x8241, 0x03, I4(0))
        .Named(kAppointment, 0x8243, 0x1E, Str("org"))
        .Named(kAppointment, 0x8242, 0x1E, Str("dir"))
        .NamedByName(kPublicStrings, "Keywords", 0x101E, "texts:[\"red\",\"blue\"]")
        .Get(0x4D)
        .On("RecipientCollection")
        .Method(0x3, {Str("Ann"), Str(""), Str("EX"), I4(1)})
        .Method(0x3, {Str("bob@x.org"), Str("bob@x.org"), Str("SMTP"), I4(1)})
        .On("AppointmentItem")
        .Put(0x32, Str("org@x.org"))
        .Put(0x0, Str("Standup"))
        .Put(0xB, Str("agenda"))
        .Put(0x1B, I4(1))
        .Tag(0x0C1E001F, Str("SMTP"))
        .Tag(0x0C1A001F, Str("Org"))
        .Tag(0x0064001F, Str("SMTP"))
        .Tag(0x0042001F, Str("Org"))
        .Tag(0x0065001F, Str("org@x.org"))
        .Method(0x6);
    // An extra, missing or reordered call fails here, so adding a property to the writer means
    // adding its line here at the same position.
    EXPECT_EQ(run.Lines(), expected.Lines);
    EXPECT_EQ(run.Engine.Results.WrittenItemCounts[AppointmentSlot], 1u);
}

// Present and Absent hold text searched in the joined log. 33329 and 33333 are 0x8231 and 0x8235
// in decimal, the lids under which the first test puts the recurrence type and the clip start. The
// first case shows a single item still gets its type 0. The second shows a recurring item with
// type 0 gets no type put.
TEST(AppointmentWriter, RecurrenceAndReminderEdges) {
    struct Case {
        const char* Name;
        uint32_t Recurring, RecurrenceType, ReminderSet;
        bool HasStart;
        std::vector<std::string> Present, Absent;
    } cases[] = {
        {"single with type 0",
         0,
         0,
         0,
         true,
         {"i4:33329)", "put 0x2D (bool:false)"},
         {"i4:33333)"}},
        {"recurring with type 0", 1, 0, 1, true, {"put 0x2D (bool:true)"}, {"i4:33329)"}},
        {"recurring without start", 1, 3, 1, false, {}, {"i4:33333)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        RecordedRun run;
        LayoutItemWriters writers(PstFormat::Unicode);
        PstItem item = SampleAppointment();
        item.Appointment->Recurring = c.Recurring;
        item.Appointment->RecurrenceType = c.RecurrenceType;
        item.Appointment->ReminderSet = c.ReminderSet;
        // The start is optional; clearing it must also drop the clip start, even though ClipStart
        // itself is still set.
        if (!c.HasStart) item.Appointment->AppointmentStartWhole.reset();
        WriteItemOfKind(writers, run.Engine, FolderDispatch(), item, 0);
        std::string all;
        // The trailing ")" in the searched texts makes each one match only when the lid is the
        // last argument of an id request, so a longer number that begins with the same digits does
        // not match.
        for (const auto& line : run.Lines()) all += line + "\n";
        for (const auto& text : c.Present) EXPECT_NE(all.find(text), std::string::npos) << text;
        for (const auto& text : c.Absent) EXPECT_EQ(all.find(text), std::string::npos) << text;
        // The clip start goes only with a start.
        EXPECT_EQ(all.find("i4:33333)") != std::string::npos, c.HasStart && c.Recurring);
    }
}

// An appointment that stores no online-meeting kind gets none, but keeps its texts.
TEST(AppointmentWriter, NoOnlineMeetingKindWhereTheItemStoresNone) {
    // Clearing ConferencingType must remove only its own id request (33345, that is 0x8241). The
    // organizer alias (0x8243) and directory (0x8242), which follow it in the sequence, must still
    // be written.
    RecordedRun run;
    LayoutItemWriters writers(PstFormat::Unicode);
    PstItem item = SampleAppointment();
    item.Appointment->ConferencingType.reset();
    WriteItemOfKind(writers, run.Engine, FolderDispatch(), item, 0);
    std::string all;
    for (const auto& line : run.Lines()) all += line + "\n";
    EXPECT_EQ(all.find("33345"), std::string::npos) << all;
    EXPECT_NE(all.find("33347"), std::string::npos) << "the organizer alias";
    EXPECT_NE(all.find("33346"), std::string::npos) << "the directory";
}

TEST(AppointmentWriter, RefusedNamedIdSkipsOnlyThatPut) {
    RecordedRun run;
    LayoutItemWriters writers(PstFormat::Unicode);
    PstItem item = SampleAppointment();
    // The first named-property id (the start) is refused: no tag 0x0000TTTT is ever put.
    run.Recorder->RefuseCall(3);
    WriteItemOfKind(writers, run.Engine, FolderDispatch(), item, 0);
    const auto lines = run.Lines();
    // Index 3 counts from zero. The collection method, the message class put and the first tag put
    // come before it, so the refused call is the id request for the start (33293 = 0x820D).
    ASSERT_EQ(lines[3], "refused AppointmentItem method 0x2 (text:\"" + std::string(kAppointment) +
                            "\", i4:33293)");
    EXPECT_EQ(lines[4],
              "AppointmentItem method 0x2 (text:\"" + std::string(kAppointment) + "\", i4:33294)");
    // A refused id would leave 0x0000 in the tag's upper half, giving the tag 0x00000040 = 64 for
    // a time. No put with that tag may appear.
    for (const auto& line : lines) EXPECT_EQ(line.find("put 0x3 (i4:64, "), std::string::npos);
    // A refused id costs only that property. The item is still counted as written, and the loss is
    // reported in the loss log rather than failing the item.
    EXPECT_EQ(run.Engine.Results.WrittenItemCounts[AppointmentSlot], 1u);
    EXPECT_NE(run.LossLines().find("the store gave no id for named property 0x820D"),
              std::string::npos);
}

}  // namespace
}  // namespace pelmora
