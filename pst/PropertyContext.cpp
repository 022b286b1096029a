#include "pst/PropertyContext.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <utility>

#include "format/LittleEndian.h"
#include "format/MultiValueList.h"
#include "pst/AddressAgreement.h"
#include "pst/BinaryShapes.h"
#include "pst/DerivedValues.h"
#include "pst/EntryIdShape.h"
#include "pst/KnownPropertyTypes.h"
#include "pst/RepeatedValues.h"

namespace pelmora {

namespace {

std::vector<uint8_t> Concatenate(const LeafBlocks& blocks) {
    size_t total = 0;
    for (const auto& block : blocks) total += block.size();
    std::vector<uint8_t> bytes;
    bytes.reserve(total);
    for (const auto& block : blocks) bytes.insert(bytes.end(), block.begin(), block.end());
    return bytes;
}

// Whether an 8-bit text is one: no NUL before its last byte. A Unicode text read as 8-bit has
// one after each character of the ASCII range.
bool IsEightBitText(std::span<const uint8_t> text) {
    return text.empty() || std::find(text.begin(), text.end() - 1, 0) == text.end() - 1;
}

// Whether an 8-bit text kept on the heap ends in a control character other than a tab or a line
// end: stores keep such a text without its NUL, and of the samples' 3,638 none ends in a
// control character but 7 bodies in a line end. Such a last byte is the next allocation's
// first, or the padding before the page map, that a page map entry moved by one gave it.
bool EndsInControl(std::span<const uint8_t> text) {
    if (text.empty()) return false;
    const uint8_t last = text.back();
    return last < 0x20 && last != '\t' && last != '\r' && last != '\n';
}

// Whether UTF-16 bytes are an 8-bit text read as UTF-16: every byte printable ASCII (or a tab,
// a line end). A UTF-16 text of the ASCII range has a zero byte in every unit.
bool ReadsAsEightBitText(std::span<const uint8_t> text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](uint8_t byte) {
        return (byte >= 0x20 && byte < 0x7F) || byte == '\t' || byte == '\r' || byte == '\n';
    });
}

// Whether a value kept in its record is one of its type: a boolean is 0 or 1, in whatever
// width its record or cell keeps it; a 16-bit number leaves the rest of its 4-byte slot zero,
// as every store writes it; a float is no denormal (its exponent bits clear beneath a fraction),
// which is what a number below 2^23 kept there reads as, and no writer stores (the samples and
// their outputs keep no float at all).
bool FitsTypeInPlace(uint16_t type, std::span<const uint8_t> bytes) {
    if (type != PT_BOOLEAN && type != PT_SHORT && type != PT_FLOAT) return true;
    uint64_t value = 0;
    for (size_t at = bytes.size(); at-- > 0;) value = value << 8 | bytes[at];
    if (type == PT_FLOAT) {
        constexpr uint64_t kExponent = 0x7F800000u, kFraction = 0x007FFFFFu;
        return (value & kExponent) != 0 || (value & kFraction) == 0;
    }
    return value <= (type == PT_BOOLEAN ? 1u : 0xFFFFu);
}

// Whether a text ends in a carriage return without its line feed: a text cut inside a line
// break. None of the 7,801 texts of the samples and the 18,729 of their outputs does, at any
// depth (one store's comment keeps bare returns inside it, none at its end).
bool EndsInBareReturn(uint16_t type, std::span<const uint8_t> bytes) {
    if (type == PT_STRING8) return !bytes.empty() && bytes.back() == '\r';
    return bytes.size() >= 2 && bytes[bytes.size() - 2] == '\r' && bytes.back() == 0;
}

// Whether bytes kept on the heap or in a subnode are a value of type: a fixed-size type's
// whole value, UTF-16 in whole code units and 8-bit text without NULs inside, neither cut
// inside a line break, a list whose count and offsets lie inside it and whose texts and floats
// are values of their kind.
bool FitsType(uint16_t type, std::span<const uint8_t> bytes) {
    if (const unsigned size = FixedTypeSize(type)) return bytes.size() == size;
    if (type == PT_UNICODE) return bytes.size() % 2 == 0 && !EndsInBareReturn(type, bytes);
    if (type == PT_STRING8) return IsEightBitText(bytes) && !EndsInBareReturn(type, bytes);
    if (!IsMultiValued(type)) return true;  // binary, object: any length
    const auto list = SplitMultiValues(type, bytes);
    if (!list || !list->Intact()) return false;
    if (type == PT_MV_UNICODE)
        return std::all_of(list->Values.begin(), list->Values.end(),
                           [](auto text) { return text.size() % 2 == 0; });
    if (type == PT_MV_STRING8)
        return std::all_of(list->Values.begin(), list->Values.end(), IsEightBitText);
    if (type == PT_MV_FLOAT)
        return std::all_of(list->Values.begin(), list->Values.end(),
                           [](auto value) { return FitsTypeInPlace(PT_FLOAT, value); });
    return true;
}

// Whether an object's bytes are what a context keeps of one: the node id of the subnode that
// holds it (not a heap id) and its size.
bool IsObjectReference(std::span<const uint8_t> bytes) {
    if (bytes.size() != 8) return false;
    return !IsHeapId(Get32(bytes.data()));
}

// Whether a record's type is the one its property always has, where the property's meaning is
// known: for a named property, the meaning the map gives it (one it cannot give has none).
bool TypeFitsProperty(const PropertyDecodeContext& context, const LtpProperty& stored) {
    // Id 0 is the null tag, which no value is kept under: none of the 102,881 records and 52,649
    // table columns of the samples and their outputs has it.
    constexpr uint16_t kNullId = 0;
    if (stored.Id == kNullId) return !context.StandardTags;
    if (stored.Id < 0x8000) return !context.StandardTags || TypeFitsTag(stored.Id, stored.Type);
    const NamedPropMapping* mapping = context.Names ? context.Names->Find(stored.Id) : nullptr;
    return !mapping || mapping->KnownType == 0 || mapping->SetLost || mapping->CopiesDisagree ||
           TypeFitsKnown(mapping->KnownType, stored.Type);
}

// Whether a binary value's bytes are of the shape its property keeps: for a named property,
// the one the map names it.
bool SizeFitsProperty(const PropertyDecodeContext& context, const LtpProperty& stored,
                      std::span<const uint8_t> bytes) {
    if (stored.Type != PT_BINARY) return true;
    if (stored.Id < 0x8000) return StandardBinaryFits(stored.Id, bytes);
    const NamedPropMapping* mapping = context.Names ? context.Names->Find(stored.Id) : nullptr;
    return !mapping || mapping->Kind != 1 || mapping->SetLost || mapping->CopiesDisagree ||
           NamedBinaryFits(mapping->Guid, mapping->Lid, bytes);
}

// A standard property and the copy stores keep of it, where the copy never stands alone: of
// the 26 samples and their outputs (every context, at every depth), 48 keep both internet article
// numbers, 185 keep 0x0E23 alone and none keeps 0x0E2F alone. The property is gone where its
// copy stands without it.
struct KeptWithCopy {
    uint16_t Id;
    uint16_t Copy;
};
constexpr KeptWithCopy kKeptWithCopy[] = {{0x0E23, 0x0E2F}};
constexpr uint16_t kMessageClass = 0x001A;

bool HoldsRecord(const std::vector<LtpProperty>& records, uint16_t id) {
    return std::any_of(records.begin(), records.end(),
                       [id](const LtpProperty& other) { return other.Id == id; });
}

// Whether a standard property the context lacks is one it would hold: its copy stands.
bool CopyStandsWithout(const std::vector<LtpProperty>& records, uint16_t id) {
    const auto pair = std::find_if(std::begin(kKeptWithCopy), std::end(kKeptWithCopy),
                                   [id](const KeptWithCopy& kept) { return kept.Id == id; });
    return pair != std::end(kKeptWithCopy) && HoldsRecord(records, pair->Copy);
}

// Whether a context's record stands under an id that no standard property has, beside (one
// below or above) a standard one of its type that the context lacks: a tag moved by one. A
// property is known to be lacking where its copy stands without it; elsewhere only within the
// blocks of the envelope, its people and the message's own non-transmittable values (0x0001 to
// 0x0FFF, but for the block of sizes, article numbers and replica ids, 0x0E20 to 0x0E3F, where
// stores keep ids no table knows: 0x0E27, 0x0E30, 0x0E33, 0x0E34), a message's content block
// (0x1000 to 0x2FFF, its bodies among them, where the context holds a message class: the name
// map keeps its hash buckets there), the attachment range, the SMTP addresses of the sender and
// the represented sender (0x5D00 to 0x5DFF), and the block of a message's code pages, locale,
// creator and last modifier (0x3F00 to 0x3FFF). Over every context, at every depth, of the 26
// samples and their outputs, the unknown ids of these ranges (the name map's 0x0001, 0x0003 and
// 0x0004; 0x0E4E, 0x0ECD, 0x0F00, 0x0F02, 0x0F03, 0x0F0A; 0x1015, 0x1016, 0x1046, 0x1092, 0x1095,
// 0x1096, 0x10F5, 0x120B, 0x120C, 0x1213, 0x1215; 0x3710, 0x371B; 0x3FD4, 0x3FD6, 0x3FE0,
// 0x3FE1, 0x3FE4, 0x3FE5, 0x3FE7, 0x3FEA, 0x3FF3, 0x3FF4, 0x3FFE, 0x3FFF) never stand beside a
// missing property of their type; across all ids, 0x3014 does (14 binaries beside no
// conversation id), so the rule keeps to the ranges but for a property its copy gives away.
bool TakesMissingNeighboursPlace(const std::vector<LtpProperty>& records,
                                 const LtpProperty& stored) {
    const uint16_t id = stored.Id;
    if (id == 0 || id >= 0x7FFF || kKnownTagTypes.Types[id][0] != 0) return false;
    const bool inRanges = (id < 0x1000 && (id < 0x0E20 || id > 0x0E3F)) ||
                          (id >= 0x1000 && id < 0x3000 && HoldsRecord(records, kMessageClass)) ||
                          (id >= 0x3701 && id < 0x37FF) || (id >= 0x3F00 && id <= 0x3FFF) ||
                          (id >= 0x5D00 && id <= 0x5DFF);
    for (const uint16_t beside : {uint16_t(id - 1), uint16_t(id + 1)}) {
        if (kKnownTagTypes.Types[beside][0] == 0 || !TypeFitsTag(beside, stored.Type)) continue;
        const bool known = inRanges || CopyStandsWithout(records, beside);
        if (known && !HoldsRecord(records, beside)) return true;
    }
    return false;
}

// Whether bytes are the body of an ASN.1 object identifier: arcs in base 128, each ending in a
// byte below 0x80 and none led by 0x80 (a zero group). An attachment's tag is one (the defined
// ones, 9 to 11 bytes; each of the 19 records and 9 table cells of the 26 samples and their
// outputs is the 9 bytes of the MIME one). A tag bound at 64 bytes tells an attachment's
// rendering (a metafile; of the samples' and outputs' 86, all 3,512 bytes, 2 would otherwise
// read as an identifier) kept under the tag beside it.
bool IsObjectIdentifierBody(std::span<const uint8_t> bytes) {
    constexpr size_t kLongest = 64;
    if (bytes.empty() || bytes.size() > kLongest || bytes.back() >= 0x80) return false;
    bool arcStart = true;
    for (const uint8_t byte : bytes) {
        if (arcStart && byte == 0x80) return false;
        arcStart = byte < 0x80;
    }
    return true;
}

// Whether a value's bytes are a shape its property has: an attachment's tag is an object
// identifier, or empty as a store may keep any binary.
bool ShapeFitsProperty(uint16_t id, uint16_t type, std::span<const uint8_t> bytes) {
    constexpr uint16_t kAttachmentTag = 0x370A;
    return id != kAttachmentTag || type != PT_BINARY || bytes.empty() ||
           IsObjectIdentifierBody(bytes);
}

// Decodes one stored property into value, which comes empty; false, with why, when it cannot be
// read as its record says (value is then of no use).
bool DecodeStoredValue(const PropertyDecodeContext& context, const LtpProperty& stored,
                       PropertyValue& value, UnreadReason& why) {
    if (!IsKnownType(stored.Type)) {
        why = UnreadReason::UnknownType;
        return false;
    }
    value.Id = stored.Id;
    value.MapId = stored.Id;
    TranslateNamedId(context, value);
    if (!TypeFitsProperty(context, stored)) {
        why = UnreadReason::NotTypeOfProperty;
        return false;
    }
    // A store keeps no error in place of a value: of the 41,574 property records and 38,543
    // table cells, at every depth, of the 26 samples, and the 62,361 and 43,156 of their outputs,
    // none is of this type. A record of it is a value's type changed.
    if (stored.Type == PT_ERROR) {
        why = UnreadReason::NotTypeOfProperty;
        return false;
    }
    value.Type = stored.Type;
    if (stored.InPlace) {
        auto bytes = stored.Value();
        if (!FitsTypeInPlace(stored.Type, bytes)) {
            why = UnreadReason::SizeNotOfType;
            return false;
        }
        value.Data.emplace(bytes.begin(), bytes.end());
        return true;
    }
    const uint32_t hnid = stored.Hnid;
    bool shapeKnown = true;
    if (hnid != 0 && IsHeapId(hnid)) {
        auto bytes = context.Heap.Find(hnid);
        if (!bytes) {
            why = UnreadReason::NoAllocation;
            return false;
        }
        if (!bytes->empty()) value.Data.emplace(bytes->begin(), bytes->end());
        if (stored.Type == PT_STRING8 && EndsInControl(*bytes)) {
            why = UnreadReason::SizeNotOfType;
            return false;
        }
    } else if (hnid != 0) {
        // A value's bytes are kept only in a subnode of their own kind: a table, an attachment
        // object or an embedded message named here is no value, whatever its bytes would say.
        if (NodeTypeOf(hnid) != ValueSubnodeNode) {
            why = UnreadReason::NotValueNode;
            return false;
        }
        // A subnode that cannot be given is the subnode reader's to tell; the value stays
        // without bytes.
        auto blocks = context.Subnodes
                          ? context.Subnodes->ReadValueBlocks(stored.Id, stored.Type, hnid)
                          : std::nullopt;
        if (!blocks) return true;
        // A reader that left the bytes unread gives none: their shape is not known.
        shapeKnown = !blocks->empty();
        value.Data = Concatenate(*blocks);
    }
    // HNID 0 stores no bytes: an empty text, binary or list, and no value of a fixed size.
    const std::span<const uint8_t> bytes =
        value.Data ? std::span<const uint8_t>(*value.Data) : std::span<const uint8_t>();
    if (!FitsType(stored.Type, bytes) ||
        (stored.Type == PT_BINARY && shapeKnown && !EntryIdWhole(stored.Id, bytes)) ||
        (stored.Type == PT_OBJECT && shapeKnown && !IsObjectReference(bytes))) {
        why = UnreadReason::SizeNotOfType;
        return false;
    }
    if (context.StandardTags && shapeKnown && !SizeFitsProperty(context, stored, bytes)) {
        why = UnreadReason::NotSizeOfProperty;
        return false;
    }
    if (context.StandardTags && shapeKnown && !ShapeFitsProperty(stored.Id, stored.Type, bytes)) {
        why = UnreadReason::NotValueOfProperty;
        return false;
    }
    if (context.EightBitTexts && stored.Type == PT_UNICODE && ReadsAsEightBitText(bytes)) {
        why = UnreadReason::NotTypeOfProperty;
        return false;
    }
    return true;
}

// Whether a record keeps its value's bytes in a subnode (its HNID a node id, not a heap id).
bool NamesSubnode(const LtpProperty& stored) {
    return !stored.InPlace && stored.Hnid != 0 && !IsHeapId(stored.Hnid);
}

// For each key of a sequence, whether it lies on every longest strictly rising subsequence:
// the records a sorted context keeps where they belong. One record moved or retagged by damage
// falls off the longest rise; of two records that could each stand in one place, neither is
// on every rise.
std::vector<bool> OnEveryLongestRise(const std::vector<uint16_t>& keys) {
    const size_t n = keys.size();
    // ending[i]: the longest rise that ends at i; starting[i]: that starts at i (a fall read
    // from the right, its keys negated).
    std::vector<size_t> ending(n), starting(n);
    std::vector<int32_t> tails;
    for (size_t i = 0; i < n; ++i) {
        const auto at = std::lower_bound(tails.begin(), tails.end(), int32_t(keys[i]));
        ending[i] = size_t(at - tails.begin()) + 1;
        if (at == tails.end())
            tails.push_back(keys[i]);
        else
            *at = keys[i];
    }
    tails.clear();
    for (size_t i = n; i-- > 0;) {
        const auto at = std::lower_bound(tails.begin(), tails.end(), -int32_t(keys[i]));
        starting[i] = size_t(at - tails.begin()) + 1;
        if (at == tails.end())
            tails.push_back(-int32_t(keys[i]));
        else
            *at = -int32_t(keys[i]);
    }
    const size_t longest = tails.size();
    // A key on some longest rise holds its place there alone when no other key on one holds
    // the same place.
    std::vector<size_t> holders(longest + 1, 0);
    auto onSome = [&](size_t i) { return ending[i] + starting[i] - 1 == longest; };
    for (size_t i = 0; i < n; ++i)
        if (onSome(i)) ++holders[ending[i]];
    std::vector<bool> kept(n);
    for (size_t i = 0; i < n; ++i) kept[i] = onSome(i) && holders[ending[i]] == 1;
    return kept;
}

}  // namespace

void TranslateNamedId(const PropertyDecodeContext& context, PropertyValue& value) {
    if (context.Names) context.Names->Translate(value);
}

void AddNamedIds(const std::vector<LtpProperty>& records, std::vector<uint32_t>& named) {
    for (const LtpProperty& stored : records)
        if (!stored.InPlace && stored.Hnid != 0) named.push_back(stored.Hnid);
}

void KeepShared(std::vector<uint32_t>& named) {
    // Most heaps name a few dozen ids and none twice: a small open table finds the repeats
    // without sorting them all. The repeats are written over the front of the list, which the
    // loop has read by then.
    constexpr std::size_t kSlots = 128;
    if (named.size() > kSlots / 2) {
        std::sort(named.begin(), named.end());
        auto kept = named.begin();
        for (auto at = named.begin(); at != named.end();) {
            const auto next = std::find_if(at, named.end(), [&](uint32_t id) { return id != *at; });
            if (next - at > 1) *kept++ = *at;
            at = next;
        }
        named.erase(kept, named.end());
        return;
    }
    std::array<uint32_t, kSlots> slots{};  // 0: free; id 0 is told apart below
    bool zeroSeen = false;
    std::size_t repeats = 0;
    for (const uint32_t id : named) {
        if (id == 0) {
            if (zeroSeen) named[repeats++] = 0;
            zeroSeen = true;
            continue;
        }
        std::size_t slot = (id * 0x9E3779B1u) >> 25;
        while (slots[slot] != 0 && slots[slot] != id) slot = (slot + 1) % kSlots;
        if (slots[slot] == id)
            named[repeats++] = id;
        else
            slots[slot] = id;
    }
    named.resize(repeats);
    std::sort(named.begin(), named.end());
    named.erase(std::unique(named.begin(), named.end()), named.end());
}

std::vector<uint32_t> NamedIdsBuffer::Take() {
    std::vector<uint32_t> named = std::move(spare_);
    named.clear();
    return named;
}

void NamedIdsBuffer::Keep(std::vector<uint32_t>&& named) {
    if (named.capacity() <= kKeptIds) spare_ = std::move(named);
}

NamedIdsBuffer& NamedIdsBuffer::OfThisThread() {
    thread_local NamedIdsBuffer buffer;
    return buffer;
}

PropertyRowSet DecodeRecords(const PropertyDecodeContext& context,
                             const std::vector<LtpProperty>& records, bool keyOrdered,
                             std::span<const uint32_t> shared) {
    // Records whose keys rise strictly are each in their place and none is given twice: the
    // shape of every healthy context and row, which needs neither the sort nor the rise.
    const bool rising = std::adjacent_find(records.begin(), records.end(),
                                           [](const LtpProperty& left, const LtpProperty& right) {
                                               return left.Id >= right.Id;
                                           }) == records.end();
    std::vector<uint16_t> sorted;
    std::vector<bool> inPlace;
    if (!rising) {
        std::vector<uint16_t> ids;
        ids.reserve(records.size());
        for (const LtpProperty& stored : records) ids.push_back(stored.Id);
        sorted = ids;
        std::sort(sorted.begin(), sorted.end());
        if (keyOrdered) inPlace = OnEveryLongestRise(ids);
    }
    auto givenTwice = [&sorted](uint16_t id) {
        const auto range = std::equal_range(sorted.begin(), sorted.end(), id);
        return range.second - range.first > 1;
    };
    // A heap id that names no allocation is told as such, however many records name it. In a
    // healthy heap no id is named twice, and the lookups are skipped.
    auto namedTwice = [shared, &context](const LtpProperty& stored) {
        if (shared.empty() || stored.InPlace || stored.Hnid == 0) return false;
        return std::binary_search(shared.begin(), shared.end(), stored.Hnid) &&
               (NamesSubnode(stored) || context.Heap.Find(stored.Hnid).has_value());
    };

    // A writer keeps every empty value of a row one way: with no heap id (every one of the 4,722
    // of the 26 samples) or as an empty allocation (all 13,850 of our outputs'). An empty
    // allocation beside a value kept with no heap id is one whose size was lost (a moved
    // allocation bound, a cut value). Only looked at once an empty allocation is met.
    std::optional<bool> keepsEmptiesWithoutHeapId;
    auto emptiedAllocation = [&records, &keepsEmptiesWithoutHeapId](const LtpProperty& stored,
                                                                    const PropertyValue& value) {
        if (stored.InPlace || stored.Hnid == 0 || !IsHeapId(stored.Hnid) || value.Data)
            return false;
        if (!keepsEmptiesWithoutHeapId)
            keepsEmptiesWithoutHeapId = std::any_of(
                records.begin(), records.end(),
                [](const LtpProperty& other) { return !other.InPlace && other.Hnid == 0; });
        return *keepsEmptiesWithoutHeapId;
    };

    PropertyRowSet row;
    row.Values.reserve(records.size());
    AddressPlaces addressPlaces;
    for (size_t i = 0; i < records.size(); ++i) {
        const LtpProperty& stored = records[i];
        UnreadReason why = UnreadReason::NoAllocation;
        if (!rising && keyOrdered && !inPlace[i]) {
            why = givenTwice(stored.Id) ? UnreadReason::GivenTwice : UnreadReason::OutOfOrder;
        } else if (!rising && !keyOrdered && givenTwice(stored.Id)) {
            why = UnreadReason::GivenTwice;
        } else if (keyOrdered && context.StandardTags &&
                   TakesMissingNeighboursPlace(records, stored)) {
            why = UnreadReason::RetaggedNeighbour;
        } else if (namedTwice(stored)) {
            why =
                NamesSubnode(stored) ? UnreadReason::SharedSubnode : UnreadReason::SharedAllocation;
        } else {
            // Decoded in its place in the row: a value is never moved.
            if (DecodeStoredValue(context, stored, row.Values.emplace_back(), why)) {
                if (!emptiedAllocation(stored, row.Values.back())) {
                    if (stored.Id < 0x8000) addressPlaces.Note(stored.Id, row.Values.size() - 1);
                    continue;
                }
                why = UnreadReason::EmptyAllocation;
            }
            row.Values.pop_back();
        }
        row.Unread.push_back({stored.Id, stored.Type, why});
    }
    if (context.StandardTags) {
        HoldAddressesToEntryIds(row, addressPlaces);
        HoldDerivedValues(row, keyOrdered, context.Names);
        if (keyOrdered) HoldRepeatedValues(row, context.Names);
    }
    return row;
}

std::optional<PropertyRowSet> ParsePropertyContext(const PropertyDecodeContext& context,
                                                   bool* allRecords) {
    NamedIdsBuffer& buffer = NamedIdsBuffer::OfThisThread();
    std::vector<uint32_t> named = buffer.Take();
    auto records = ReadPropertyContextRecords(context.Heap, allRecords, &named);
    if (!records) return std::nullopt;
    AddNamedIds(*records, named);
    const auto filledNamed = std::count_if(named.begin(), named.end(), [&context](uint32_t hid) {
        const auto bytes = context.Heap.Find(hid);
        return bytes && !bytes->empty();
    });
    KeepShared(named);
    PropertyRowSet row = DecodeRecords(context, *records, true, named);
    // Every allocation of a context that holds a byte is its tree's or a value's: so are all
    // those of the 3,604 contexts of the samples and their outputs. One that nothing names held
    // a value whose record now says otherwise (a type of no heap id, a heap id lost), unless a
    // value already left out tells what it was. A context of no record at all is an item with
    // nothing in it, which its folder's row names.
    if (allRecords && *allRecords && row.Unread.empty() && !records->empty() &&
        std::size_t(filledNamed) < context.Heap.FilledAllocations())
        *allRecords = false;
    buffer.Keep(std::move(named));
    return row;
}

}  // namespace pelmora
