#pragma once
// The state behind a PstFile: the node database, the folder tree with its table rows, the
// named-property map, and the writing and reading of messages.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "pststore/Heap.h"
#include "pststore/NodeDatabase.h"
#include "pststore/PackedRows.h"
#include "pststore/PstWriter.h"

namespace pelmora::pststore::detail {

struct FolderState {
    uint32_t Nid = 0;
    uint32_t Parent = 0;
    PropertyBag Properties;
    std::vector<uint32_t> Children;
    PackedRows Contents;    // message nid -> contents-table row
    PackedRows Associated;  // associated message nid -> row
};

class StoreState : public std::enable_shared_from_this<StoreState> {
  public:
    StoreState(std::unique_ptr<NodeDatabase> db, const CreateOptions& options,
               std::array<uint8_t, 16> recordKey);

    bool IsOpen() const { return db_ && db_->IsOpen(); }
    NodeDatabase& Db() { return *db_; }
    const CreateOptions& Options() const { return options_; }
    const std::array<uint8_t, 16>& RecordKey() const { return recordKey_; }
    Bytes EntryIdOf(uint32_t nid) const;

    FolderState* FindFolder(uint32_t nid);
    const FolderState* FindFolder(uint32_t nid) const;
    Result<uint32_t> AddFolder(uint32_t parent, std::string_view name,
                               std::string_view containerClass);
    Status RemoveFolder(uint32_t nid);
    // A saved message is a node of its own whose parent is its folder.
    bool HasMessage(uint32_t nid) const;
    uint32_t FolderOfMessage(uint32_t nid) const;

    Result<uint16_t> NamedPropertyId(const NamedProperty& name);

    std::unique_ptr<Message> NewMessage(uint32_t folder, bool associated);
    Status SaveMessage(Message& message);
    Result<std::unique_ptr<Message>> LoadMessage(uint32_t nid);
    Status RemoveMessage(uint32_t nid);

    Status Close();
    // Bytes closing will add to the file as it stands: the folders' tables and the B-trees.
    uint64_t ClosingBytes() const;

  private:
    // Changes a folder's rows and keeps the totals of all folders' rows with them.
    template <typename Change>
    void ChangeRows(PackedRows& rows, Change change);
    Status WriteAndFinish();
    // storedSize, where given, receives the size the message records (PR_MESSAGE_SIZE).
    Result<std::pair<uint64_t, uint64_t>> WriteMessage(const Message& message, uint32_t nid,
                                                       uint64_t* storedSize = nullptr);
    // storedSize receives the attachment object's PR_ATTACH_SIZE, which its row in the
    // message's attachment table repeats.
    Result<std::pair<uint64_t, uint64_t>> WriteAttachment(const Attachment& attachment,
                                                          uint32_t number,
                                                          PropertyValue& storedSize);
    Result<std::pair<uint64_t, uint64_t>> WriteTable(const std::vector<uint32_t>& columns,
                                                     const std::vector<TableRow>& rows);
    Result<std::pair<uint64_t, uint64_t>> WriteTable(const std::vector<uint32_t>& columns,
                                                     size_t rowCount, const TableRowSource& rowAt);
    Result<std::pair<uint64_t, uint64_t>> WriteProperties(const PropertyBag& properties);
    Status ReadMessage(Message& message, const NodeContent& node, const NodeSource& source);
    Status WriteFolder(const FolderState& folder);
    Status WriteFixedNodes();
    PropertyBag NameMapProperties() const;
    NodeSource Source();

    std::unique_ptr<NodeDatabase> db_;
    CreateOptions options_;
    std::array<uint8_t, 16> recordKey_;
    SpillFile rowSpill_;  // the bytes of every folder's contents-table rows
    std::map<uint32_t, FolderState> folders_;
    std::vector<NamedProperty> named_;
    uint32_t subnodeIndex_ = 1;  // subnode ids of the message being written
    uint64_t tableRows_ = 0;     // rows of every folder's contents tables
    uint64_t tableBytes_ = 0;    // their packed values
};

}  // namespace pelmora::pststore::detail
