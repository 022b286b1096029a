/*
 * Records every dispatch call made on test objects and answers it, so tests can check the exact
 * sequence of calls the store code makes. Each RecordingObject forwards Invoke to its shared
 * DispatchRecorder along with its family name. Record numbers the call by its position in the log
 * and logs it. It then answers in this order of precedence: a refusal registered for that number,
 * then an answer set with SetResult for the family, id and kind, then a fresh object whose family
 * ResultFamily derives from the call, else an empty result. Lines renders the log as text through
 * Describe, and TimePut renders timestamp puts as calendar time.
 */
#include "pststore/RecordingDispatch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace pelmora::test {
namespace {

using pststore::CallKind;
using pststore::DispatchId;
using pststore::DispatchResult;
using pststore::DispatchStatus;
using pststore::DispatchValue;

// Each object handed out keeps no state but its family, so two objects of one family behave alike
// and write to one log.
class RecordingObject final : public pststore::DispatchObject {
  public:
    RecordingObject(std::shared_ptr<DispatchRecorder> recorder, std::string family)
        : Recorder(std::move(recorder)), Family(std::move(family)) {}

    // Every call kind goes to the recorder, which both logs the call and chooses its answer.
    DispatchResult Invoke(DispatchId id, CallKind kind,
                          std::span<const DispatchValue> arguments) noexcept override {
        return Recorder->Record(Family, id, kind, arguments);
    }
    // Claims every interface, so interface checks in the code under test always pass.
    bool SupportsInterface(const pststore::DispatchGuid&) const noexcept override { return true; }

  private:
    // Shared ownership keeps the recorder alive while any object it gave out is still held.
    std::shared_ptr<DispatchRecorder> Recorder;
    std::string Family;
};

// The family of the object a call gives, or "" when it gives none.
std::string ResultFamily(const std::string& family, DispatchId id, CallKind kind,
                         std::span<const DispatchValue> arguments) {
    // One known call that yields an object: the family it is made on, its dispatch id and kind,
    // and the family of the object it yields.
    struct Row {
        const char* From;
        DispatchId Id;
        CallKind Kind;
        const char* To;
    };
    // Searched top to bottom, and the first match wins; a row whose From is "Item" also serves
    // every family ending in Item, such as MailItem or ContactItem.
    static const Row rows[] = {
        {"Session", 0x6002001F, CallKind::Method, "Store"},
        {"Session", 0x6, CallKind::Get, "StoreCollection"},
        {"Session", 0x9, CallKind::Method, "MailItem"},
        {"Session", 0xA, CallKind::Method, "Folder"},
        {"StoreCollection", 0x4, CallKind::Get, "Store"},
        {"Store", 0x68, CallKind::Get, "Folder"},
        {"Folder", 0xE, CallKind::Get, "Store"},
        {"Folder", 0x11, CallKind::Get, "ItemCollection"},
        {"Folder", 0x12, CallKind::Get, "FolderCollection"},
        {"FolderCollection", 0x4, CallKind::Method, "Folder"},
        {"FolderCollection", 0x5, CallKind::Method, "Folder"},
        {"FolderCollection", 0x7, CallKind::Method, "Folder"},
        {"FolderCollection", 0x9, CallKind::Method, "Folder"},
        {"Item", 0x49, CallKind::Get, "AttachmentCollection"},
        {"Item", 0x4D, CallKind::Get, "RecipientCollection"},
        {"AttachmentCollection", 0x65, CallKind::Method, "Attachment"},
        {"RecipientCollection", 0x3, CallKind::Method, "Recipient"},
        {"RecipientCollection", 0x65, CallKind::Method, "Recipient"},
    };
    // Any item collection ("ItemCollection", or a named one such as "HoldingItemCollection")
    // adds items of the family the class names.
    const bool itemCollection =
        family.size() >= 14 && family.compare(family.size() - 14, 14, "ItemCollection") == 0;
    // An add on an item collection picks the new item's family from the message class in the first
    // argument, by prefix. So "IPM.Contact.Custom" gives ContactItem, while an absent first
    // argument or an unlisted class such as "IPM.Note" gives MailItem.
    if (itemCollection && id == 0x4 && kind == CallKind::Method) {
        const std::string* messageClass = arguments.empty() ? nullptr : arguments[0].AsText();
        const std::string text = messageClass ? *messageClass : "";
        const std::pair<const char*, const char*> kinds[] = {
            {"IPM.Appointment", "AppointmentItem"}, {"IPM.Contact", "ContactItem"},
            {"IPM.DistList", "DistListItem"},       {"IPM.Task", "TaskItem"},
            {"IPM.StickyNote", "NoteItem"},         {"IPM.Activity", "JournalItem"}};
        for (auto [prefix, itemFamily] : kinds) {
            // rfind at position 0 only tests for the prefix at the start, so "IPM.TaskRequest"
            // also starts with "IPM.Task" and gives TaskItem.
            if (text.rfind(prefix, 0) == 0) return itemFamily;
        }
        return "MailItem";
    }
    // Requires more than the four letters, so "Item" itself matches the generic rows only by exact
    // name, and names like "MailItem" match by suffix.
    const bool isItem = family.size() > 4 && family.compare(family.size() - 4, 4, "Item") == 0;
    for (const Row& row : rows) {
        const bool familyMatches =
            row.From == family || (isItem && std::string(row.From) == "Item");
        if (familyMatches && row.Id == id && row.Kind == kind) return row.To;
    }
    // Calls not in the table give no object family; this covers every put and every
    // item-collection call other than the add above.
    return "";
}

// Lower-case kind names used in Lines; "?" appears only for a value outside the three enumerators.
const char* KindName(CallKind kind) {
    switch (kind) {
        case CallKind::Method:
            return "method";
        case CallKind::Get:
            return "get";
        case CallKind::Put:
            return "put";
    }
    return "?";
}

}  // namespace

// Each call creates a distinct object; shared_from_this requires this recorder to be owned by a
// std::shared_ptr already, otherwise it throws std::bad_weak_ptr.
pststore::DispatchObjectPtr DispatchRecorder::MakeObject(const std::string& family) {
    return std::make_shared<RecordingObject>(shared_from_this(), family);
}

// A later call for the same family, id and kind replaces the earlier answer; arguments are not
// part of the key, so every matching call gets the same value.
void DispatchRecorder::SetResult(const std::string& family, DispatchId id, CallKind kind,
                                 DispatchValue value) {
    Results[{family, id, kind}] = std::move(value);
}

DispatchResult DispatchRecorder::Record(const std::string& family, DispatchId id, CallKind kind,
                                        std::span<const DispatchValue> arguments) {
    // The call's number is the log length before this call is appended, so the first call is 0 and
    // refused calls count too.
    const size_t number = Log.size();
    const auto refusal = std::find_if(RefusedCalls.begin(), RefusedCalls.end(),
                                      [number](const auto& call) { return call.first == number; });
    const bool refused = refusal != RefusedCalls.end();
    // Logged before answering, so refused calls appear in the log too, with their flag set.
    Log.push_back({family, id, kind, {arguments.begin(), arguments.end()}, refused});
    // A refusal outranks any SetResult answer; when the same number was refused twice, the first
    // registration's reason is used.
    if (refused) return {DispatchStatus::Failed, refusal->second};
    if (auto found = Results.find({family, id, kind}); found != Results.end()) {
        return {DispatchStatus::Ok, found->second};
    }
    const std::string resultFamily = ResultFamily(family, id, kind, arguments);
    // With neither a configured answer nor an object family, the call gets the default-constructed
    // result.
    if (resultFamily.empty()) return {};
    return {DispatchStatus::Ok, MakeObject(resultFamily)};
}

// Renders a value as a type tag and the value. An i4 of 5 gives "i4:5", a double 1.5 gives
// "r8:1.500000" through std::to_string, and a byte array shows only its length, such as "bytes:8".
std::string DispatchRecorder::Describe(const DispatchValue& value) {
    using pststore::ValueType;
    switch (value.Type()) {
        case ValueType::Empty:
            return "empty";
        case ValueType::Missing:
            return "missing";
        case ValueType::Int32:
            return "i4:" + std::to_string(*value.Get<int32_t>());
        case ValueType::Int16:
            return "i2:" + std::to_string(*value.Get<int16_t>());
        case ValueType::Double:
            return "r8:" + std::to_string(*value.Get<double>());
        case ValueType::Bool:
            return *value.Get<bool>() ? "bool:true" : "bool:false";
        case ValueType::Text:
            return "text:\"" + *value.AsText() + "\"";
        case ValueType::Date: {
            const auto date = *value.Get<pststore::DispatchDate>();
            char text[48];
            // A date not marked UTC stays a raw day count with six decimals, for example
            // "date:45000.500000".
            if (!date.Utc) {
                std::snprintf(text, sizeof text, "date:%.6f", date.Days);
                return text;
            }
            // A UTC instant reads best as its calendar fields.
            const std::time_t seconds =
                static_cast<std::time_t>(std::llround(date.Days * 86400.0)) - 25569LL * 86400;
            std::tm utc{};
            gmtime_r(&seconds, &utc);
            std::strftime(text, sizeof text, "utc:%Y-%m-%d %H:%M:%S", &utc);
            return text;
        }
        // Objects print only their type, not their family.
        case ValueType::Object:
            return "object";
        case ValueType::TextArray: {
            std::string text = "texts:[";
            const auto& texts = *value.Get<std::vector<std::string>>();
            for (size_t i = 0; i < texts.size(); ++i)
                text += (i ? "," : "") + ("\"" + texts[i] + "\"");
            return text + "]";
        }
        case ValueType::ByteArray:
            return "bytes:" + std::to_string(value.Get<std::vector<uint8_t>>()->size());
    }
    return "?";
}

namespace {

// A time put by tag as the eight bytes of its FILETIME, read as its UTC calendar fields and
// 100-ns ticks; empty for any other put.
std::string TimePut(const std::vector<DispatchValue>& arguments) {
    // Only a two-argument put whose first argument's low 16 bits equal 0x0040 qualifies; the
    // higher bits of that argument are ignored.
    if (arguments.size() != 2 || arguments[0].Type() != pststore::ValueType::Int32 ||
        (*arguments[0].Get<int32_t>() & 0xFFFF) != 0x0040)
        return {};
    const auto* bytes = arguments[1].Get<std::vector<uint8_t>>();
    if (bytes == nullptr || bytes->size() != 8) return {};
    uint64_t ticks = 0;
    // The eight bytes are little-endian: byte 7 is shifted in first and ends up most significant.
    for (int k = 7; k >= 0; --k) ticks = ticks << 8 | (*bytes)[size_t(k)];
    constexpr uint64_t kTicksPerSecond = 10'000'000;
    constexpr int64_t kSecondsFrom1601To1970 = 11'644'473'600;
    // Whole seconds since 1601 are shifted to Unix time, so ticks 116444736000000000 give second
    // 0, shown as "time:1970-01-01 00:00:00.0000000".
    const std::time_t seconds =
        static_cast<std::time_t>(int64_t(ticks / kTicksPerSecond) - kSecondsFrom1601To1970);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[48];
    std::strftime(text, sizeof text, "time:%Y-%m-%d %H:%M:%S", &utc);
    char fraction[16];
    // The remainder keeps the full 100-ns precision as seven zero-padded digits, so 5 leftover
    // ticks print ".0000005".
    std::snprintf(fraction, sizeof fraction, ".%07llu",
                  static_cast<unsigned long long>(ticks % kTicksPerSecond));
    return std::string(text) + fraction;
}

}  // namespace

std::vector<std::string> DispatchRecorder::Lines() const {
    std::vector<std::string> lines;
    for (const RecordedCall& call : Log) {
        char id[16];
        // Ids print as upper-case hex without padding, such as 0x6002001F or 0x4.
        std::snprintf(id, sizeof id, "0x%X", static_cast<unsigned>(call.Id));
        std::string line = (call.Refused ? "refused " : "") + call.Family + " " +
                           KindName(call.Kind) + " " + id + " (";
        // When the call is a time put, its second argument is shown as the time text instead of
        // "bytes:8".
        const std::string time = TimePut(call.Arguments);
        for (size_t i = 0; i < call.Arguments.size(); ++i)
            line +=
                (i ? ", " : "") + (i == 1 && !time.empty() ? time : Describe(call.Arguments[i]));
        lines.push_back(line + ")");
    }
    return lines;
}

}  // namespace pelmora::test
