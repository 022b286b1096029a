#pragma once
// Named calls on the output store's objects, one class per object family. Each method makes
// exactly one call of split/AutomationCalls.h; puts and methods answer false when the object
// refused the call, getters answer Called<T> with Ok false then. On an empty driver every
// method does nothing and answers an empty value.
#include <cstdint>
#include <string>

#include "split/AutomationCalls.h"

namespace pelmora {

class RdoSessionDispatch : public DispatchDriver {
  public:
    using DispatchDriver::DispatchDriver;
    explicit RdoSessionDispatch(DispatchDriver driver) : DispatchDriver(std::move(driver)) {}

    Called<std::string> GetOutlookVersion() const { return CallText(calls::SessionVersion); }
    bool Logoff() const { return Call(calls::SessionLogoff); }
    Called<DispatchDriver> OpenItemById(const std::string& entryId, const std::string& storeEntryId,
                                        int32_t flags) const {
        return CallObject(calls::SessionOpenItem, {entryId, storeEntryId, flags});
    }
};

class FolderDispatch : public DispatchDriver {
  public:
    using DispatchDriver::DispatchDriver;
    explicit FolderDispatch(DispatchDriver driver) : DispatchDriver(std::move(driver)) {}

    Called<DispatchDriver> GetItems() const { return CallObject(calls::FolderItems); }
};

class ItemCollectionDispatch : public DispatchDriver {
  public:
    using DispatchDriver::DispatchDriver;
    explicit ItemCollectionDispatch(DispatchDriver driver) : DispatchDriver(std::move(driver)) {}

    Called<DispatchDriver> Add(const std::string& messageClass) const {
        return CallObject(calls::ItemsAdd, {messageClass});
    }
};

// The calls every item kind shares; the kind families below add their own.
class MapiItemDispatch : public DispatchDriver {
  public:
    using DispatchDriver::DispatchDriver;
    explicit MapiItemDispatch(DispatchDriver driver) : DispatchDriver(std::move(driver)) {}

    Called<std::string> GetSubject() const { return CallText(calls::ItemSubjectGet); }
    // Property id of a named property in the high 16 bits; the caller ORs in the type.
    Called<int32_t> GetNamedPropertyId(const std::string& setGuid, DispatchValue idOrName) const {
        return CallInt32(calls::ItemNamedPropertyId, {setGuid, std::move(idOrName)});
    }
    bool SetPropertyByTag(int32_t tag, DispatchValue value) const {
        return Call(calls::ItemPropertyByTag, {tag, std::move(value)});
    }
    bool Save() const { return Call(calls::ItemSave); }
    bool SetMessageClass(const std::string& text) const {
        return Call(calls::ItemMessageClass, {text});
    }
    bool Delete() const { return Call(calls::ItemDelete, {int32_t{0}}); }
    bool SetRtfBody(const std::string& rtf) const { return Call(calls::ItemRtfBody, {rtf}); }
    Called<DispatchDriver> GetAttachments() const { return CallObject(calls::ItemAttachments); }
    Called<DispatchDriver> GetRecipients() const { return CallObject(calls::ItemRecipients); }
    bool SetPostAttachmentFlag(bool value) const {
        return Call(calls::ItemPostAttachmentFlag, {value});
    }
    Called<std::string> GetEntryId() const { return CallText(calls::ItemEntryId); }
};

class ContactItemDispatch : public MapiItemDispatch {
  public:
    using MapiItemDispatch::MapiItemDispatch;

    bool SetPictureFromFile(const std::string& path) const {
        return Call(calls::ContactPictureFromFile, {path});
    }
};

class TaskItemDispatch : public MapiItemDispatch {
  public:
    using MapiItemDispatch::MapiItemDispatch;

    bool AfterRecipientsSet() const { return Call(calls::TaskAfterRecipientsSet); }
};

class NoteItemDispatch : public MapiItemDispatch {
  public:
    using MapiItemDispatch::MapiItemDispatch;

    // Colour index (0 blue, 1 green, 2 pink, 3 yellow, 4 white), position and size in pixels.
    bool SetColor(int32_t value) const { return Call(calls::NoteColor, {value}); }
    bool SetLeft(int32_t value) const { return Call(calls::NoteX, {value}); }
    bool SetTop(int32_t value) const { return Call(calls::NoteY, {value}); }
    bool SetHeight(int32_t value) const { return Call(calls::NoteHeight, {value}); }
    bool SetWidth(int32_t value) const { return Call(calls::NoteWidth, {value}); }
};

class DistListItemDispatch : public MapiItemDispatch {
  public:
    using MapiItemDispatch::MapiItemDispatch;

    bool SetName(const std::string& name) const { return Call(calls::DistListName, {name}); }
    bool AddMember(const std::string& name, const std::string& address,
                   const std::string& addressType) const {
        return Call(calls::DistListAddMember, {name, address, addressType});
    }
};

class AttachmentCollectionDispatch : public DispatchDriver {
  public:
    using DispatchDriver::DispatchDriver;
    explicit AttachmentCollectionDispatch(DispatchDriver driver)
        : DispatchDriver(std::move(driver)) {}

    // source: a file path (text) or an item (object); type 5 for an embedded item.
    Called<DispatchDriver> Add(DispatchValue source, int32_t type, int32_t position,
                               const std::string& displayName) const {
        return CallObject(calls::AttachmentsAdd, {std::move(source), type, position, displayName});
    }
    // An attachment by value whose bytes the store reads from `reader` (split/SourceValueReader.h)
    // while the item is saved.
    Called<DispatchDriver> AddFromReader(pststore::DispatchObjectPtr reader, int32_t type,
                                         int32_t position, const std::string& displayName) const {
        return CallObject(calls::AttachmentsAddFromReader,
                          {DispatchValue(std::move(reader)), type, position, displayName});
    }
    // Lists the attachments' value of that tag in the item's attachment table.
    bool AddTableColumn(int32_t tag) const { return Call(calls::AttachmentsTableColumn, {tag}); }
};

class AttachmentDispatch : public DispatchDriver {
  public:
    using DispatchDriver::DispatchDriver;
    explicit AttachmentDispatch(DispatchDriver driver) : DispatchDriver(std::move(driver)) {}

    bool SetPropertyByTag(int32_t tag, DispatchValue value) const {
        return Call(calls::AttachmentPropertyByTag, {tag, std::move(value)});
    }
    bool RemoveByTag(int32_t tag) const { return Call(calls::AttachmentRemoveByTag, {tag}); }
    bool SetHidden(bool value) const { return Call(calls::AttachmentHidden, {value}); }
    bool Save() const { return Call(calls::AttachmentSave); }
};

class RecipientCollectionDispatch : public DispatchDriver {
  public:
    using DispatchDriver::DispatchDriver;
    explicit RecipientCollectionDispatch(DispatchDriver driver)
        : DispatchDriver(std::move(driver)) {}

    bool AddByName(const std::string& text) const {
        return Call(calls::RecipientsAddByName, {text});
    }
    // kind: 1 To, 2 Cc, 3 Bcc.
    bool Add(const std::string& name, const std::string& address, const std::string& addressType,
             int32_t kind) const {
        return Call(calls::RecipientsAdd, {name, address, addressType, kind});
    }
    // The same, answering the new row.
    Called<DispatchDriver> AddRow(const std::string& name, const std::string& address,
                                  const std::string& addressType, int32_t kind) const {
        return CallObject(calls::RecipientsAdd, {name, address, addressType, kind});
    }
};

class RecipientDispatch : public DispatchDriver {
  public:
    using DispatchDriver::DispatchDriver;
    explicit RecipientDispatch(DispatchDriver driver) : DispatchDriver(std::move(driver)) {}

    bool SetPropertyByTag(int32_t tag, DispatchValue value) const {
        return Call(calls::RecipientPropertyByTag, {tag, std::move(value)});
    }
    bool RemoveByTag(int32_t tag) const { return Call(calls::RecipientRemoveByTag, {tag}); }
};

}  // namespace pelmora
