/*
 * Builds a PST file for tests from a JSON description: the file options, a tree of folders under
 * the IPM subtree with their messages, and messages in Deleted Items. WritePstFromDescription sets
 * the layout, block encoding and display name, creates the file, and then walks the folders depth
 * first. WriteItems creates and saves each message, possibly repeated with {n} replaced, and
 * FillMessage sets its fields, recipients, attachments and explicit typed properties through
 * ApplyProperties. The first failure stops the walk and is returned as a status, and JSON errors
 * met while writing contents become StoreError statuses rather than exceptions.
 */
#include "pststore/TestPstDescription.h"

#include <cstdlib>

namespace pelmora::pststore::test_pst {

namespace {

using nlohmann::json;

// Two hex digits per byte, so "0aff" gives {0x0a, 0xff}; an odd last digit is dropped.
Bytes FromHex(const std::string& hex) {
    Bytes out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(uint8_t(std::stoul(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// Replaces every "{n}" with the repeat number, so "Mail {n}" with n = 3 gives "Mail 3"; searching
// again from the replacement point is enough, since digits never form "{n}".
std::string Substitute(std::string text, size_t n) {
    for (size_t at = text.find("{n}"); at != std::string::npos; at = text.find("{n}", at))
        text.replace(at, 3, std::to_string(n));
    return text;
}

// Maps a description type name to a property type code, with an "mv-" prefix adding MV_FLAG, so
// "mv-string" gives PT_UNICODE | MV_FLAG; 0 means unknown, which ApplyProperties rejects.
uint16_t TypeCode(std::string name) {
    uint16_t multi = 0;
    if (name.rfind("mv-", 0) == 0) {
        multi = MV_FLAG;
        name = name.substr(3);
    }
    static const std::pair<const char*, uint16_t> kTypes[] = {
        {"i2", PT_SHORT},     {"i4", PT_LONG},     {"i8", PT_I8},          {"bool", PT_BOOLEAN},
        {"r4", PT_FLOAT},     {"r8", PT_DOUBLE},   {"cy", PT_CURRENCY},    {"apptime", PT_APPTIME},
        {"time", PT_SYSTIME}, {"error", PT_ERROR}, {"string", PT_UNICODE}, {"binary", PT_BINARY},
        {"guid", PT_CLSID}};
    for (const auto& [text, code] : kTypes)
        if (name == text) return uint16_t(code | multi);
    return 0;
}

// Converts the JSON value to storage matching the type; a JSON value of the wrong kind throws
// inside and comes back as an error status, as does a value IsWellFormed rejects.
Result<PropertyValue> ValueFromJson(uint16_t type, const json& v) {
    PropertyValue value;
    value.Type = type;
    const uint16_t base = type & ~uint16_t(MV_FLAG);
    auto one = [&](const json& item) -> PropertyValue::Storage {
        switch (base) {
            case PT_FLOAT:
            case PT_DOUBLE:
            case PT_APPTIME:
                return item.get<double>();
            case PT_BOOLEAN:
                // Booleans are stored as the integers 1 and 0.
                return int64_t(item.get<bool>() ? 1 : 0);
            case PT_UNICODE:
                return item.get<std::string>();
            case PT_BINARY:
                return FromHex(item.get<std::string>());
            case PT_CLSID: {
                auto g = Guid::Parse(item.get<std::string>());
                // A GUID that fails to parse becomes empty bytes.
                return g ? Bytes(g->Bytes.begin(), g->Bytes.end()) : Bytes();
            }
            // Every other type (i2, i4, i8, currency, time and error) is read as a JSON integer.
            default:
                return item.get<int64_t>();
        }
    };
    try {
        if (!IsMultiValued(type)) {
            value.Data = one(v);
        } else if (base == PT_FLOAT || base == PT_DOUBLE || base == PT_APPTIME) {
            value.Data = v.get<std::vector<double>>();
        } else if (base == PT_UNICODE) {
            value.Data = v.get<std::vector<std::string>>();
        } else if (base == PT_BINARY || base == PT_CLSID) {
            // Binary and GUID lists reuse the single-value conversion for each element, each of
            // which gives Bytes.
            std::vector<Bytes> items;
            for (const auto& item : v) items.push_back(std::get<Bytes>(one(item)));
            value.Data = std::move(items);
        } else {
            std::vector<int64_t> items;
            for (const auto& item : v) items.push_back(std::get<int64_t>(one(item)));
            value.Data = std::move(items);
        }
    } catch (const json::exception& e) {
        return StoreError(StoreReason::None, std::string("bad property value: ") + e.what());
    }
    if (!value.IsWellFormed()) return StoreError(StoreReason::None, "bad property value");
    return value;
}

// Adapts a recipient row's PropertyBag to the SetProperty form that ApplyProperties calls, turning
// a false from Set into an error.
struct BagTarget {
    PropertyBag& Bag;
    Status SetProperty(uint32_t tag, PropertyValue value) {
        return Bag.Set(tag, std::move(value)) ? Status::Ok()
                                              : StoreError(StoreReason::None, "bad property value");
    }
};

// Applies "properties" to any object with SetProperty.
template <typename Target>
Status ApplyProperties(Target& target, const json& list, PstFile& pst) {
    // A missing or non-array list sets nothing.
    if (!list.is_array()) return Status::Ok();
    for (const json& p : list) {
        const uint16_t type = TypeCode(p.value("type", ""));
        if (type == 0)
            return StoreError(StoreReason::None, "unknown property type " + p.value("type", ""));
        uint32_t tag = 0;
        if (p.contains("tag")) {
            // The tag is a hex string; only its id part is kept and joined with the declared type,
            // so the type entry decides the stored type.
            tag = uint32_t(std::stoul(p["tag"].get<std::string>(), nullptr, 16));
            tag = MakeTag(TagId(tag), type);
        } else if (p.contains("named")) {
            const json& n = p["named"];
            auto set = Guid::Parse(n.value("set", ""));
            if (!set)
                return StoreError(StoreReason::None, "bad property set " + n.value("set", ""));
            // A named property is keyed by a numeric lid when one is present, else by the name
            // string; the file maps it to a property id.
            NamedProperty name{*set, uint32_t{0}};
            if (n.contains("lid"))
                name.Key = n["lid"].get<uint32_t>();
            else
                name.Key = n.value("name", "");
            auto id = pst.GetNamedPropertyId(name);
            if (!id) return id.ToStatus();
            tag = MakeTag(*id, type);
        } else {
            return StoreError(StoreReason::None, "a property needs a tag or a name");
        }
        auto value = ValueFromJson(type, p["value"]);
        if (!value) return value.ToStatus();
        // Properties apply in list order, and the first failure returns, leaving earlier ones set.
        if (Status s = target.SetProperty(tag, std::move(*value)); !s) return s;
    }
    return Status::Ok();
}

// Fills one message from its description, where n is the repeat number substituted into texts;
// attachments holding an embedded message recurse with the same n.
Status FillMessage(Message& m, const json& item, size_t n, PstFile& pst) {
    // The statuses of these shortcut fields are discarded, so only explicit properties, recipients
    // and embedded messages can fail the call.
    if (item.contains("subject"))
        (void)m.SetProperty(0x0037001F, PropertyValue::Unicode(Substitute(item["subject"], n)));
    if (item.contains("body"))
        (void)m.SetProperty(0x1000001F, PropertyValue::Unicode(Substitute(item["body"], n)));
    if (item.contains("html"))
        (void)m.SetProperty(0x10130102, PropertyValue::Binary([&] {
                                const std::string html = Substitute(item["html"], n);
                                return Bytes(html.begin(), html.end());
                            }()));
    if (item.contains("read"))
        (void)m.SetProperty(0x0E070003, PropertyValue::Int32(item["read"].get<bool>() ? 1 : 0));
    if (Status s = ApplyProperties(m, item.value("properties", json::array()), pst); !s) return s;
    for (const json& r : item.value("recipients", json::array())) {
        PropertyBag row;
        const std::string kind = r.value("type", "to");
        // Recipient type "cc" gives 2, "bcc" gives 3, and "to" or any other text gives 1.
        row.Set(0x0C150003, PropertyValue::Int32(kind == "cc" ? 2 : kind == "bcc" ? 3 : 1));
        if (r.contains("name")) row.Set(0x3001001F, PropertyValue::Unicode(r["name"]));
        if (r.contains("email")) row.Set(0x3003001F, PropertyValue::Unicode(r["email"]));
        // The address type defaults to SMTP when the description gives none.
        row.Set(0x3002001F, PropertyValue::Unicode(r.value("addressType", "SMTP")));
        BagTarget target{row};
        if (Status s = ApplyProperties(target, r.value("properties", json::array()), pst); !s)
            return s;
        m.AddRecipient(std::move(row));
    }
    for (const json& a : item.value("attachments", json::array())) {
        Attachment& attachment = m.AddAttachment();
        // The filename is written to three properties, one of them the same name property a
        // recipient's name uses.
        if (a.contains("filename")) {
            (void)attachment.SetProperty(0x3707001F, PropertyValue::Unicode(a["filename"]));
            (void)attachment.SetProperty(0x3704001F, PropertyValue::Unicode(a["filename"]));
            (void)attachment.SetProperty(0x3001001F, PropertyValue::Unicode(a["filename"]));
        }
        if (a.contains("mime"))
            (void)attachment.SetProperty(0x370E001F, PropertyValue::Unicode(a["mime"]));
        // Data sources are exclusive and chosen in this order: embedded message, text, hex, then
        // generated size; an attachment with none of them has no data.
        if (a.contains("embedded")) {
            // The inner message is created in Deleted Items, filled from the nested description,
            // then attached.
            auto inner =
                pst.CreateMessage(pst.DeletedItems(), a["embedded"].value("class", "IPM.Note"));
            if (!inner) return inner.ToStatus();
            if (Status s = FillMessage(**inner, a["embedded"], n, pst); !s) return s;
            attachment.SetEmbeddedMessage(**inner);
            // Without a filename, the embedded message's subject, with {n} replaced, becomes the
            // attachment's name.
            if (!a.contains("filename") && a["embedded"].contains("subject"))
                (void)attachment.SetProperty(
                    0x3001001F, PropertyValue::Unicode(Substitute(a["embedded"]["subject"], n)));
        } else if (a.contains("text")) {
            const std::string text = Substitute(a["text"], n);
            attachment.SetData(Bytes(text.begin(), text.end()));
        } else if (a.contains("hex")) {
            attachment.SetData(FromHex(a["hex"]));
        } else if (a.contains("size")) {
            const uint64_t size = a["size"].get<uint64_t>();
            const bool counter = a.value("fill", "zero") == "counter";
            // The generator works from absolute offsets, so its bytes do not depend on how the
            // writer splits its reads. With counter fill, the byte at offset 8192 is (8192 * 7 +
            // 1) mod 256 = 1; otherwise every byte is zero.
            attachment.SetDataSource(size, [counter](uint64_t offset, std::span<uint8_t> out) {
                for (size_t i = 0; i < out.size(); ++i)
                    out[i] = counter ? uint8_t((offset + i) * 7 + ((offset + i) >> 13)) : 0;
                return true;
            });
        }
        if (Status s = ApplyProperties(attachment, a.value("properties", json::array()), pst); !s)
            return s;
    }
    return Status::Ok();
}

Status WriteItems(PstFile& pst, FolderId folder, const json& items) {
    for (const json& item : items) {
        // repeat defaults to 1, and 0 writes nothing; n counts from 1 for {n}.
        const size_t repeat = item.value("repeat", size_t{1});
        for (size_t n = 1; n <= repeat; ++n) {
            auto m = pst.CreateMessage(folder, item.value("class", "IPM.Note"),
                                       item.value("associated", false));
            if (!m) return m.ToStatus();
            if (Status s = FillMessage(**m, item, n, pst); !s) return s;
            // Each message is saved only after it is fully filled.
            if (Status s = (*m)->Save(); !s) return s;
        }
    }
    return Status::Ok();
}

// Depth first: a folder's items are written before its subfolders, and each subfolder is created
// under its parent's new id.
Status WriteFolders(PstFile& pst, FolderId parent, const json& folders) {
    for (const json& f : folders) {
        auto id = pst.CreateFolder(parent, f.value("name", ""), f.value("class", ""));
        if (!id) return id.ToStatus();
        if (Status s = WriteItems(pst, *id, f.value("items", json::array())); !s) return s;
        if (Status s = WriteFolders(pst, *id, f.value("folders", json::array())); !s) return s;
    }
    return Status::Ok();
}

}  // namespace

Status WritePstFromDescription(const json& description, const std::string& path) {
    CreateOptions options;
    const std::string layout = description.value("layout", "unicode");
    // The layout defaults to unicode and the encoding to permute; an unknown name fails before any
    // file is created.
    if (layout == "ansi")
        options.FileLayout = Layout::Ansi;
    else if (layout == "unicode4k")
        options.FileLayout = Layout::Unicode4K;
    else if (layout != "unicode")
        return StoreError(StoreReason::None, "unknown layout " + layout);
    const std::string encoding = description.value("encoding", "permute");
    if (encoding == "none")
        options.Encoding = BlockEncoding::None;
    else if (encoding == "cyclic")
        options.Encoding = BlockEncoding::Cyclic;
    else if (encoding != "permute")
        return StoreError(StoreReason::None, "unknown encoding " + encoding);
    // Keeps the options' own default display name when the description gives none.
    options.DisplayName = description.value("displayName", options.DisplayName);
    auto pst = PstFile::Create(path, options);
    if (!pst) return pst.ToStatus();
    // JSON type errors met while writing folders and items come back as a status instead of
    // escaping.
    try {
        if (Status s = WriteFolders(**pst, (*pst)->IpmSubtree(),
                                    description.value("folders", json::array()));
            !s)
            return s;
        // Deleted items are written after the whole folder tree.
        if (Status s = WriteItems(**pst, (*pst)->DeletedItems(),
                                  description.value("deletedItems", json::array()));
            !s)
            return s;
    } catch (const json::exception& e) {
        return StoreError(StoreReason::None, std::string("bad description: ") + e.what());
    }
    // After a complete write, the status of Close is the result.
    return (*pst)->Close();
}

}  // namespace pelmora::pststore::test_pst
