// Tasks: dates, status, effort, completion, recurrence, reminder, and the task's recipients.
#include <algorithm>
#include <cmath>

#include "state/NamedStrings.h"
#include "writers/AnsiSteps.h"
#include "writers/ItemWriterFrame.h"
#include "writers/MessageSteps.h"
#include "writers/PropertyRows.h"
#include "writers/WriterDates.h"

namespace pelmora {
namespace {

using T = PstItemTask;
// Tag put when the message's icon index is above 0; the ANSI writer puts the same tag as a
// literal.
constexpr uint32_t PR_ICON_INDEX = 0x10800003;
// Limit in UTF-16 units for a To text put whole: PutToText sends longer texts through the engine's
// recipient splitting instead.
constexpr size_t kLongestToText = 1023;

// A status of 0 puts nothing; anything above 4 is capped at 4 and written back into the part, so 7
// is stored and put as 4.
std::optional<DispatchValue> StatusOf(T& part) {
    if (part.TaskStatus == 0) return std::nullopt;
    part.TaskStatus = std::min<uint32_t>(part.TaskStatus, 4);
    return DispatchValue(int32_t(part.TaskStatus));
}
// The negated test also turns NaN away along with 0 and below; the value goes out unscaled, unlike
// the ANSI rows' whole percentage.
std::optional<DispatchValue> PercentOf(T& part) {
    if (!(part.PercentComplete > 0.0)) return std::nullopt;
    return DispatchValue(part.PercentComplete);
}
// The held blob is cut to the recorded size when that is smaller and never lengthened: 120 bytes
// held with 100 recorded puts 100, 80 held with 100 recorded puts 80.
std::optional<DispatchValue> RecurrenceOf(T& part) {
    if (!part.TaskRecurrence) return std::nullopt;
    auto bytes = *part.TaskRecurrence;
    bytes.resize(std::min<size_t>(bytes.size(), part.TaskRecurrenceSize));
    return DispatchValue(std::move(bytes));
}

// The task object's own values, in this order in both layouts: the schedule, the progress (put
// as each layout's writer has it), the work; and the recurrence.
constexpr PropertyRow<T> kTaskScheduleRows[] = {
    {WallClockDateOf<&T::TaskDueDate>, ByCall(calls::TaskDueDate)},
    {WallClockDateOf<&T::TaskStartDate>, ByCall(calls::TaskStartDate)},
    {DateOf<&T::ReminderTime>, ByCall(calls::ItemReminderTime)},
    {WallClockDateOf<&T::TaskDateCompleted>, ByCall(calls::TaskDateCompleted)},
    {TextOf<&T::TaskOwner>, ByCall(calls::TaskOwner)},
    {TextOf<&T::ReminderFileParameter>, ByCall(calls::ItemReminderSoundFile)},
    {TrueWhenPositive<&T::ReminderPlaySound>, ByCall(calls::ItemReminderPlaySound)},
};
// Unicode progress: the percentage goes by its LID in the task set as a double, not through the
// call the ANSI rows use.
constexpr PropertyRow<T> kTaskProgressRows[] = {
    {StatusOf, ByCall(calls::TaskStatus)},
    {PercentOf, ByLid(psets::Task, 0x8102, ptypes::Double)},
};
constexpr PropertyRow<T> kTaskWorkRows[] = {
    {TrueWhenPositive<&T::TeamTask>, ByCall(calls::TaskTeamTask)},
    {PositiveOf<&T::TaskEstimatedEffort>, ByCall(calls::TaskEstimatedEffort)},
    {PositiveOf<&T::TaskActualEffort>, ByCall(calls::TaskActualEffort)},
    {TrueWhenPositive<&T::TaskComplete>, ByCall(calls::TaskComplete)},
};
// Only the Unicode writer puts these; WriteAnsiTask puts no recurrence rows.
constexpr PropertyRow<T> kTaskRecurrenceRows[] = {
    {OneWhenPositive<&T::TaskFRecurring>, ByLid(psets::Task, 0x8126, ptypes::Boolean)},
    {RecurrenceOf, ByLid(psets::Task, 0x8116, ptypes::Binary)},
};

// The values of a task kept in the record's other parts.
void PutSharedValues(ItemWriterFrame& frame, PstItem& item) {
    // Companies come from the journal part, limited to 50 here; the ANSI writer passes
    // kTextListLimitCompanies.
    if (item.Journal) {
        frame.PutTextList(ByLid(psets::Common, 0x8539, ptypes::MultiString8),
                          item.Journal->Companies, item.Journal->CompaniesSize, 50);
    }
    // Mileage and billing are each put only when the contact part holds them.
    if (item.Contact && item.Contact->Mileage)
        frame.Put(calls::ItemMileage, *item.Contact->Mileage);
    if (item.Contact && item.Contact->Billing)
        frame.Put(calls::ItemBilling, *item.Contact->Billing);
    // Any nonzero Private marks the item private; the reminder flag needs ReminderSet above 0.
    if (item.Appointment && item.Appointment->Private != 0) frame.PutPrivate();
    if (item.Appointment && item.Appointment->ReminderSet > 0)
        frame.Put(calls::ItemReminderSet, true);
}

// The To text is put only when present and not empty, and AfterRecipientsSet runs after each
// successful recipients step, its refusal reported through the frame.
void PutToText(ItemWriterFrame& frame, const PstItemMessage& message) {
    const Text& to = ToTextOf(message);
    if (!to || to->empty()) return;
    const TaskItemDispatch task(frame.NewItem);
    const auto afterEach = [&frame, &task] {
        frame.Check(task.AfterRecipientsSet(), sid::StoreRefusedRecipientsUpdate);
    };
    size_t units = 0;
    // UTF-16 units from UTF-8: each byte that is not a continuation byte counts one, and a
    // four-byte lead counts one more for its surrogate pair, so "a€😀" (1 + 3 + 4 bytes) gives 1 +
    // 1 + 2 = 4 units.
    for (unsigned char c : *to) units += ((c & 0xC0) != 0x80) + (c >= 0xF0);
    if (units <= kLongestToText) {
        // AfterRecipientsSet runs only when the put succeeded.
        if (frame.Put(calls::ItemToText, *to)) afterEach();
    } else {
        // A text too long for one put is split by the engine into To records, which are then added
        // with afterEach passed along.
        frame.Engine.SplitRecipientString(*to, RecipientKind::To);
        frame.AddRecipientRecords(afterEach);
    }
}

}  // namespace

namespace ansi {
namespace {

using V = std::optional<DispatchValue>;

// A number above 0, no more than cap.
template <auto Member, int32_t Cap>
V PositiveAtMost(OwnerOf<Member>& part) {
    // The member is taken as int32_t before the test, so 0 and negative values put nothing; 9 puts
    // 4, and the part itself is left unchanged.
    const auto value = static_cast<int32_t>(part.*Member);
    if (value <= 0) return std::nullopt;
    return DispatchValue(std::min(value, Cap));
}

// The stored fraction as a whole percentage, rounded.
V PercentComplete(T& t) {
    // NaN, infinity, 0 and below put nothing; the fraction is capped at 1 and rounded, so 0.456
    // puts 46 and 1.3 puts 100, while 0.004 rounds to 0 and still puts 0.
    if (!(t.PercentComplete > 0) || !std::isfinite(t.PercentComplete)) return std::nullopt;
    return DispatchValue(static_cast<int32_t>(std::lround(std::min(t.PercentComplete, 1.0) * 100)));
}

// Status, and the percentage done as a whole number.
const PropertyRow<T> kTaskProgressRows[] = {
    {PositiveAtMost<&T::TaskStatus, 4>, ByCall(calls::TaskStatus)},
    {PercentComplete, ByCall(calls::TaskPercentComplete)},
};

// The values a task takes from its contact part.
const PropertyRow<PstItemContact> kTaskContactRows[] = {
    {TextOf<&PstItemContact::Mileage>, ByCall(calls::ItemMileage)},
    {TextOf<&PstItemContact::Billing>, ByCall(calls::ItemBilling)},
};

}  // namespace
}  // namespace ansi

namespace {

// The gate gets whether a task part exists and four candidate times in order: start date, submit,
// delivery and the conversation index time, each empty when its part is missing.
void WriteUnicodeTask(ItemWriterFrame& frame) {
    PstItem& item = frame.Item;
    PstItemMessage* message = item.Message ? &*item.Message : nullptr;
    if (!frame.PassesGate(
            item.Task.has_value(),
            {item.Task ? item.Task->TaskStartDate : FileTime(),
             message ? message->ClientSubmitTime : FileTime(),
             message ? message->MessageDeliveryTime : FileTime(),
             message ? ConversationIndexTime(message->ConversationIndex) : FileTime()})) {
        return;
    }
    // Without a message the item is created with flags 1.
    if (!frame.Create(frame.MessageClassOr(), message ? message->MessageFlags : 1)) return;
    if (T* task = item.Task ? &*item.Task : nullptr) {
        // Rows go in the documented order: schedule, progress, work, then recurrence.
        PutRows(frame, *task, kTaskScheduleRows);
        PutRows(frame, *task, kTaskProgressRows);
        PutRows(frame, *task, kTaskWorkRows);
        PutRows(frame, *task, kTaskRecurrenceRows);
    }
    // Shared values are put even when the record has no task part.
    PutSharedValues(frame, item);
    if (message) {
        if (message->IconIndex > 0) frame.PutTag(PR_ICON_INDEX, int32_t(message->IconIndex));
        if (message->HasImportance) {
            // Importance above 2 is capped at 2 and written back to the message before it is put.
            message->Importance = std::min<uint32_t>(message->Importance, 2);
            frame.Put(calls::ItemImportance, int32_t(message->Importance));
        }
        PutContactsAndKeywords(frame, *message);
        PutToText(frame, *message);
        if (message->Subject && message->Subject->Text)
            frame.Put(calls::ItemSubjectPut, SubjectAsStored(*message->Subject));
        frame.WriteBodies({});
        // Attachments are written before the recipient rows, and held copies are attached only
        // after both, just ahead of the save.
        frame.WriteAttachments({});
        // An assigned task keeps the people it was assigned to.
        frame.AddRecipientRows();
    }
    frame.AttachHeldCopies();
    frame.SaveAndRecord();
}

// The gate takes three candidate times: the task's start date, the submit time and the delivery
// time, with no conversation index time.
void WriteAnsiTask(ItemWriterFrame& frame) {
    using namespace ansi;
    PstItem& item = frame.Item;
    PstItemTask* t = item.Task ? &*item.Task : nullptr;
    if (!frame.PassesGate(t != nullptr, {t ? t->TaskStartDate : std::nullopt, SubmitTime(item),
                                         DeliveryTimeOf(item)}))
        return;
    // Create must succeed before any value is put; a refusal ends the writer with nothing saved.
    if (!frame.Create(frame.MessageClassOr(), MessageFlags(item))) return;
    if (t) {
        PutRows(frame, *t, kTaskScheduleRows);
        PutRows(frame, *t, ansi::kTaskProgressRows);
        PutRows(frame, *t, kTaskWorkRows);
    }
    // Companies go through the same text-list put as the Unicode writer, limited by
    // kTextListLimitCompanies.
    if (item.Journal)
        frame.PutTextList(ByLid(psets::Common, 0x8539, ptypes::MultiString8),
                          item.Journal->Companies, item.Journal->CompaniesSize,
                          kTextListLimitCompanies);
    // Mileage and billing go through the contact rows, each only when TextOf gives a value.
    if (item.Contact) PutRows(frame, *item.Contact, ansi::kTaskContactRows);
    if (item.Appointment) {
        if (item.Appointment->Private) frame.PutPrivate();
        // ReminderSet is taken as int32_t before the test, so only values positive as int32_t set
        // the reminder.
        if (int32_t(item.Appointment->ReminderSet) > 0) frame.Put(calls::ItemReminderSet, true);
    }
    if (const PstItemMessage* m = MessageOf(item)) {
        PutImportance(frame, *m);
        PutContactsAndKeywords(frame, *m);
        // An assigned task keeps the people it was assigned to, each with an address.
        const Text& to = ToTextOf(*m);
        // Recipient rows take precedence; the To text is put only when the record has no
        // recipients, and AfterRecipientsSet's result is not reported here.
        if (!item.Recipients.empty()) {
            frame.AddRecipientRows();
            TaskItemDispatch(frame.NewItem).AfterRecipientsSet();
        } else if (Present(to) && frame.Put(calls::ItemToText, *to)) {
            TaskItemDispatch(frame.NewItem).AfterRecipientsSet();
        }
        // Subject goes after the recipients, then bodies and attachments under kAttachmentRules.
        PutSubject(frame, *m);
        frame.WriteBodies({});
        frame.WriteAttachments(kAttachmentRules);
    }
    frame.AttachHeldCopies();
    frame.SaveAndRecord();
}

}  // namespace

// Ties the task kind to its default class, its attached-item code, slot and name, and to both
// layouts' writers.
const WriterKind kTaskWriter{.Kind = ItemKind::Task,
                             .DefaultClass = "IPM.Task",
                             .ItemCode = AttachedItemCode::Task,
                             .Slot = TaskSlot,
                             .NameId = sid::ItemKindTask,
                             .WriteAnsi = WriteAnsiTask,
                             .WriteUnicode = WriteUnicodeTask};

}  // namespace pelmora
