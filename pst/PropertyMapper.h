#pragma once
// Turns decoded properties into the fields of an item record: creates the record's parts on
// demand, converts each known value into its field and decides the item's kind from its
// message class or, for a folder, its container class.
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "platform/CodePage.h"
#include "pst/NamedPropMap.h"
#include "pst/PropertyValue.h"
#include "pst/PstItem.h"

namespace pelmora {

class PropertyMapper {
  public:
    // legacyCodePage reads 8-bit texts of items that name no code page of their own.
    PropertyMapper(CodePageConverter& converter, uint32_t legacyCodePage)
        : converter_(converter), legacyCodePage_(legacyCodePage) {}

    // Fills the item from one set of its properties. With ownProperties, the set is the item's
    // own property context (and gives the code page its 8-bit texts use); otherwise it is an
    // attachment-table row or an attachment's own property context, and only attachment
    // properties are taken, into the attachment at the item's CurrentAttachment.
    void ProcessItemProperties(const PropertyRowSet& row, PstItem& item, bool ownProperties);

    // Text of a value by its type: UTF-16LE for PT_UNICODE, the code page for PT_STRING8, the
    // stored bytes for any other type; trailing NULs dropped. Absent when it has no data.
    Text DecodeText(const PropertyValue& value, uint32_t codePage);

    // A subject as stored: a leading U+0001 and the length of the subject's prefix, when
    // present, become the marker and prefix length; the rest is its text (absent when empty).
    ItemSubject DecodeSubject(const PropertyValue& value, uint32_t codePage);

    CodePageConverter& Converter() { return converter_; }

    // A list of 8-bit texts as an item keeps it: widened to UTF-16 from codePage, in the layout
    // of a list of UTF-16 texts. A list whose offsets do not fit is left as it is.
    void WidenTexts(PropertyValue& value, uint32_t codePage);

    // Adds the values of `row` to `stored` as the source keeps them (see StoredProperty), a
    // value replacing one of the same property; `names` gives the set of a named property (one
    // it does not know is left out). Left out too: values without bytes, objects and errors,
    // and `skipped` ids, whose values the record holds whole.
    void KeepStoredValues(const PropertyRowSet& row, uint32_t codePage, const NamedPropMap* names,
                          std::initializer_list<uint16_t> skipped, StoredProperties& stored);

  private:
    void MapItemProperties(const PropertyRowSet& row, PstItem& item);
    void MapAttachmentProperties(const PropertyRowSet& row, const PstItem& item,
                                 ItemAttachment& attachment);

    CodePageConverter& converter_;
    uint32_t legacyCodePage_;
};

// The kind a message class gives, by the ordered prefix table; None for an absent class and
// Other for a class no row names (the message writer takes both).
ItemKind KindOfMessageClass(const Text& messageClass);
// The kind a folder's container class gives.
ItemKind KindOfContainerClass(const Text& containerClass);
// Prefix test of the class table: ASCII letters match in either case.
bool MatchMessageClassPrefix(std::string_view text, std::string_view pattern);

}  // namespace pelmora
