#pragma once
// Decodes one node of the source file into an item record: its property context, its
// attachment table and attachment objects (with their embedded messages), and its recipient
// table.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "pst/BlockReader.h"
#include "pst/NamedPropMap.h"
#include "pst/PstItem.h"

namespace pelmora {

class EmbeddedMessageSink;
class PropertyMapper;

// Whether the first recipient row of each type (0 originator, 1 To, 2 Cc, 3 Bcc) of the last
// recipient table read held a complete address; types without rows keep their earlier value.
struct RecipientCompleteness {
    std::array<bool, 4> ByType{};
};

// How much of a node a decode reads.
enum class DecodeScope {
    // Everything, for writing the item.
    WholeItem,
    // What tells what the item is and whom it concerns. The bytes of bodies, of attachments'
    // own values and of attached objects that are not messages stay unread: such a value
    // comes out present but empty. Everything else (kinds, parts, texts, attachment rows,
    // embedded messages, recipients and their completeness) comes out as a whole decode
    // gives it.
    Classification,
};

struct ItemNodeContext {
    const BlockReader& Reader;
    PropertyMapper& Mapper;
    const NamedPropMap* Names = nullptr;
    // Handed each embedded message as soon as it is decoded, when set.
    EmbeddedMessageSink* EmbeddedSink = nullptr;
    RecipientCompleteness& Recipients;
    DecodeScope Scope = DecodeScope::WholeItem;
};

// The item of one node; null when the node has no data block or its data cannot be read as a
// property context.
// What the node names but could not be read is listed in PstItem::UnreadParts.
std::unique_ptr<PstItem> ParseItemNode(const ItemNodeContext& context, const NodeLocator& locator);

// The name-to-id map held by a candidate node; nothing when the node holds no whole map.
std::optional<NamedPropMap> ParseNamedPropMapNode(const BlockReader& reader,
                                                  const NodeLocator& candidate);

}  // namespace pelmora
