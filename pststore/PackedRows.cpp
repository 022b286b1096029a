/*
 * Packs a folder's contents-table rows into a SpillFile and keeps only a sorted index of them in
 * memory. Set serialises a PropertyBag with Packer, appends the bytes to the spill and records
 * offset and length in a deque kept in rising row-id order. RowAt views those bytes again and
 * rebuilds the bag with Unpacker. The kind byte written by Set is the variant's alternative index,
 * and RowAt's switch must read the same numbering. The running counts of unread rows and live
 * bytes are adjusted on every replace and erase, so they cover only the rows the index still
 * holds.
 */
#include "pststore/PackedRows.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "format/LittleEndian.h"
#include "pststore/SpillReason.h"

namespace pelmora::pststore {

namespace {

// A row is its values one after the other: tag (4 bytes), storage alternative (1), then the
// storage: 8 bytes for a number, or a 4-byte count followed by the bytes or the elements.
void AppendBytes(Bytes& out, const void* data, size_t size) {
    // Texts and binaries are a 4-byte length then the raw bytes; "ab" packs as 4 + 2 = 6 bytes.
    Append32(out, uint32_t(size));
    const auto* p = static_cast<const uint8_t*>(data);
    out.insert(out.end(), p, p + size);
}

struct Packer {
    Bytes& Out;
    // Signed values keep their two's-complement bits, so Read<int64_t> gives back negatives
    // unchanged.
    void operator()(int64_t v) const { Append64(Out, uint64_t(v)); }
    void operator()(double v) const {
        uint64_t bits = 0;
        // The double's bit pattern is copied, not converted, so NaNs and signed zeros survive the
        // round trip.
        std::memcpy(&bits, &v, 8);
        Append64(Out, bits);
    }
    void operator()(const std::string& v) const { AppendBytes(Out, v.data(), v.size()); }
    void operator()(const Bytes& v) const { AppendBytes(Out, v.data(), v.size()); }
    template <typename T>
    void operator()(const std::vector<T>& values) const {
        // A vector is its element count followed by each element packed as a single value would
        // be.
        Append32(Out, uint32_t(values.size()));
        for (const T& v : values) (*this)(v);
    }
};

class Unpacker {
  public:
    explicit Unpacker(const uint8_t* at) : at_(at) {}
    const uint8_t* Position() const { return at_; }
    // A tag is read as a plain 4-byte number, the same width Set writes with Append32.
    uint32_t Tag() { return Count(); }
    uint8_t Kind() { return *at_++; }
    uint32_t Count() {
        const uint32_t n = Get32(at_);
        at_ += 4;
        return n;
    }
    template <typename T>
    T Read() {
        if constexpr (std::is_same_v<T, int64_t>) {
            const auto v = int64_t(Get64(at_));
            at_ += 8;
            return v;
        } else if constexpr (std::is_same_v<T, double>) {
            double v = 0;
            const uint64_t bits = Get64(at_);
            std::memcpy(&v, &bits, 8);
            at_ += 8;
            return v;
        } else {
            // Strings and Bytes are both built from the length-prefixed byte range, so the length
            // must lie within the viewed bytes.
            const uint32_t n = Count();
            T v(at_, at_ + n);
            at_ += n;
            return v;
        }
    }
    template <typename T>
    std::vector<T> ReadVector() {
        std::vector<T> values(Count());
        for (T& v : values) v = Read<T>();
        return values;
    }

  private:
    const uint8_t* at_;
};

}  // namespace

// Adding a ninth storage alternative breaks the build here until RowAt's switch learns its kind
// number.
static_assert(std::variant_size_v<PropertyValue::Storage> == 8, "RowAt reads eight kinds");

std::deque<PackedRows::Entry>::iterator PackedRows::Find(uint32_t rowId) {
    // Rows mostly arrive in rising order, so the end is tried first.
    if (index_.empty() || index_.back().RowId < rowId) return index_.end();
    return std::lower_bound(index_.begin(), index_.end(), rowId,
                            [](const Entry& e, uint32_t key) { return e.RowId < key; });
}

void PackedRows::Set(SpillFile& spill, uint32_t rowId, const PropertyBag& row, bool unread) {
    auto at = Find(rowId);
    // A new id gets an entry at its sorted place. A known id first takes its old unread flag and
    // length back out of the totals, so a replaced row is not counted twice.
    if (at == index_.end() || at->RowId != rowId) {
        at = index_.insert(at, Entry{rowId});
    } else {
        unread_ -= at->Unread ? 1 : 0;
        live_ -= at->Length;
    }
    Bytes packed;
    for (const auto& [id, value] : row.Values()) {
        Append32(packed, MakeTag(id, value.Type));
        // Each value packs as tag (4), kind (1), then storage. An Int32 value takes 4 + 1 + 8 = 13
        // bytes.
        packed.push_back(uint8_t(value.Data.index()));
        std::visit(Packer{packed}, value.Data);
    }
    // The new bytes always go to the end of the spill. A replaced row's old bytes are only dropped
    // from live_.
    at->Offset = spill.Append(packed);
    at->Length = uint32_t(packed.size());
    live_ += at->Length;
    at->Unread = unread ? 1 : 0;
    unread_ += unread ? 1 : 0;
}

bool PackedRows::Erase(uint32_t rowId) {
    auto at = Find(rowId);
    // An unknown id changes nothing and gives false.
    if (at == index_.end() || at->RowId != rowId) return false;
    unread_ -= at->Unread ? 1 : 0;
    live_ -= at->Length;
    index_.erase(at);
    return true;
}

std::vector<uint32_t> PackedRows::Ids() const {
    std::vector<uint32_t> ids;
    ids.reserve(index_.size());
    for (const Entry& e : index_) ids.push_back(e.RowId);
    return ids;
}

Status PackedRows::RowAt(SpillFile& spill, size_t position, PropertyBag& row) const {
    // The position must be below Size(); the entries are taken in rising row-id order.
    const Entry& e = index_[position];
    row = PropertyBag();
    SpillFailure why;
    const auto bytes = spill.View(e.Offset, e.Length, &why);
    if (!bytes) return StoreError(StoreReason::KeptRowsNotReadBack, {}, SpillReason(why));
    const uint8_t* end = bytes->data() + bytes->size();
    Unpacker in(bytes->data());
    // Values are read until the viewed length is used up, because the packed bytes carry no value
    // count.
    while (in.Position() < end) {
        const uint32_t tag = in.Tag();
        PropertyValue value;
        value.Type = TagType(tag);
        switch (in.Kind()) {
            case 0:
                value.Data = in.Read<int64_t>();
                break;
            case 1:
                value.Data = in.Read<double>();
                break;
            case 2:
                value.Data = in.Read<std::string>();
                break;
            case 3:
                value.Data = in.Read<Bytes>();
                break;
            case 4:
                value.Data = in.ReadVector<int64_t>();
                break;
            case 5:
                value.Data = in.ReadVector<double>();
                break;
            case 6:
                value.Data = in.ReadVector<std::string>();
                break;
            // Kind 7, vectors of Bytes, is the only one left after the cases above.
            default:
                value.Data = in.ReadVector<Bytes>();
                break;
        }
        row.Set(tag, std::move(value));
    }
    return Status::Ok();
}

}  // namespace pelmora::pststore
