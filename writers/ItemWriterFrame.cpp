#include "writers/ItemWriterFrame.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <span>
#include <utility>
#include <variant>

#include "platform/CacheFolders.h"
#include "platform/CodePage.h"
#include "platform/DebugTrace.h"
#include "pst/Lzfu.h"
#include "split/SourceValueReader.h"
#include "split/StoreReasonText.h"
#include "state/MainFrame.h"
#include "state/NamedStrings.h"
#include "state/StringTable.h"
#include "writers/HtmlCharset.h"
#include "writers/StoredValueCarry.h"
#include "writers/TextList.h"
#include "writers/UnreadPartText.h"
#include "writers/WriterDates.h"

namespace pelmora {
namespace {

constexpr uint32_t PR_MESSAGE_FLAGS = 0x0E070003;
constexpr uint32_t PR_HTML = 0x10130102;
constexpr uint32_t PR_RTF_COMPRESSED = 0x10090102;
constexpr uint32_t PR_RTF_IN_SYNC = 0x0E1F000B;
constexpr uint32_t PR_ALTERNATE_RECIPIENT_ALLOWED = 0x0002000B;
constexpr uint32_t PR_RECIPIENT_REASSIGNMENT_PROHIBITED = 0x002B000B;
constexpr uint32_t PR_SENSITIVITY = 0x00360003;
constexpr uint32_t PR_ATTACH_MIME_TAG = 0x370E001F;
constexpr uint16_t kAttachFileNameId = 0x3704;
constexpr uint16_t kAttachLongFileNameId = 0x3707;
constexpr uint16_t kAttachContentIdId = 0x3712;
constexpr uint16_t kAttachContentLocationId = 0x3713;
constexpr uint32_t kAttachDisplayNameTag = 0x3001001F;
constexpr int32_t kEmbeddedItemAttachment = 5;
constexpr int32_t kByValueAttachment = 1;
constexpr int32_t kOpenItemFlags = 16;
// A display text longer than this (UTF-16 units, without its terminator) is split into
// recipient records.
constexpr size_t kLongestDisplayText = 1023;
// A file name longer than this (bytes) is replaced by a numbered one.
constexpr size_t kLongestTempFileName = 200;

size_t Utf16Length(std::string_view utf8) {
    size_t units = 0;
    for (unsigned char c : utf8) {
        if ((c & 0xC0) != 0x80) ++units;
        if (c >= 0xF0) ++units;  // a surrogate pair
    }
    return units;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(uint8_t(x)) == std::tolower(uint8_t(y));
           });
}

// A named property as the log names it: by its name, or else by its LID.
std::string NamedPropertyText(const PutTarget& target) {
    return target.Name.empty() ? HexText(uint32_t(target.Lid)) : std::string(target.Name);
}

// The put the store refused: a call by its dispatch id, a property by its tag or its name.
WriterFailure RefusedPut(const PutTarget& target) {
    if (target.How == PutTarget::Way::Call)
        return {sid::StoreRefusedCall, HexText(uint32_t(target.Call.Id))};
    return {sid::StoreRefusedProperty,
            target.How == PutTarget::Way::Tag ? HexText(target.Tag) : NamedPropertyText(target)};
}

const DispatchCall& DisplayTextSetter(RecipientKind kind) {
    return kind == RecipientKind::Cc    ? calls::ItemCcText
           : kind == RecipientKind::Bcc ? calls::ItemBccText
                                        : calls::ItemToText;
}

// A file name without the characters a file system refuses.
std::string CleanFileName(std::string_view name) {
    std::string clean;
    clean.reserve(name.size());
    for (char c : name) {
        if (c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' ||
            c == '>' || c == '|' || c == '\0') {
            continue;
        }
        clean += c;
    }
    return clean;
}

// The first name an attachment gives, or nothing.
std::string AttachmentName(const ItemAttachment& attachment) {
    for (const Text* name :
         {&attachment.LongFileName, &attachment.FileName, &attachment.DisplayName}) {
        if (*name && !(*name)->empty()) return **name;
    }
    return {};
}

}  // namespace

std::optional<WriterFailure> ValueNotCarried(const PstItem& item) {
    for (const ItemAttachment& attachment : item.Attachments) {
        if (attachment.EmbeddedMessage) {
            if (auto why = ValueNotCarried(*attachment.EmbeddedMessage)) return why;
        }
        if (attachment.DataInSource && attachment.DataInSource->Size > MaxDataTreeBytes) {
            return WriterFailure{sid::AttachmentTooLarge, AttachmentName(attachment),
                                 std::to_string(attachment.DataInSource->Size)};
        }
    }
    return std::nullopt;
}

std::string HexText(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", value);
    return text;
}

ItemWriterFrame::ItemWriterFrame(PstSplitEngine& engine, PstItem& item, int32_t embedded,
                                 const WriterKind& kind, const FolderDispatch* folder)
    : Engine(engine), Item(item), Embedded(embedded), Kind(kind), Folder(folder) {
    Engine.Item.Recipients.clear();
    // A type is covered when the table holds a row of it that will be added.
    for (const ItemRecipient& row : Item.Recipients) {
        const bool named = (row.DisplayName && !row.DisplayName->empty()) ||
                           (row.EmailAddress && !row.EmailAddress->empty());
        if (named && row.RecipientType >= 0 && row.RecipientType <= 3)
            Covered[row.RecipientType] = true;
    }
    // The held copies of this item's embedded messages are this call's to attach or delete.
    HeldCopies = std::move(Engine.Item.AttachedMails);
    Engine.Item.AttachedMails.clear();
    Engine.Item.HasAttachedMails = false;
    HeldCopyAttached.assign(HeldCopies.size(), false);
    HeldCopyTried.assign(HeldCopies.size(), false);
}

ItemWriterFrame::~ItemWriterFrame() {
    try {
        for (size_t i = 0; i < HeldCopies.size(); ++i) {
            if (!HeldCopyAttached[i]) DeleteHeldCopy(Engine, HeldCopies[i]);
        }
        for (const std::string& path : Engine.Item.TempFileList) ::unlink(path.c_str());
        Engine.Item.TempFileList.clear();
        Engine.Item.Recipients.clear();
        if (Filtered || Silent || (Saved && Failures.empty())) return;
        const bool hasSubject =
            Item.Message && Item.Message->Subject && Item.Message->Subject->Text;
        const std::string subject = hasSubject ? *Item.Message->Subject->Text : std::string();
        const std::string node = HexText(uint32_t(Item.NodeId));
        // The item with what it lacks, in the language text gives.
        const auto describe = [&](const TextOfId& text) {
            std::string item =
                FillPlaceholders(text(sid::ItemDescribed), {text(Kind.NameId), subject, node});
            for (size_t i = 0; i < Failures.size(); ++i) {
                item += i ? "; " : ": ";
                if (const auto* part = std::get_if<UnreadPart>(&Failures[i])) {
                    item += UnreadPartText(text, *part);
                } else {
                    const auto& failure = std::get<WriterFailure>(Failures[i]);
                    item += FillPlaceholders(text(failure.Id), {failure.First, failure.Second});
                    if (std::string why = StoreReasonText(text, failure.Reason); !why.empty())
                        item += ": " + why;
                }
            }
            return item;
        };
        // A top-level item written without a part names the folder it was written from.
        const std::string& folder = Engine.Item.SourceFolderPath;
        const bool inFolder = Saved && !Embedded && !folder.empty();
        const int label = inFolder ? sid::ItemWrittenIncompletelyIn
                          : Saved  ? sid::ItemWrittenIncompletely
                                   : sid::ItemNotWritten;
        const std::string english = describe([](int id) { return std::string(EnglishText(id)); });
        OutputDebugLine(inFolder ? FillPlaceholders(EnglishText(label), {folder, english})
                                 : FillPlaceholders(EnglishText(label), {english}));
        // Among the other items the run names as lost or damaged, under the same limit: the
        // report writes them after the outputs it lists.
        if (Engine.MainFrame) {
            UiPort& ui = Engine.MainFrame->Ui;
            const std::string item = describe([&ui](int id) { return ui.Text(id); });
            Engine.Results.NoteLoss(inFolder ? UiText(ui, label, {folder, item})
                                             : UiText(ui, label, {item}));
        }
    } catch (...) {
        // The clean-up must not throw out of a destructor; what it could not do stays undone.
    }
}

void ItemWriterFrame::Failed(WriterFailure what) { Failures.emplace_back(std::move(what)); }

void ItemWriterFrame::Failed(const UnreadPart& part) { Failures.emplace_back(part); }

void ItemWriterFrame::Abandon(WriterFailure why) { Failed(std::move(why)); }

bool ItemWriterFrame::Check(bool ok, int id, std::string first, std::string second) {
    if (!ok) Failed({id, std::move(first), std::move(second)});
    return ok;
}

bool ItemWriterFrame::PassesGate(bool hasPart, std::initializer_list<FileTime> dates,
                                 const std::function<bool()>& mailIdFilter) {
    const CMainFrame* frame = Engine.MainFrame;
    if (Embedded || frame == nullptr) return true;
    // Every top-level item that may be written is counted as found, also one without its
    // kind's part (a damaged item), so that written never exceeds found.
    ++Engine.Results.SourceItemCounts[Kind.Slot];
    if (!frame->Job.ItemFilterActive || !hasPart) return true;
    bool applied = false;
    if (frame->Job.Mode == SplitMode::Date &&
        (frame->Job.DateBetween || frame->Job.DateInLastMonths)) {
        applied = true;
        const bool inRange = std::any_of(dates.begin(), dates.end(), [frame](const FileTime& date) {
            const auto day = FilterDate(date);
            return day && frame->Job.DateRangeStart <= *day && *day <= frame->Job.DateRangeEnd;
        });
        if (!inRange) {
            Filtered = true;
            return false;
        }
    }
    if (mailIdFilter && frame->Job.Mode == SplitMode::MailId) {
        applied = true;
        if (!mailIdFilter()) {
            Filtered = true;
            return false;
        }
    }
    if (!applied && frame->Job.Mode != SplitMode::Size && frame->Job.Mode != SplitMode::Folders) {
        Filtered = true;
        return false;
    }
    return true;
}

std::string ItemWriterFrame::MessageClassOr() const {
    return Item.MessageClass && !Item.MessageClass->empty() ? *Item.MessageClass
                                                            : std::string(Kind.DefaultClass);
}

bool ItemWriterFrame::Create(const std::string& messageClass, uint32_t messageFlags) {
    // An item that would lose a value on the way is not written at all: it is counted and named
    // instead, and the split goes on.
    if (auto why = ValueNotCarried(Item)) {
        if (!Embedded) {
            ++Engine.Results.Tally.ItemsNotSaved;
            ++Engine.Results.Tally.ItemsNotCarried;
        }
        Abandon(std::move(*why));
        return false;
    }
    if (Folder == nullptr)
        return Create(Embedded ? Engine.Output.HoldingItems : Engine.Output.TargetItems,
                      messageClass, messageFlags);
    // A folder that holds no store object gives no items and nothing is written; one whose
    // items the store refuses refuses the item.
    auto items = Folder->GetItems();
    if (!items.Ok) return Refused(sid::StoreRefusedFolderItems, std::move(items.Reason));
    return Create(ItemCollectionDispatch(std::move(items.Value)), messageClass, messageFlags);
}

bool ItemWriterFrame::Refused(int why, DispatchValue reason) {
    // As a refused save: the item is not written, and the walk ends the output it was for.
    if (!Embedded) ++Engine.Results.Tally.ItemsNotSaved;
    Abandon({.Id = why, .Reason = std::move(reason)});
    NewItem.ReleaseDispatch();
    return false;
}

bool ItemWriterFrame::Create(const ItemCollectionDispatch& items, const std::string& messageClass,
                             uint32_t messageFlags) {
    if (items.IsEmpty()) {
        // No output store is open (the scan-only pass decodes embedded messages too).
        Silent = true;
        if (!Embedded) ++Engine.Item.ItemsWithoutStore;
        return false;
    }
    auto added = items.Add(messageClass);
    if (!added.Ok || added.Value.IsEmpty())
        return Refused(sid::StoreRefusedCreate, std::move(added.Reason));
    NewItem = MapiItemDispatch(std::move(added.Value));
    if (!NewItem.SetMessageClass(messageClass) ||
        !NewItem.SetPropertyByTag(int32_t(PR_MESSAGE_FLAGS), int32_t(messageFlags)))
        return Refused(sid::StoreRefusedClass);
    CarryStoredValues(*this, Item.Stored, StoredValueOwner::Item, NewItem);
    return true;
}

bool ItemWriterFrame::SourceStores(const Guid& set, uint32_t lid) const {
    return std::ranges::any_of(Item.Stored, [&set, lid](const StoredProperty& value) {
        return value.Named && !value.Name && value.Lid == lid && value.Set == set.Bytes;
    });
}

bool ItemWriterFrame::Put(const PutTarget& target, DispatchValue value) {
    if (NewItem.IsEmpty()) return false;
    bool ok = false;
    switch (target.How) {
        case PutTarget::Way::Call:
            ok = NewItem.Call(target.Call, {std::move(value)});
            break;
        case PutTarget::Way::Tag:
            ok = NewItem.SetPropertyByTag(int32_t(target.Tag), std::move(value));
            break;
        case PutTarget::Way::Named: {
            auto id = NewItem.GetNamedPropertyId(std::string(target.Set),
                                                 target.Name.empty()
                                                     ? DispatchValue(target.Lid)
                                                     : DispatchValue(std::string(target.Name)));
            // Named properties live from 0x8000 up; anything else would put a fixed tag.
            const uint32_t propertyId = uint32_t(id.Value) >> 16;
            if (!id.Ok || propertyId < 0x8000 || propertyId == 0xFFFF) {
                Failed({sid::StoreGaveNoNamedId, NamedPropertyText(target)});
                return false;
            }
            ok = NewItem.SetPropertyByTag(int32_t((propertyId << 16) | target.Type),
                                          std::move(value));
            break;
        }
        case PutTarget::Way::None:
            return false;
    }
    if (!ok) Failed(RefusedPut(target));
    return ok;
}

void ItemWriterFrame::PutPrivate() {
    Put(ByLid(psets::Common, 0x8506, ptypes::Boolean), int16_t{1});
    PutTag(PR_ALTERNATE_RECIPIENT_ALLOWED, int16_t{0});
    PutTag(PR_RECIPIENT_REASSIGNMENT_PROHIBITED, int16_t{1});
    PutTag(PR_SENSITIVITY, int32_t{2});
}

void ItemWriterFrame::PutTextList(const PutTarget& target, const Raw& list, uint32_t size,
                                  size_t limit) {
    if (auto values = ReadTextList(list, size, limit)) Put(target, std::move(*values));
}

void ItemWriterFrame::PutDisplayText(const DispatchCall& setter, const Text& text,
                                     RecipientKind kind) {
    if (!text || text->empty()) return;
    if (Covered[static_cast<size_t>(kind)]) {
        // Kept in case no row of its type can be added after all.
        SkippedDisplayTexts.emplace_back(kind, *text);
        return;
    }
    if (Utf16Length(*text) <= kLongestDisplayText) {
        Put(setter, *text);
    } else {
        Engine.SplitRecipientString(*text, kind);
    }
}

void ItemWriterFrame::AddRecipientRecords(const std::function<void()>& afterEach) {
    if (Engine.Item.Recipients.empty() || NewItem.IsEmpty()) return;
    auto collection = NewItem.GetRecipients();
    if (!Check(collection.Ok && !collection.Value.IsEmpty(), sid::StoreRefusedRecipientList))
        return;
    RecipientCollectionDispatch recipients(std::move(collection.Value));
    for (const recipient& record : Engine.Item.Recipients) {
        Check(recipients.Add(record.Name, record.Address, record.AddressType,
                             static_cast<int32_t>(record.Kind)),
              sid::StoreRefusedRecipient, record.Name);
        if (afterEach) afterEach();
    }
    Engine.Item.Recipients.clear();
}

void ItemWriterFrame::AddRecipientRows() {
    if (Item.Recipients.empty() || NewItem.IsEmpty()) return;
    std::array<bool, 4> added{};
    auto collection = NewItem.GetRecipients();
    if (Check(collection.Ok && !collection.Value.IsEmpty(), sid::StoreRefusedRecipientList)) {
        RecipientCollectionDispatch recipients(std::move(collection.Value));
        for (const ItemRecipient& row : Item.Recipients) {
            if (row.RecipientType < 0 || row.RecipientType > 3) continue;
            const std::string address = row.EmailAddress && !row.EmailAddress->empty()
                                            ? *row.EmailAddress
                                        : row.SmtpAddress ? *row.SmtpAddress
                                                          : std::string();
            const std::string name =
                row.DisplayName && !row.DisplayName->empty() ? *row.DisplayName : address;
            if (name.empty()) continue;
            // A row without an address type but with an address gets the type its address
            // shows; one without either (a deleted mail's) keeps none.
            const std::string type = row.AddressType && !row.AddressType->empty() ? *row.AddressType
                                     : address.empty()                            ? std::string()
                                     : address.find('@') != std::string::npos     ? "SMTP"
                                                                                  : "EX";
            auto addedRow = recipients.AddRow(name, address, type, row.RecipientType);
            if (Check(addedRow.Ok && !addedRow.Value.IsEmpty(), sid::StoreRefusedRecipient, name)) {
                added[row.RecipientType] = true;
                const RecipientDispatch recipient(std::move(addedRow.Value));
                CarryStoredValues(*this, row.Stored, StoredValueOwner::Recipient, recipient);
                DropDerivedValues(*this, row.Stored, StoredValueOwner::Recipient, recipient);
            }
        }
    }
    // A display text left out for its rows comes back when none of them could be added.
    for (const auto& [kind, text] : SkippedDisplayTexts) {
        if (added[static_cast<size_t>(kind)]) continue;
        Covered[static_cast<size_t>(kind)] = false;
        PutDisplayText(DisplayTextSetter(kind), text, kind);
    }
    SkippedDisplayTexts.clear();
    AddRecipientRecords();
}

std::string ItemWriterFrame::TempFolder() const {
    std::string folder = Engine.TempFolderUtf8;
    if (folder.empty() && Engine.MainFrame) folder = Engine.MainFrame->SplitTempFolder;
    if (folder.empty()) {
        const auto fallback = UserCacheFolder() / "split";
        std::error_code error;
        std::filesystem::create_directories(fallback, error);
        std::filesystem::permissions(fallback, std::filesystem::perms::owner_all, error);
        folder = fallback.string();
    }
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

std::string ItemWriterFrame::WriteTempFile(const std::string& baseName,
                                           const std::string& extension,
                                           std::span<const uint8_t> bytes) {
    const std::string folder = TempFolder();
    const std::string clean = CleanFileName(baseName);
    const std::string shortExtension =
        extension.size() < 6 ? CleanFileName(extension) : std::string();
    // Three names after the source's, then three plain numbered ones; each name is new, so no
    // file of another item or attachment is ever read in place of this one.
    for (int attempt = 0; attempt < 6; ++attempt) {
        const uint32_t n = TempCounter++;
        std::string name;
        if (attempt >= 3) {
            name = "unknown" + std::to_string(n) + shortExtension;
        } else if (clean.empty() || clean.size() > kLongestTempFileName) {
            name = std::to_string(n) + "Unknownfile" + std::to_string(n + 1) + shortExtension;
        } else {
            name = std::to_string(n) + clean;
        }
        const std::string path = folder + "/" + name;
        // Read-only for its owner: only the store reads it before it is deleted.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0400);
        if (fd < 0) continue;
        Engine.QueueTempFileForDeletion(Engine.Item.TempFileList, path);
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) break;
            done += size_t(written);
        }
        const bool closed = ::close(fd) == 0;
        return done == bytes.size() && closed ? path : std::string();
    }
    return {};
}

void ItemWriterFrame::WriteRtf(const PstItemMessage& message) {
    const auto& held = *message.RtfCompressed;
    const std::span<const uint8_t> stored(held.data(),
                                          std::min<size_t>(held.size(), message.RtfCompressedSize));
    RtfStreamCheck check = RtfStreamCheck::Sound;
    const auto rtf = DecompressLzfuRtf(stored, &check);
    constexpr std::string_view kRtfStart = "{\\rtf";
    if (!rtf || rtf->size() < kRtfStart.size() ||
        !std::equal(kRtfStart.begin(), kRtfStart.end(), rtf->begin())) {
        Failed(UnreadPart{.Part = UnreadPart::What::RtfBody});
        return;
    }
    if (check == RtfStreamCheck::Sound) {
        // A sound stream, compressed or not, is kept byte for byte. A copy keeps its source's
        // in-sync mark as stored (or its absence, which has readers check the stream anew).
        if (PutTag(PR_RTF_COMPRESSED, std::vector<uint8_t>(stored.begin(), stored.end())) &&
            Item.Stored.empty()) {
            PutTag(PR_RTF_IN_SYNC, true);
        }
        return;
    }
    // A stream shorter or longer than its own header says lost text or holds more than the
    // header vouches for; one whose checksum fails may give other text than was stored. What
    // it gives is written, and said to be in part.
    Failed(UnreadPart{.Part = check == RtfStreamCheck::ChecksumFails
                                  ? UnreadPart::What::RtfBodyChecksum
                                  : UnreadPart::What::RtfBodyInFull});
    // The text of a damaged stream, compressed anew by the store.
    Check(NewItem.SetRtfBody(std::string(rtf->begin(), rtf->end())), sid::StoreRefusedRtfBody);
}

namespace {

// The HTML bytes to put and the code page a reader decodes them with. Stored bytes keep the
// item's internet code page (else the one their "charset=" names). HTML stored as text arrives
// as UTF-8 and is written in the code page it declares (else the item's internet code page,
// else UTF-8), so that the label and the declaration agree whichever of them a reader goes by;
// as UTF-8 labelled so when that page is one the HTML cannot be written in.
std::pair<std::vector<uint8_t>, int32_t> HtmlWithItsCodePage(const PstItemMessage& message) {
    constexpr int32_t kUtf8 = 65001;
    const std::vector<uint8_t>& html = *message.BodyHtml;
    const int32_t internet = int32_t(message.InternetCodepage);
    if (!message.BodyHtmlIsUtf8) return {html, internet > 0 ? internet : HtmlCodePage(html)};
    const int32_t codePage = DeclaredHtmlCodePage(html).value_or(internet > 0 ? internet : kUtf8);
    if (codePage == kUtf8) return {html, kUtf8};
    CodePageConverter converter;
    auto encoded =
        EncodeHtml(std::string_view(reinterpret_cast<const char*>(html.data()), html.size()),
                   uint32_t(codePage), converter);
    if (encoded) return {std::move(*encoded), codePage};
    return {html, kUtf8};
}

}  // namespace

void ItemWriterFrame::WriteBodies(const BodyRules& rules) {
    if (!Item.Message || NewItem.IsEmpty()) return;
    const PstItemMessage& message = *Item.Message;
    // The plain body always goes: a reader that shows no RTF or HTML still has the text.
    if (message.Body) Put(calls::ItemBodyPut, *message.Body);
    const bool rtf = message.RtfCompressed && message.RtfCompressedSize > 0;
    if (rtf) WriteRtf(message);
    // A kind whose writer leaves the HTML out still keeps it when it is the only body.
    const bool html = rules.Html || (!message.Body && !rtf);
    if (html && message.BodyHtml && !message.BodyHtml->empty()) {
        auto [html, codePage] = HtmlWithItsCodePage(message);
        if (PutTag(PR_HTML, std::move(html))) Put(calls::ItemInternetCodepage, codePage);
    }
}

void ItemWriterFrame::WriteAttachments(const AttachmentRules& rules) {
    if (Item.Attachments.empty() || NewItem.IsEmpty()) return;
    auto collection = NewItem.GetAttachments();
    if (!Check(collection.Ok && !collection.Value.IsEmpty(), sid::StoreRefusedAttachmentList))
        return;
    AttachmentCollectionDispatch attachments(std::move(collection.Value));
    NameAttachmentColumns(attachments);
    const int32_t stringType = Engine.Output.OutlookUsesUnicode ? PT_UNICODE : PT_STRING8;
    int32_t position = 1;
    uint32_t nameless = 0;
    for (Item.CurrentAttachment = 0; Item.CurrentAttachment < Item.Attachments.size();
         ++Item.CurrentAttachment) {
        const ItemAttachment& attachment = Item.Attachments[Item.CurrentAttachment];
        // A decoded embedded message arrives as a held copy, attached here in its place.
        if (attachment.EmbeddedMessage) {
            for (size_t i = 0; i < HeldCopies.size(); ++i) {
                if (HeldCopies[i].Source == attachment.EmbeddedMessage.get())
                    AttachHeldCopy(attachments, i);
            }
            continue;
        }
        const int32_t thisPosition = position++;
        auto present = [](const Text& text) { return text && !text->empty(); };
        const std::string sourceName = present(attachment.LongFileName) ? *attachment.LongFileName
                                       : present(attachment.FileName)   ? *attachment.FileName
                                       : present(attachment.DisplayName)
                                           ? *attachment.DisplayName
                                           : "fileno " + std::to_string(nameless++);
        const auto slash = sourceName.find_last_of("/\\");
        const std::string baseName =
            slash == std::string::npos ? sourceName : sourceName.substr(slash + 1);
        const auto dot = baseName.find_last_of('.');
        const std::string extension =
            dot == std::string::npos ? std::string() : baseName.substr(dot);

        std::vector<uint8_t> data = attachment.Data ? *attachment.Data : std::vector<uint8_t>();
        if (rules.ContactPicture && !attachment.DataInSource &&
            EqualsNoCase(baseName, "ContactPicture.jpg")) {
            // The store takes the contact's photo from a file and keeps it as the contact's
            // hidden picture attachment, so it is not added a second time.
            const std::string path = WriteTempFile(baseName, extension, data);
            if (!path.empty() && Check(ContactItemDispatch(NewItem).SetPictureFromFile(path),
                                       sid::StoreRefusedContactPicture)) {
                continue;
            }
        }
        // ANSI-layout sources give no attach method: their files are attached by value.
        const int32_t method =
            attachment.AttachMethod > 0 ? int32_t(attachment.AttachMethod) : kByValueAttachment;
        // A part with a content id or location marks the mail as one without attachments a
        // reader sees (0x8514), unless the source says itself: such a part may still be one
        // shown as an attachment, and the source's own value was carried with the item's.
        if ((present(attachment.ContentId) || present(attachment.ContentLocation)) &&
            !SourceStores(kPsetIdCommon, 0x8514)) {
            Put(ByLid(psets::Common, 0x8514, ptypes::Boolean), method);
        }
        // Bytes left in the source go from its data tree to the store's a piece at a time.
        auto added = attachment.DataInSource
                         ? attachments.AddFromReader(std::make_shared<SourceValueReader>(
                                                         Engine.Source(), *attachment.DataInSource),
                                                     method, thisPosition, baseName)
                         : attachments.Add(std::move(data), method, thisPosition, baseName);
        if (!Check(added.Ok && !added.Value.IsEmpty(), sid::StoreRefusedAttachment, baseName))
            continue;
        AttachmentDispatch added_attachment(std::move(added.Value));
        CarryStoredValues(*this, attachment.Stored, StoredValueOwner::Attachment, added_attachment);
        auto putOn = [&](uint32_t tag, const std::string& value) {
            Check(added_attachment.SetPropertyByTag(int32_t(tag), value),
                  sid::StoreRefusedAttachmentProperty, HexText(tag), baseName);
        };
        if (present(attachment.ContentId)) {
            putOn(uint32_t(kAttachContentIdId) << 16 | stringType, *attachment.ContentId);
        } else if (present(attachment.ContentLocation)) {
            putOn(uint32_t(kAttachContentLocationId) << 16 | stringType,
                  *attachment.ContentLocation);
        }
        if (attachment.Hidden)
            Check(added_attachment.SetHidden(true), sid::StoreRefusedHideAttachment, baseName);
        // The name a client lists, as the source gives it (the store would take the file's).
        if (attachment.DisplayName) putOn(kAttachDisplayNameTag, *attachment.DisplayName);
        if (rules.MimeTags && present(attachment.MimeTag))
            putOn(PR_ATTACH_MIME_TAG, *attachment.MimeTag);
        putOn(uint32_t(kAttachFileNameId) << 16 | rules.FileNameType,
              present(attachment.FileName) ? *attachment.FileName : baseName);
        putOn(uint32_t(kAttachLongFileNameId) << 16 | rules.FileNameType,
              present(attachment.LongFileName) ? *attachment.LongFileName : baseName);
        DropDerivedValues(*this, attachment.Stored, StoredValueOwner::Attachment, added_attachment);
        Check(added_attachment.Save(), sid::StoreRefusedSaveAttachment, baseName);
        NewItem.SetPostAttachmentFlag(false);
    }
}

void ItemWriterFrame::PutAttachmentValues(const AttachmentDispatch& added,
                                          const ItemAttachment& source) {
    const std::string name = AttachmentName(source);
    if (source.Hidden) Check(added.SetHidden(true), sid::StoreRefusedHideAttachment, name);
    for (const auto& [tag, value] : source.OccurrenceLink) {
        bool put = true;
        if ((tag & 0xFFFF) == ptypes::SysTime) {
            if (auto date = StoredTime(value)) put = added.SetPropertyByTag(int32_t(tag), *date);
        } else {
            put = added.SetPropertyByTag(int32_t(tag), int32_t(value));
        }
        Check(put, sid::StoreRefusedAttachmentProperty, HexText(tag), name);
    }
}

void ItemWriterFrame::NameAttachmentColumns(const AttachmentCollectionDispatch& attachments) {
    // A named property's id is the source file's own: such a column is left out.
    for (uint32_t tag : Item.AttachmentColumns)
        if (tag >> 16 < 0x8000)
            Check(attachments.AddTableColumn(int32_t(tag)), sid::StoreRefusedAttachmentColumn,
                  HexText(tag));
}

void ItemWriterFrame::AttachHeldCopies() {
    if (HeldCopies.empty() || NewItem.IsEmpty()) return;
    if (std::find(HeldCopyTried.begin(), HeldCopyTried.end(), false) != HeldCopyTried.end()) {
        auto collection = NewItem.GetAttachments();
        if (!Check(collection.Ok && !collection.Value.IsEmpty(), sid::StoreRefusedAttachmentList))
            return;
        AttachmentCollectionDispatch attachments(std::move(collection.Value));
        NameAttachmentColumns(attachments);
        for (size_t i = 0; i < HeldCopies.size(); ++i) AttachHeldCopy(attachments, i);
    }
    Engine.Item.HasAttachedMails = false;
}

void ItemWriterFrame::AttachHeldCopy(const AttachmentCollectionDispatch& attachments, size_t i) {
    if (HeldCopyTried[i]) return;
    HeldCopyTried[i] = true;
    const attached_mail& copy = HeldCopies[i];
    auto opened = Engine.Output.RdoSession.OpenItemById(copy.EntryId, Engine.Output.StoreEntryId,
                                                        kOpenItemFlags);
    if (!Check(opened.Ok && !opened.Value.IsEmpty(), sid::StoreRefusedOpenHeldCopy)) return;
    MapiItemDispatch held(std::move(opened.Value));
    // The attachment of the source that held this message keeps its name and its own values
    // (hidden, and what ties an exception to its occurrence).
    const ItemAttachment* source = nullptr;
    for (const ItemAttachment& attachment : Item.Attachments) {
        if (copy.Source && attachment.EmbeddedMessage.get() == copy.Source) source = &attachment;
    }
    auto subject = held.GetSubject();
    const std::string name = source && source->DisplayName && !source->DisplayName->empty()
                                 ? *source->DisplayName
                             : subject.Ok && !subject.Value.empty() ? subject.Value
                                                                    : "Unknown";
    auto added = attachments.Add(DispatchValue(held.Dispatch()), kEmbeddedItemAttachment, 1, name);
    if (!Check(added.Ok && !added.Value.IsEmpty(), sid::StoreRefusedAttachHeldCopy, name)) return;
    if (source) {
        const AttachmentDispatch attachment(std::move(added.Value));
        CarryStoredValues(*this, source->Stored, StoredValueOwner::Attachment, attachment);
        DropDerivedValues(*this, source->Stored, StoredValueOwner::Attachment, attachment);
        PutAttachmentValues(attachment, *source);
    }
    if (copy.ItemCode == AttachedItemCode::Mail || copy.ItemCode == AttachedItemCode::Appointment ||
        copy.ItemCode == AttachedItemCode::Journal) {
        NewItem.SetPostAttachmentFlag(false);
    }
    HeldCopyAttached[i] = true;
    Check(held.Delete(), sid::StoreRefusedDeleteHeldCopy);
}

bool ItemWriterFrame::SaveAndRecord(bool notify) {
    if (NewItem.IsEmpty()) return false;
    if (DispatchResult saved = NewItem.InvokeHelper(calls::ItemSave); !saved.Ok()) {
        if (!Embedded) ++Engine.Results.Tally.ItemsNotSaved;
        Abandon({.Id = sid::StoreRefusedSave, .Reason = std::move(saved.Value)});
        return false;
    }
    Saved = true;
    for (size_t i = 0; i < HeldCopies.size(); ++i) {
        if (HeldCopies[i].Incomplete && HeldCopyAttached[i])
            Failed({sid::EmbeddedWrittenIncompletely});
    }
    if (!Embedded) {
        ++Engine.Results.WrittenItemCounts[Kind.Slot];
        // What the source could not give of the item (or of a message it embeds) is said with
        // what the store refused: either leaves the item written incompletely.
        for (const UnreadPart& part : Item.UnreadParts) Failed(part);
        if (!Failures.empty()) ++Engine.Results.Tally.ItemsWrittenIncompletely;
        if (notify && Engine.MainFrame) {
            Engine.MainFrame->Ui.SendFrameMessage(UM_ITEM_WRITTEN,
                                                  reinterpret_cast<std::intptr_t>(&Engine));
        }
        return true;
    }
    auto entryId = NewItem.GetEntryId();
    if (!entryId.Ok || entryId.Value.empty()) {
        // A held copy its parent cannot find again would only stay behind.
        NewItem.Delete();
        Saved = false;
        Abandon({sid::StoreGaveNoEntryId});
        return false;
    }
    Engine.Item.AttachedMails.push_back({entryId.Value, Kind.ItemCode, nullptr, !Failures.empty()});
    Engine.Item.HasAttachedMails = true;
    return true;
}

void DeleteHeldCopy(PstSplitEngine& engine, const attached_mail& copy) {
    auto opened = engine.Output.RdoSession.OpenItemById(copy.EntryId, engine.Output.StoreEntryId,
                                                        kOpenItemFlags);
    if (opened.Ok && !opened.Value.IsEmpty()) MapiItemDispatch(std::move(opened.Value)).Delete();
}

void DiscardHeldCopies(PstSplitEngine& engine) {
    for (const attached_mail& copy : engine.Item.AttachedMails) DeleteHeldCopy(engine, copy);
    engine.Item.AttachedMails.clear();
    engine.Item.HasAttachedMails = false;
}

}  // namespace pelmora
