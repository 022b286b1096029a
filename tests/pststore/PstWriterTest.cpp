// The store library writes PST files that independent readers (pffexport, readpst) read back
// exactly, and that pass the strict checker.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

#include "pststore/BlockTable.h"
#include "pststore/PstChecker.h"
#include "pststore/PstWriter.h"
#include "pststore/ReaderOutputs.h"
#include "support/BitwiseCrc.h"
#include "support/Fixtures.h"
#include "support/Sha256.h"

namespace pelmora::pststore {
namespace {

namespace fs = std::filesystem;
using test::ReaderFolders;
using test::ReaderItem;

constexpr uint32_t kSubject = 0x0037001F;
constexpr uint32_t kBody = 0x1000001F;
constexpr uint32_t kRecipientType = 0x0C150003;
constexpr uint32_t kDisplayName = 0x3001001F;
constexpr uint32_t kEmail = 0x3003001F;
constexpr uint32_t kAddressType = 0x3002001F;
constexpr uint32_t kLongFilename = 0x3707001F;
constexpr uint32_t kFilename = 0x3704001F;
constexpr uint32_t kMessageSize = 0x0E080003;

class Scratch {
  public:
    Scratch() : dir_(pelmora::test::MakeScratchDir("pststore")) {}
    ~Scratch() { fs::remove_all(dir_); }
    fs::path operator/(const std::string& name) const { return dir_ / name; }
    const fs::path& Dir() const { return dir_; }

  private:
    fs::path dir_;
};

Bytes Pattern(size_t size, uint8_t seed) {
    Bytes b(size);
    for (size_t i = 0; i < size; ++i) b[i] = uint8_t(i * 31 + seed + (i >> 11));
    return b;
}

std::string AsString(const Bytes& b) { return std::string(b.begin(), b.end()); }
std::string Digest(const Bytes& b) { return pelmora::test::Sha256Hex(b); }

PropertyBag Recipient(const std::string& name, const std::string& email, int type) {
    PropertyBag r;
    r.Set(kRecipientType, PropertyValue::Int32(type));
    r.Set(kDisplayName, PropertyValue::Unicode(name));
    r.Set(kEmail, PropertyValue::Unicode(email));
    r.Set(kAddressType, PropertyValue::Unicode("SMTP"));
    return r;
}

void AddFileAttachment(Message& m, const std::string& name, Bytes data) {
    Attachment& a = m.AddAttachment();
    ASSERT_TRUE(a.SetProperty(kLongFilename, PropertyValue::Unicode(name)));
    ASSERT_TRUE(a.SetProperty(kFilename, PropertyValue::Unicode(name)));
    a.SetData(std::move(data));
}

std::unique_ptr<Message> NewMessage(PstFile& pst, FolderId folder, const std::string& subject,
                                    const std::string& body) {
    auto m = pst.CreateMessage(folder, "IPM.Note");
    EXPECT_TRUE(m) << m.Message();
    EXPECT_TRUE((*m)->SetProperty(kSubject, PropertyValue::Unicode(subject)));
    EXPECT_TRUE((*m)->SetProperty(kBody, PropertyValue::Unicode(body)));
    return std::move(*m);
}

void ExpectCheckedClean(const fs::path& path) {
    const auto report = check::CheckPstFile(path.string());
    EXPECT_TRUE(report.Ok()) << report.Summary();
}

const ReaderItem* FindBySubject(const std::vector<ReaderItem>& items, const std::string& subject) {
    for (const auto& item : items)
        if (item.Subject == subject) return &item;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------

struct LayoutCase {
    const char* Name;
    Layout FileLayout;
    BlockEncoding Encoding;
};

// Test names and failure messages show the case by name.
void PrintTo(const LayoutCase& layoutCase, std::ostream* out) { *out << layoutCase.Name; }

class PstWriterLayouts : public ::testing::TestWithParam<LayoutCase> {};

// One store with nested folders, non-ASCII texts, recipients of each kind and attachments,
// written in every layout and encoding; both readers must see exactly what was written.
TEST_P(PstWriterLayouts, ReadersSeeFoldersItemsRecipientsAndAttachmentBytes) {
    Scratch scratch;
    const fs::path path = scratch / "out.pst";
    CreateOptions options;
    options.FileLayout = GetParam().FileLayout;
    options.Encoding = GetParam().Encoding;
    {
        auto created = PstFile::Create(path.string(), options);
        ASSERT_TRUE(created) << created.Message();
        PstFile& pst = **created;
        auto inbox = pst.CreateFolder(pst.IpmSubtree(), "Inbox", "IPF.Note");
        ASSERT_TRUE(inbox);
        auto sub = pst.CreateFolder(*inbox, "Unterordner Größe", "IPF.Note");
        ASSERT_TRUE(sub);
        ASSERT_TRUE(pst.CreateFolder(pst.IpmSubtree(), "Empty", "IPF.Note"));
        for (int i = 0; i < 3; ++i) {
            auto m = NewMessage(pst, *inbox, "Grüße " + std::to_string(i) + " 東京",
                                "Body ünïcode " + std::to_string(i));
            m->AddRecipient(Recipient("Åsa To", "asa@example.com", 1));
            m->AddRecipient(Recipient("Bob Cc", "bob@example.com", 2));
            AddFileAttachment(*m, "data" + std::to_string(i) + ".bin",
                              Pattern(1000 + 9000 * i, uint8_t(i)));
            ASSERT_TRUE(m->Save());
        }
        auto nested = NewMessage(pst, *sub, "nested item", "in the subfolder");
        ASSERT_TRUE(nested->Save());
        auto deleted = NewMessage(pst, pst.DeletedItems(), "deleted item", "in the wastebasket");
        ASSERT_TRUE(deleted->Save());
        ASSERT_TRUE(pst.Close());
    }
    ExpectCheckedClean(path);

    const auto pff = test::ReadWithPffExport(path, scratch.Dir());
    ASSERT_EQ(pff.Status, 0);
    const ReaderFolders& f = pff.Folders;
    const std::string top = "Top of Personal Folders";
    ASSERT_TRUE(f.count(top + "/Inbox"));
    ASSERT_TRUE(f.count(top + "/Empty"));
    ASSERT_TRUE(f.count(top + "/Deleted Items"));
    ASSERT_TRUE(f.count(top + "/Inbox/Unterordner Größe"));
    EXPECT_EQ(f.at(top + "/Inbox").size(), 3u);
    EXPECT_EQ(f.at(top + "/Empty").size(), 0u);
    EXPECT_EQ(f.at(top + "/Inbox/Unterordner Größe").size(), 1u);
    ASSERT_EQ(f.at(top + "/Deleted Items").size(), 1u);
    EXPECT_EQ(f.at(top + "/Deleted Items")[0].Subject, "deleted item");
    for (int i = 0; i < 3; ++i) {
        const ReaderItem* item =
            FindBySubject(f.at(top + "/Inbox"), "Grüße " + std::to_string(i) + " 東京");
        ASSERT_NE(item, nullptr) << i;
        EXPECT_EQ(item->Body, "Body ünïcode " + std::to_string(i));
        EXPECT_EQ(item->RecipientNames, (std::vector<std::string>{"Åsa To", "Bob Cc"}));
        EXPECT_EQ(item->RecipientEmails,
                  (std::vector<std::string>{"asa@example.com", "bob@example.com"}));
        ASSERT_EQ(item->Attachments.size(), 1u);
        EXPECT_EQ(item->Attachments[0].Bytes, AsString(Pattern(1000 + 9000 * i, uint8_t(i))));
    }

    const auto rp = test::ReadWithReadpst(path, scratch.Dir());
    ASSERT_EQ(rp.Status, 0);
    size_t total = 0;
    bool sawInbox = false;
    for (const auto& [folder, items] : rp.Folders) {
        total += items.size();
        if (folder.size() >= 6 && folder.compare(folder.size() - 6, 6, "/Inbox") == 0) {
            sawInbox = true;
            ASSERT_EQ(items.size(), 3u);
            for (int i = 0; i < 3; ++i) {
                const ReaderItem* item =
                    FindBySubject(items, "Grüße " + std::to_string(i) + " 東京");
                ASSERT_NE(item, nullptr) << i;
                ASSERT_EQ(item->Attachments.size(), 1u);
                EXPECT_EQ(item->Attachments[0].Name, "data" + std::to_string(i) + ".bin");
                EXPECT_EQ(item->Attachments[0].Bytes,
                          AsString(Pattern(1000 + 9000 * i, uint8_t(i))));
            }
        }
    }
    EXPECT_TRUE(sawInbox);
    EXPECT_EQ(total, 5u);

    const fs::path modules = test::PstExtractorModules();
    ASSERT_FALSE(modules.empty())
        << "node or pst-extractor is missing: run scripts/install-deps.sh";
    // pst-extractor reads neither ANSI nor cyclic-encoded files (PstExtractor.LimitsOnSampleFiles).
    if (GetParam().FileLayout == Layout::Ansi || GetParam().Encoding == BlockEncoding::Cyclic)
        return;
    const auto pe = test::ReadWithPstExtractor(path, modules);
    ASSERT_EQ(pe.Status, 0);
    const ReaderFolders& e = pe.Folders;
    ASSERT_TRUE(e.count(top + "/Inbox/Unterordner Größe"));
    EXPECT_EQ(e.at(top + "/Inbox/Unterordner Größe").size(), 1u);
    EXPECT_EQ(e.at(top + "/Empty").size(), 0u);
    ASSERT_EQ(e.at(top + "/Deleted Items").size(), 1u);
    ASSERT_EQ(e.at(top + "/Inbox").size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const ReaderItem* item =
            FindBySubject(e.at(top + "/Inbox"), "Grüße " + std::to_string(i) + " 東京");
        ASSERT_NE(item, nullptr) << i;
        EXPECT_EQ(item->Body, "Body ünïcode " + std::to_string(i));
        EXPECT_EQ(item->RecipientNames, (std::vector<std::string>{"Åsa To", "Bob Cc"}));
        EXPECT_EQ(item->RecipientEmails,
                  (std::vector<std::string>{"asa@example.com", "bob@example.com"}));
        ASSERT_EQ(item->Attachments.size(), 1u);
        EXPECT_EQ(item->Attachments[0].Name, "data" + std::to_string(i) + ".bin");
        EXPECT_EQ(item->Attachments[0].Sha256, Digest(Pattern(1000 + 9000 * i, uint8_t(i))));
        EXPECT_EQ(item->Attachments[0].ObjectSize, 1000 + 9000 * i);
        EXPECT_EQ(item->Attachments[0].RowSize, 1000 + 9000 * i);
    }
}

INSTANTIATE_TEST_SUITE_P(
    AllLayouts, PstWriterLayouts,
    ::testing::Values(LayoutCase{"UnicodePermute", Layout::Unicode, BlockEncoding::Permute},
                      LayoutCase{"UnicodeNone", Layout::Unicode, BlockEncoding::None},
                      LayoutCase{"UnicodeCyclic", Layout::Unicode, BlockEncoding::Cyclic},
                      LayoutCase{"AnsiPermute", Layout::Ansi, BlockEncoding::Permute},
                      LayoutCase{"AnsiNone", Layout::Ansi, BlockEncoding::None},
                      LayoutCase{"AnsiCyclic", Layout::Ansi, BlockEncoding::Cyclic},
                      LayoutCase{"Unicode4kPermute", Layout::Unicode4K, BlockEncoding::Permute},
                      LayoutCase{"Unicode4kCompressed", Layout::Unicode4K, BlockEncoding::None}),
    [](const auto& info) { return std::string(info.param.Name); });

// ---------------------------------------------------------------------------------------------

// Values past one block and past one heap: a two-level block tree (over 8 MB), hundreds of
// recipients and attachments (tables in subnodes, multi-level row indexes) and hundreds of
// properties (a multi-level property tree).
TEST(PstWriterLarge, BigAttachmentManyRecipientsAttachmentsAndProperties) {
    Scratch scratch;
    const fs::path path = scratch / "large.pst";
    const size_t bigSize = 9 * 1024 * 1024 + 123;
    // pst-extractor takes minutes over hundreds of recipients or attachments (it parses the
    // table again for each row) and skips a message whose property tree has two levels, so it
    // reads a second, smaller file: 61 recipients, 60 attachments, no such message.
    auto write = [&](const fs::path& where, bool full) {
        auto created = PstFile::Create(where.string());
        ASSERT_TRUE(created);
        PstFile& pst = **created;
        auto folder = pst.CreateFolder(pst.IpmSubtree(), "Large", "IPF.Note");
        ASSERT_TRUE(folder);
        auto big = NewMessage(pst, *folder, "big attachment", std::string(20000, 'x'));
        AddFileAttachment(*big, "big.bin", Pattern(bigSize, 7));
        ASSERT_TRUE(big->Save());

        auto many = NewMessage(pst, *folder, "many recipients", "r");
        for (int i = 0; i < (full ? 520 : 61); ++i)
            many->AddRecipient(Recipient("Person " + std::to_string(i),
                                         "p" + std::to_string(i) + "@example.com", 1 + i % 3));
        const Status manySaved = many->Save();
        ASSERT_TRUE(manySaved) << manySaved.Message();

        auto attachments = NewMessage(pst, *folder, "many attachments", "a");
        const int count = full ? 410 : 60;
        for (int i = 0; i < count; ++i)
            AddFileAttachment(*attachments, "a" + std::to_string(i) + ".txt",
                              Pattern(50 + i, uint8_t(i)));
        ASSERT_TRUE(attachments->Save());

        if (!full) {
            ASSERT_TRUE(pst.Close());
            return;
        }
        auto props = NewMessage(pst, *folder, "many properties", "p");
        for (uint32_t i = 0; i < 600; ++i) {
            auto id = pst.GetNamedPropertyId({kPsPublicStrings, "Field" + std::to_string(i)});
            ASSERT_TRUE(id);
            ASSERT_TRUE(props->SetProperty(MakeTag(*id, PT_UNICODE),
                                           PropertyValue::Unicode("value " + std::to_string(i))));
        }
        ASSERT_TRUE(props->Save());
        ASSERT_TRUE(pst.Close());
    };
    write(path, true);
    ExpectCheckedClean(path);

    const auto pff = test::ReadWithPffExport(path, scratch.Dir());
    ASSERT_EQ(pff.Status, 0);
    const auto& items = pff.Folders.at("Top of Personal Folders/Large");
    ASSERT_EQ(items.size(), 4u);
    const ReaderItem* big = FindBySubject(items, "big attachment");
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->Body, std::string(20000, 'x'));
    ASSERT_EQ(big->Attachments.size(), 1u);
    EXPECT_TRUE(big->Attachments[0].Bytes == AsString(Pattern(bigSize, 7)));
    const ReaderItem* many = FindBySubject(items, "many recipients");
    ASSERT_NE(many, nullptr);
    ASSERT_EQ(many->RecipientNames.size(), 520u);
    EXPECT_EQ(many->RecipientNames[519], "Person 519");
    EXPECT_EQ(many->RecipientEmails[0], "p0@example.com");
    const ReaderItem* attachments = FindBySubject(items, "many attachments");
    ASSERT_NE(attachments, nullptr);
    ASSERT_EQ(attachments->Attachments.size(), 410u);
    size_t matched = 0;
    for (const auto& a : attachments->Attachments) {
        const int i = std::stoi(a.Name.substr(a.Name.find("_a") + 2));
        matched += a.Bytes == AsString(Pattern(50 + i, uint8_t(i)));
    }
    EXPECT_EQ(matched, 410u);
    EXPECT_NE(FindBySubject(items, "many properties"), nullptr);

    const auto rp = test::ReadWithReadpst(path, scratch.Dir());
    ASSERT_EQ(rp.Status, 0);
    const ReaderItem* rbig = nullptr;
    for (const auto& [folder, list] : rp.Folders)
        if (const ReaderItem* found = FindBySubject(list, "big attachment")) rbig = found;
    ASSERT_NE(rbig, nullptr);
    ASSERT_EQ(rbig->Attachments.size(), 1u);
    EXPECT_TRUE(rbig->Attachments[0].Bytes == AsString(Pattern(bigSize, 7)));

    const fs::path modules = test::PstExtractorModules();
    ASSERT_FALSE(modules.empty())
        << "node or pst-extractor is missing: run scripts/install-deps.sh";
    const fs::path smaller = scratch / "large-fewer-attachments.pst";
    write(smaller, false);
    ExpectCheckedClean(smaller);
    const auto pe = test::ReadWithPstExtractor(smaller, modules);
    ASSERT_EQ(pe.Status, 0);
    const auto& eitems = pe.Folders.at("Top of Personal Folders/Large");
    ASSERT_EQ(eitems.size(), 3u);
    const ReaderItem* ebig = FindBySubject(eitems, "big attachment");
    ASSERT_NE(ebig, nullptr);
    ASSERT_EQ(ebig->Attachments.size(), 1u);
    EXPECT_EQ(ebig->Attachments[0].Sha256, Digest(Pattern(bigSize, 7)));
    const ReaderItem* emany = FindBySubject(eitems, "many recipients");
    ASSERT_NE(emany, nullptr);
    ASSERT_EQ(emany->RecipientNames.size(), 61u);
    EXPECT_EQ(emany->RecipientNames[60], "Person 60");
    EXPECT_EQ(emany->RecipientEmails[60], "p60@example.com");
    const ReaderItem* eattachments = FindBySubject(eitems, "many attachments");
    ASSERT_NE(eattachments, nullptr);
    ASSERT_EQ(eattachments->Attachments.size(), 60u);
    size_t digests = 0;
    for (const auto& a : eattachments->Attachments) {
        const int i = std::stoi(a.Name.substr(1));
        digests += a.Sha256 == Digest(Pattern(50 + i, uint8_t(i)));
    }
    EXPECT_EQ(digests, 60u);
}

// An embedded message is a deep copy: its own recipients and attachments come along, and
// changing the source afterwards does not change the copy. Its size is recorded alike on the
// attachment object and in the attachment table's row.
TEST(PstWriterEmbedded, EmbeddedMessageIsADeepCopyReadersOpen) {
    Scratch scratch;
    const fs::path path = scratch / "embedded.pst";
    {
        auto created = PstFile::Create(path.string());
        ASSERT_TRUE(created);
        PstFile& pst = **created;
        auto inner = NewMessage(pst, pst.DeletedItems(), "inner message", "inner body");
        inner->AddRecipient(Recipient("Inner Person", "inner@example.com", 1));
        AddFileAttachment(*inner, "inner.txt", Pattern(3000, 3));
        auto outer = NewMessage(pst, pst.IpmSubtree(), "outer message", "outer body");
        Attachment& a = outer->AddAttachment();
        ASSERT_TRUE(a.SetProperty(kDisplayName, PropertyValue::Unicode("inner message")));
        Message& copy = a.SetEmbeddedMessage(*inner);
        ASSERT_TRUE(inner->SetProperty(kSubject, PropertyValue::Unicode("changed later")));
        ASSERT_EQ(copy.GetProperty(kSubject)->AsText()->c_str(), std::string("inner message"));
        ASSERT_TRUE(outer->Save());
        // Another copy, which gives its own size.
        auto sized = NewMessage(pst, pst.DeletedItems(), "outer of a sized message", "body");
        Message& given = sized->AddAttachment().SetEmbeddedMessage(*inner);
        ASSERT_TRUE(given.SetProperty(kMessageSize, PropertyValue::Int32(4321)));
        ASSERT_TRUE(sized->Save());
        ASSERT_TRUE(pst.Close());
    }
    ExpectCheckedClean(path);
    const auto pff = test::ReadWithPffExport(path, scratch.Dir());
    ASSERT_EQ(pff.Status, 0);
    const auto& items = pff.Folders.at("Top of Personal Folders");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].Subject, "outer message");
    ASSERT_EQ(items[0].Attachments.size(), 1u);
    ASSERT_TRUE(items[0].Attachments[0].Embedded);
    // pffexport writes the embedded item as a folder holding a message folder.
    fs::path embeddedDir;
    for (const auto& e : fs::recursive_directory_iterator(scratch / "pffexport.export"))
        if (e.path().filename() == "OutlookHeaders.txt" &&
            e.path().string().find("Attachments") != std::string::npos)
            embeddedDir = e.path().parent_path();
    ASSERT_FALSE(embeddedDir.empty());
    std::ifstream headers(embeddedDir / "OutlookHeaders.txt");
    std::string text((std::istreambuf_iterator<char>(headers)), {});
    EXPECT_NE(text.find("inner message"), std::string::npos);
    std::ifstream recipients(embeddedDir / "Recipients.txt");
    std::string rtext((std::istreambuf_iterator<char>(recipients)), {});
    EXPECT_NE(rtext.find("inner@example.com"), std::string::npos);
    std::ifstream attached(embeddedDir / "Attachments" / "1_inner.txt", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(attached)), {});
    EXPECT_EQ(bytes, AsString(Pattern(3000, 3)));

    const fs::path modules = test::PstExtractorModules();
    ASSERT_FALSE(modules.empty())
        << "node or pst-extractor is missing: run scripts/install-deps.sh";
    const auto pe = test::ReadWithPstExtractor(path, modules);
    ASSERT_EQ(pe.Status, 0);
    const auto& eitems = pe.Folders.at("Top of Personal Folders");
    ASSERT_EQ(eitems.size(), 1u);
    ASSERT_EQ(eitems[0].Attachments.size(), 1u);
    // It names the attachment an embedded message but, as for the sample files the format's
    // own client wrote, does not open it.
    const test::ReaderAttachment& embedded = eitems[0].Attachments[0];
    EXPECT_TRUE(embedded.Embedded);
    // The attachment's size is the embedded message's, counted where the message gives none,
    // and its row of the attachment table gives the size its object gives.
    EXPECT_GT(embedded.ObjectSize, 3000);
    EXPECT_EQ(embedded.RowSize, embedded.ObjectSize);
    const auto& deleted = pe.Folders.at("Top of Personal Folders/Deleted Items");
    ASSERT_EQ(deleted.size(), 1u);
    ASSERT_EQ(deleted[0].Attachments.size(), 1u);
    EXPECT_EQ(deleted[0].Attachments[0].ObjectSize, 4321);
    EXPECT_EQ(deleted[0].Attachments[0].RowSize, 4321);
}

// An attachment table lists the template's columns and those its message names, whether the
// attachments hold them or not, and nothing more; a message that names none lists the store's
// own set. Read back through pffexport, which lists every column of the table.
TEST(PstWriterAttachmentTable, ListsTheTemplatesColumnsAndTheNamedOnes) {
    Scratch scratch;
    const fs::path path = scratch / "columns.pst";
    constexpr uint32_t kAttachFlags = 0x37140003, kContentId = 0x3712001F;
    {
        auto created = PstFile::Create(path.string());
        ASSERT_TRUE(created);
        PstFile& pst = **created;
        for (FolderId folder : {pst.IpmSubtree(), pst.DeletedItems()}) {
            auto m = NewMessage(pst, folder, "with a file", "body");
            AddFileAttachment(*m, "a.txt", Pattern(100, 1));
            ASSERT_TRUE(m->Attachments()[0].SetProperty(kDisplayName,
                                                        PropertyValue::Unicode("shown name")));
            ASSERT_TRUE(m->Attachments()[0].SetProperty(kAttachFlags, PropertyValue::Int32(4)));
            if (folder == pst.IpmSubtree()) {
                for (uint32_t tag : {kAttachFlags, kContentId})
                    ASSERT_TRUE(m->AddAttachmentColumn(tag));
            }
            ASSERT_TRUE(m->Save());
        }
        ASSERT_TRUE(pst.Close());
    }
    const fs::path target = scratch / "export";
    ASSERT_EQ(pelmora::test::RunCommand(
                  "pffexport -q -d -t " + pelmora::test::ShellQuote(target.string()) + " " +
                  pelmora::test::ShellQuote(path.string()) + " >/dev/null 2>&1"),
              0);
    const fs::path top = target.string() + ".export/Top of Personal Folders";
    auto table = [](const fs::path& message) {
        const auto rows =
            test::ParseItemValueSets(test::ReadFile(message / "Attachments" / "ItemValues.txt"));
        return rows.size() == 1 ? rows[0] : std::map<std::string, test::ItemValue>();
    };
    // pffexport numbers a folder's entries with its subfolders first.
    const auto named = table(top / "Message00002");
    std::set<std::string> columns;
    for (const auto& [key, value] : named) columns.insert(key);
    EXPECT_EQ(columns, (std::set<std::string>{"67f2", "67f3", "e20", "3704", "3705", "370b", "3714",
                                              "3712"}));
    EXPECT_EQ(named.at("3704").Bytes, std::string("a\0.\0t\0x\0t\0", 10));
    EXPECT_TRUE(named.at("3712").Bytes.empty());  // a column no attachment fills
    const auto own = table(top / "Deleted Items" / "Message00001");
    for (const char* key : {"3001", "3707", "3714", "7ffa", "7ffe"})
        EXPECT_TRUE(own.contains(key)) << key;

    auto m = PstFile::Create((scratch / "full.pst").string());
    ASSERT_TRUE(m);
    auto message = NewMessage(**m, (*m)->IpmSubtree(), "many columns", "body");
    for (uint32_t id = 0; id < 240; ++id)
        ASSERT_TRUE(message->AddAttachmentColumn((0x4000 + id) << 16 | 3));
    EXPECT_FALSE(message->AddAttachmentColumn(0x50000003));
    EXPECT_TRUE(message->AddAttachmentColumn(0x40000003));  // already listed
}

// A split nests items as it copies them: each held copy, with a file attachment, is attached to
// the next one out and then deleted. Every level's blocks stay in use, however deep the
// nesting goes, and every deleted copy's blocks are freed.
TEST(PstWriterEmbedded, HeldCopiesNestedFourDeepLeaveNoUnusedBlock) {
    Scratch scratch;
    const fs::path path = scratch / "nested.pst";
    {
        auto created = PstFile::Create(path.string());
        ASSERT_TRUE(created);
        PstFile& pst = **created;
        auto held = NewMessage(pst, pst.DeletedItems(), "level 4", "innermost");
        AddFileAttachment(*held, "level4.bin", Pattern(5000, 4));
        ASSERT_TRUE(held->Save());
        for (int level = 3; level >= 0; --level) {
            const std::string name = "level " + std::to_string(level);
            auto outer =
                NewMessage(pst, level == 0 ? pst.IpmSubtree() : pst.DeletedItems(), name, name);
            AddFileAttachment(*outer, name + ".bin", Pattern(5000, uint8_t(level)));
            outer->AddAttachment().SetEmbeddedMessage(*held);
            ASSERT_TRUE(outer->Save());
            ASSERT_TRUE(pst.DeleteMessage(held->Id()));
            held = std::move(outer);
        }
        EXPECT_TRUE(pst.FolderMessages(pst.DeletedItems()).empty());
        ASSERT_TRUE(pst.Close());
    }
    ExpectCheckedClean(path);
    const auto pff = test::ReadWithPffExport(path, scratch.Dir());
    ASSERT_EQ(pff.Status, 0);
    ASSERT_EQ(pff.Folders.at("Top of Personal Folders").size(), 1u);
    // pffexport writes each embedded item inside its owner's attachment folder.
    size_t levels = 0;
    for (const auto& e : fs::recursive_directory_iterator(scratch / "pffexport.export"))
        levels += e.path().filename().string().find("level") != std::string::npos &&
                  e.path().extension() == ".bin";
    EXPECT_EQ(levels, 5u);
}

// Deleting messages and folders removes their rows and frees their blocks (the strict checker
// fails on any block no node uses, and on tables that disagree with the node tree).
TEST(PstWriterDelete, DeletedMessagesAndFoldersLeaveNoTrace) {
    Scratch scratch;
    const fs::path path = scratch / "delete.pst";
    {
        auto created = PstFile::Create(path.string());
        ASSERT_TRUE(created);
        PstFile& pst = **created;
        auto keep = pst.CreateFolder(pst.IpmSubtree(), "Keep", "IPF.Note");
        auto drop = pst.CreateFolder(pst.IpmSubtree(), "Drop", "IPF.Note");
        ASSERT_TRUE(keep && drop);
        auto dropChild = pst.CreateFolder(*drop, "Drop child", "IPF.Note");
        ASSERT_TRUE(dropChild);
        std::vector<MessageId> kept;
        for (int i = 0; i < 4; ++i) {
            auto m = NewMessage(pst, *keep, "keep " + std::to_string(i), "b");
            AddFileAttachment(*m, "x.bin", Pattern(20000, 1));
            ASSERT_TRUE(m->Save());
            kept.push_back(m->Id());
        }
        auto inDropChild = NewMessage(pst, *dropChild, "gone", "b");
        ASSERT_TRUE(inDropChild->Save());
        ASSERT_TRUE(pst.DeleteMessage(kept[1]));
        ASSERT_TRUE(pst.DeleteFolder(*drop));
        EXPECT_FALSE(pst.DeleteFolder(pst.DeletedItems()));
        EXPECT_FALSE(pst.DeleteMessage(kept[1]));
        EXPECT_FALSE(pst.FindChildFolder(pst.IpmSubtree(), "drop"));
        EXPECT_EQ(pst.FindChildFolder(pst.IpmSubtree(), "KEEP"), keep.Value());
        EXPECT_EQ(pst.GetFolderInfo(*keep)->ContentCount, 3u);
        // A message whose node was deleted cannot be saved again.
        EXPECT_FALSE(inDropChild->Save());
        ASSERT_TRUE(pst.Close());
    }
    ExpectCheckedClean(path);
    const auto pff = test::ReadWithPffExport(path, scratch.Dir());
    ASSERT_EQ(pff.Status, 0);
    EXPECT_FALSE(pff.Folders.count("Top of Personal Folders/Drop"));
    const auto& items = pff.Folders.at("Top of Personal Folders/Keep");
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(FindBySubject(items, "keep 1"), nullptr);
}

// Every property type, multi-valued ones too, comes back from a message reopened through its
// entry id; saving again replaces the stored copy.
TEST(PstWriterProperties, ValuesOfEveryTypeRoundTripThroughEntryId) {
    Scratch scratch;
    const fs::path path = scratch / "types.pst";
    auto created = PstFile::Create(path.string());
    ASSERT_TRUE(created);
    PstFile& pst = **created;
    const std::vector<std::pair<uint32_t, PropertyValue>> values = {
        {MakeTag(0x6601, PT_SHORT), PropertyValue::Int16(-12)},
        {MakeTag(0x6602, PT_LONG), PropertyValue::Int32(-123456)},
        {MakeTag(0x6603, PT_I8), PropertyValue::Int64(-1234567890123LL)},
        {MakeTag(0x6604, PT_BOOLEAN), PropertyValue::Boolean(true)},
        {MakeTag(0x6605, PT_FLOAT), PropertyValue::Float(1.5f)},
        {MakeTag(0x6606, PT_DOUBLE), PropertyValue::Double(-2.25)},
        {MakeTag(0x6607, PT_CURRENCY), PropertyValue::Currency(123450000)},
        {MakeTag(0x6608, PT_APPTIME), PropertyValue::AppTime(45000.5)},
        {MakeTag(0x6609, PT_SYSTIME), PropertyValue::SysTime(133000000000000000LL)},
        {MakeTag(0x660A, PT_ERROR), PropertyValue::Error(0x8004010F)},
        {MakeTag(0x660B, PT_UNICODE), PropertyValue::Unicode("ünï 東京 😀")},
        {MakeTag(0x660C, PT_BINARY), PropertyValue::Binary(Pattern(5000, 9))},
        {MakeTag(0x660D, PT_CLSID), PropertyValue::Clsid(kPsetIdCommon)},
        {MakeTag(0x660E, PT_UNICODE), PropertyValue::Unicode(std::string(6000, 'L'))},
        {MakeTag(0x660F, PT_UNICODE), PropertyValue::Unicode("")},
        {MakeTag(0x6610, PT_LONG | MV_FLAG), PropertyValue::MultiInt32({1, -2, 3})},
        {MakeTag(0x6611, PT_UNICODE | MV_FLAG), PropertyValue::MultiUnicode({"a", "", "ß東"})},
        {MakeTag(0x6612, PT_BINARY | MV_FLAG),
         PropertyValue::MultiBinary({Bytes{1, 2}, Bytes{}, Bytes(4000, 5)})},
        {MakeTag(0x6613, PT_DOUBLE | MV_FLAG),
         PropertyValue{PT_DOUBLE | MV_FLAG, std::vector<double>{1.5, -3}}},
        {MakeTag(0x6614, PT_SYSTIME | MV_FLAG),
         PropertyValue{PT_SYSTIME | MV_FLAG, std::vector<int64_t>{1, 2}}},
    };
    auto m = NewMessage(pst, pst.IpmSubtree(), "types", "b");
    for (const auto& [tag, value] : values)
        ASSERT_TRUE(m->SetProperty(tag, value)) << std::hex << tag;
    // A PT_STRING8 value is kept as PT_UNICODE; a value of the wrong type is refused.
    ASSERT_TRUE(m->SetProperty(MakeTag(0x6620, PT_STRING8),
                               PropertyValue{PT_STRING8, std::string("eight")}));
    EXPECT_FALSE(m->SetProperty(MakeTag(0x6621, PT_LONG), PropertyValue::Unicode("no")));
    ASSERT_TRUE(m->Save());
    const Bytes entryId = m->EntryId();
    ASSERT_TRUE(m->SetProperty(kSubject, PropertyValue::Unicode("types saved twice")));
    ASSERT_TRUE(m->Save());

    auto nid = pst.NodeFromEntryId(entryId);
    ASSERT_TRUE(nid);
    auto reopened = pst.OpenMessage(*nid);
    ASSERT_TRUE(reopened) << reopened.Message();
    for (const auto& [tag, value] : values) {
        const PropertyValue* got = (*reopened)->GetProperty(tag);
        ASSERT_NE(got, nullptr) << std::hex << tag;
        EXPECT_EQ(*got, value) << std::hex << tag;
    }
    EXPECT_EQ(*(*reopened)->GetProperty(MakeTag(0x6620, PT_UNICODE))->AsText(), "eight");
    // Read back as the file stores it, with the marker of its prefix's length (none).
    EXPECT_EQ(*(*reopened)->GetProperty(kSubject)->AsText(), "\x01\x01types saved twice");
    Bytes otherStore = entryId;
    otherStore[5] ^= 0xFF;
    EXPECT_FALSE(pst.NodeFromEntryId(otherStore));
    ASSERT_TRUE(pst.Close());
    ExpectCheckedClean(path);
    const auto pff = test::ReadWithPffExport(path, scratch.Dir());
    ASSERT_EQ(pff.Status, 0);
    ASSERT_EQ(pff.Folders.at("Top of Personal Folders").size(), 1u);
    EXPECT_EQ(pff.Folders.at("Top of Personal Folders")[0].Subject, "types saved twice");
}

TEST(PstWriterNamedProperties, IdsAreStablePerStoreAndDistinct) {
    Scratch scratch;
    auto created = PstFile::Create((scratch / "named.pst").string());
    ASSERT_TRUE(created);
    PstFile& pst = **created;
    const NamedProperty byLid{kPsetIdAppointment, uint32_t{0x8205}};
    const NamedProperty byName{kPsPublicStrings, std::string("Custom")};
    const NamedProperty sameLidOtherSet{kPsetIdTask, uint32_t{0x8205}};
    auto a = pst.GetNamedPropertyId(byLid);
    auto b = pst.GetNamedPropertyId(byName);
    auto c = pst.GetNamedPropertyId(sameLidOtherSet);
    ASSERT_TRUE(a && b && c);
    EXPECT_GE(*a, 0x8000);
    EXPECT_NE(*a, *b);
    EXPECT_NE(*a, *c);
    EXPECT_EQ(*pst.GetNamedPropertyId(byLid), *a);
    auto m = pst.CreateMessage(pst.IpmSubtree(), "IPM.Note");
    EXPECT_EQ(*(*m)->GetNamedPropertyId(byName), *b);
    EXPECT_FALSE(pst.GetNamedPropertyId({kPsPublicStrings, std::string()}));
    ASSERT_TRUE(pst.Close());
    ExpectCheckedClean(scratch / "named.pst");
}

// The file grows as messages are saved, and its size on disk is never below what it will be
// once closed, so a caller can compare its size with a limit after each item; nothing claims
// the file is a valid PST before Close.
TEST(PstWriterFile, GrowsWithEachSaveAndIsValidOnlyAfterClose) {
    Scratch scratch;
    const fs::path path = scratch / "grow.pst";
    auto created = PstFile::Create(path.string());
    ASSERT_TRUE(created);
    PstFile& pst = **created;
    EXPECT_FALSE(PstFile::Create(path.string())) << "an existing file must not be overwritten";
    uint64_t last = pst.SizeOnDisk();
    for (int i = 0; i < 3; ++i) {
        auto m = NewMessage(pst, pst.IpmSubtree(), "m", "b");
        AddFileAttachment(*m, "a.bin", Pattern(300000, uint8_t(i)));
        ASSERT_TRUE(m->Save());
        EXPECT_GE(pst.SizeOnDisk(), 0x4400u + (i + 1) * 300000u);
        EXPECT_GE(pst.SizeOnDisk(), last);
        last = pst.SizeOnDisk();
    }
    // Many small messages: closing adds their table rows and index entries, which the size
    // already counts.
    for (int i = 0; i < 2000; ++i) {
        auto m = NewMessage(pst, pst.IpmSubtree(), "small message " + std::to_string(i), "b");
        ASSERT_TRUE(m->Save());
    }
    last = pst.SizeOnDisk();
    std::ifstream in(path, std::ios::binary);
    char magic[4] = {};
    in.read(magic, 4);
    EXPECT_NE(std::string(magic, 4), "!BDN");
    ASSERT_TRUE(pst.Close());
    EXPECT_FALSE(pst.Close());
    EXPECT_LE(fs::file_size(path), last);
    ExpectCheckedClean(path);
}

// More blocks than the block index holds in memory, and more messages than their nodes' spill
// does: messages written early are deleted and saved again once their blocks' records and their
// nodes live in the files, so closing must write both B-trees and the maps from records changed
// there; a message made and never saved leaves no node. The checker fails on any block no node
// uses and any node's block that is missing; readpst must see exactly the messages kept.
TEST(PstWriterLarge, BlocksReleasedAfterTheirRecordsLeftMemory) {
    Scratch scratch;
    const fs::path path = scratch / "many-blocks.pst";
    constexpr int kMessages = 14000;
    std::vector<std::unique_ptr<Message>> early;
    {
        auto created = PstFile::Create(path.string());
        ASSERT_TRUE(created);
        PstFile& pst = **created;
        for (int i = 0; i < kMessages; ++i) {
            auto m = NewMessage(pst, pst.IpmSubtree(), "m" + std::to_string(i), "b");
            m->AddRecipient(Recipient("R", "r@example.com", 1));
            AddFileAttachment(*m, "a.bin", Pattern(3000, uint8_t(i)));
            if (i == 40) continue;  // never saved
            ASSERT_TRUE(m->Save());
            if (i < 30) early.push_back(std::move(m));
        }
        for (int i = 0; i < 20; ++i) ASSERT_TRUE(pst.DeleteMessage(early[size_t(i)]->Id()));
        for (int i = 20; i < 30; ++i) {
            ASSERT_TRUE(early[size_t(i)]->SetProperty(
                kSubject, PropertyValue::Unicode("again " + std::to_string(i))));
            ASSERT_TRUE(early[size_t(i)]->Save());
        }
        EXPECT_FALSE(pst.OpenMessage(early[5]->Id()));
        auto again = pst.OpenMessage(early[25]->Id());
        ASSERT_TRUE(again);
        const PropertyValue* subject = (*again)->GetProperty(kSubject);
        ASSERT_NE(subject, nullptr);
        EXPECT_EQ(*subject, PropertyValue::Unicode("\x01\x01"
                                                   "again 25"));
        ASSERT_TRUE(pst.Close());
    }
    const auto report = check::CheckPstFile(path.string());
    EXPECT_TRUE(report.Ok()) << report.Summary();
    EXPECT_GT(report.Blocks, SpillFile::kBufferBytes / sizeof(BlockInfo));
    const auto readpst = test::ReadWithReadpst(path, scratch.Dir());
    ASSERT_EQ(readpst.Status, 0);
    std::vector<ReaderItem> items;
    for (const auto& [folder, list] : readpst.Folders)
        items.insert(items.end(), list.begin(), list.end());
    EXPECT_EQ(items.size(), size_t(kMessages - 21));
    EXPECT_EQ(FindBySubject(items, "m5"), nullptr);
    EXPECT_EQ(FindBySubject(items, "m40"), nullptr);
    EXPECT_NE(FindBySubject(items, "m41"), nullptr);
    EXPECT_EQ(FindBySubject(items, "m25"), nullptr);
    EXPECT_NE(FindBySubject(items, "again 25"), nullptr);
    EXPECT_NE(FindBySubject(items, "m13999"), nullptr);
}

// The ANSI layout refuses to grow past its limit; the caller sees the failure and the file
// never claims to be complete.
TEST(PstWriterFile, AnsiLayoutRefusesToPassItsLimit) {
    Scratch scratch;
    const fs::path path = scratch / "ansi.pst";
    CreateOptions options;
    options.FileLayout = Layout::Ansi;
    options.AnsiSizeLimit = 2 * 1024 * 1024;
    auto created = PstFile::Create(path.string(), options);
    ASSERT_TRUE(created);
    auto m = NewMessage(**created, (*created)->IpmSubtree(), "too big", "b");
    AddFileAttachment(*m, "a.bin", Pattern(3 * 1024 * 1024, 1));
    const Status saved = m->Save();
    ASSERT_FALSE(saved);
    ASSERT_FALSE(saved.Reason().empty());
    EXPECT_EQ(saved.Reason().front().Code, StoreReason::FileWouldPassLayoutLimit)
        << saved.Message();
}

// A write that fails (here: the process's file-size limit, as a full disk would) reaches the
// caller; from then on every save and the close fail with it, and the header that makes the file
// valid is never written: also where only the file's lengthening failed and what was saved
// before would still fit.
TEST(PstWriterFile, AfterAFailedWriteTheFileIsNeverFinished) {
    struct Case {
        const char* Name;
        size_t AttachmentBytes;
    };
    for (const Case c : {Case{"a message larger than the limit", 2u << 20},
                         Case{"small messages up to the limit", 20000}}) {
        SCOPED_TRACE(c.Name);
        Scratch scratch;
        const fs::path path = scratch / "full.pst";
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{1024 * 1024, 1024 * 1024};
            setrlimit(RLIMIT_FSIZE, &limit);
            auto created = PstFile::Create(path.string());
            if (!created) _exit(3);
            PstFile& pst = **created;
            Status saved = Status::Ok();
            for (int i = 0; i < 200 && saved; ++i) {
                auto m = NewMessage(pst, pst.IpmSubtree(), "m" + std::to_string(i), "b");
                AddFileAttachment(*m, "a.bin", Pattern(c.AttachmentBytes, uint8_t(i)));
                saved = m->Save();
            }
            if (saved) _exit(4);
            const Status again = NewMessage(pst, pst.IpmSubtree(), "small", "b")->Save();
            const Status closed = pst.Close();
            if (again || again.Message() != saved.Message()) _exit(5);
            if (closed || closed.Message() != saved.Message()) _exit(6);
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        std::ifstream in(path, std::ios::binary);
        char magic[4] = {};
        in.read(magic, 4);
        EXPECT_NE(std::string(magic, 4), "!BDN");
    }
}

// Attachments streamed while saving, past the 128th allocation-map range (where the free maps
// begin), read back byte for byte.
TEST(PstWriterLarge, StreamedAttachmentsPastTheFirstFreeMap) {
    Scratch scratch;
    const fs::path path = scratch / "streamed.pst";
    const uint64_t size = 12u << 20;
    auto fill = [](uint64_t offset, std::span<uint8_t> out) {
        for (size_t i = 0; i < out.size(); ++i)
            out[i] = uint8_t((offset + i) * 13 + ((offset + i) >> 16));
        return true;
    };
    {
        auto created = PstFile::Create(path.string());
        ASSERT_TRUE(created);
        PstFile& pst = **created;
        for (int i = 0; i < 3; ++i) {
            auto m = NewMessage(pst, pst.IpmSubtree(), "streamed " + std::to_string(i), "b");
            Attachment& a = m->AddAttachment();
            ASSERT_TRUE(a.SetProperty(kLongFilename, PropertyValue::Unicode("s.bin")));
            a.SetDataSource(size, fill);
            ASSERT_TRUE(m->Save());
        }
        ASSERT_GT(pst.SizeOnDisk(), 0x4400u + 130u * 253952u);
        ASSERT_TRUE(pst.Close());
    }
    ExpectCheckedClean(path);
    Bytes expected(size);
    fill(0, expected);
    const auto pff = test::ReadWithPffExport(path, scratch.Dir());
    ASSERT_EQ(pff.Status, 0);
    const auto& items = pff.Folders.at("Top of Personal Folders");
    ASSERT_EQ(items.size(), 3u);
    for (const auto& item : items) {
        ASSERT_EQ(item.Attachments.size(), 1u);
        EXPECT_TRUE(item.Attachments[0].Bytes == AsString(expected)) << item.Subject;
    }
}

// The harness writes a file from a JSON description: item kinds pffexport names by their
// class, named and multi-valued properties, nested embedded messages; it checks the file.
TEST(PstWriterHarness, MakePstWritesEveryItemKindOfADescription) {
    Scratch scratch;
    const fs::path description =
        fs::path(PELMORA_PSTSTORE_TEST_DIR) / "test-pst" / "item-kinds.test-pst.json";
    const fs::path path = scratch / "kinds.pst";
    ASSERT_EQ(
        pelmora::test::RunCommand(pelmora::test::ShellQuote(PELMORA_HARNESS_PATH) + " make-pst " +
                                  pelmora::test::ShellQuote(description.string()) + " " +
                                  pelmora::test::ShellQuote(path.string())),
        0);
    ExpectCheckedClean(path);
    ASSERT_EQ(test::ReadWithPffExport(path, scratch.Dir()).Status, 0);
    const fs::path top = scratch / "pffexport.export" / "Top of Personal Folders";
    for (const auto& [folder, item] :
         std::vector<std::pair<std::string, std::string>>{{"Notes", "Note00001"},
                                                          {"Journal", "Activity00001"},
                                                          {"Contacts", "Contact00001"},
                                                          {"Inbox", "Message00001"}})
        EXPECT_TRUE(fs::is_directory(top / folder / item)) << folder << "/" << item;
    // Two levels of embedded messages under the mail.
    size_t embeddedLevels = 0;
    for (const auto& e : fs::recursive_directory_iterator(top / "Inbox"))
        if (e.path().filename() == "Message.txt" &&
            e.path().string().find("Attachments") != std::string::npos)
            ++embeddedLevels;
    EXPECT_EQ(embeddedLevels, 2u);
    // A description that names an unknown property type is refused, and no file is left.
    const fs::path bad = scratch / "bad.json";
    std::ofstream(bad)
        << R"({"folders":[{"name":"F","items":[{"properties":[{"tag":"0x66010003","type":"nonsense","value":1}]}]}]})";
    EXPECT_NE(pelmora::test::RunCommand(
                  pelmora::test::ShellQuote(PELMORA_HARNESS_PATH) + " make-pst " +
                  pelmora::test::ShellQuote(bad.string()) + " " +
                  pelmora::test::ShellQuote((scratch / "bad.pst").string()) + " 2>/dev/null"),
              0);
    EXPECT_FALSE(fs::exists(scratch / "bad.pst"));
}

// pst-extractor, the third reader, opens no ANSI file and no cyclic-encoded file, even those
// the format's own client wrote; the layout tests skip it there. Should a later version read
// them, this test fails and the skip can go.
TEST(PstExtractor, LimitsOnSampleFiles) {
    const fs::path modules = test::PstExtractorModules();
    ASSERT_FALSE(modules.empty())
        << "node or pst-extractor is missing: run scripts/install-deps.sh";
    EXPECT_NE(
        test::ReadWithPstExtractor(pelmora::test::Fixture("pstsdk-sample2.pst"), modules).Status,
        0);
    EXPECT_NE(test::ReadWithPstExtractor(
                  pelmora::test::Fixture("pst2john-2003_high-encryption_quickquick.pst"), modules)
                  .Status,
              0);
    const auto unicode =
        test::ReadWithPstExtractor(pelmora::test::Fixture("pstsdk-sample1.pst"), modules);
    EXPECT_EQ(unicode.Status, 0);
}

// What a sample written by another program has off in a field no reader relies on: each
// finding is expected exactly as it stands, and any other finding of that file still fails.
struct KnownDeviation {
    const char* File;
    const char* Finding;
};
constexpr KnownDeviation kKnownDeviations[] = {
    // Its header's total of free space (cbAMapFree) was left near the whole mapped size, while
    // its allocation maps agree with what both B-trees use. No reader reads that total: they go
    // by the B-trees, and a writer allocates from the maps.
    {"gopst-support.pst", "header free space 1002752 differs from the maps' 96448"},
};

// The checker is proven on files the format's own client wrote, and on the other samples
// with their known deviations.
TEST(PstChecker, PassesEverySampleFile) {
    const auto fixtures = pelmora::test::AllPstFixtures();
    ASSERT_FALSE(fixtures.empty());
    for (const auto& fixture : fixtures) {
        auto report = check::CheckPstFile(fixture.string(), check::Strictness::OtherWriters);
        for (const auto& known : kKnownDeviations) {
            if (fixture.filename() != known.File) continue;
            auto found = std::find(report.Problems.begin(), report.Problems.end(), known.Finding);
            EXPECT_NE(found, report.Problems.end())
                << fixture << " no longer shows its known deviation: " << known.Finding;
            if (found != report.Problems.end()) report.Problems.erase(found);
        }
        EXPECT_TRUE(report.Ok()) << fixture << ": " << report.Summary();
        EXPECT_GT(report.Nodes, 20u) << fixture;
    }
}

// ...and it finds damage: a flipped byte in a block, a wrong header checksum.
TEST(PstChecker, FindsDamage) {
    Scratch scratch;
    const fs::path path = scratch / "good.pst";
    {
        auto created = PstFile::Create(path.string());
        ASSERT_TRUE(created);
        auto m = NewMessage(**created, (*created)->IpmSubtree(), "subject", "body");
        ASSERT_TRUE(m->Save());
        ASSERT_TRUE((*created)->Close());
    }
    ExpectCheckedClean(path);
    struct Damage {
        const char* Name;
        uint64_t Offset;
        const char* Expected;
    };
    for (const Damage& d :
         {Damage{"header", 20, "header"}, Damage{"first block", 0x4400 + 1024 + 3, "checksum"}}) {
        const fs::path copy = scratch / (std::string(d.Name) + ".pst");
        fs::copy_file(path, copy);
        std::fstream f(copy, std::ios::in | std::ios::out | std::ios::binary);
        f.seekg(std::streamoff(d.Offset));
        char c = 0;
        f.read(&c, 1);
        c = char(c ^ 0x5A);
        f.seekp(std::streamoff(d.Offset));
        f.write(&c, 1);
        f.close();
        const auto report = check::CheckPstFile(copy.string());
        ASSERT_FALSE(report.Ok()) << d.Name;
        EXPECT_NE(report.Summary().find(d.Expected), std::string::npos) << report.Summary();
    }
}

// A file whose header says fewer folders were given out than its node tree holds is off for
// any writer: the next folder made would take the index of one it holds.
TEST(PstChecker, FindsANodePastTheHeadersLastIndex) {
    Scratch scratch;
    const fs::path path = scratch / "index.pst";
    {
        auto created = PstFile::Create(path.string());
        ASSERT_TRUE(created);
        ASSERT_TRUE((*created)->Close());
    }
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    std::vector<uint8_t> header(564);
    f.read(reinterpret_cast<char*>(header.data()), std::streamsize(header.size()));
    // The normal folders' entry back at its first value, below the store's own folders; both
    // header checksums made again.
    const uint32_t first = 0x400;
    std::memcpy(&header[44 + 4 * 2], &first, 4);
    const uint32_t partial = pelmora::test::BitwiseCrc(&header[8], 471);
    std::memcpy(&header[4], &partial, 4);
    const uint32_t full = pelmora::test::BitwiseCrc(&header[8], 516);
    std::memcpy(&header[524], &full, 4);
    f.seekp(0);
    f.write(reinterpret_cast<const char*>(header.data()), std::streamsize(header.size()));
    f.close();
    const auto report = check::CheckPstFile(path.string(), check::Strictness::OtherWriters);
    EXPECT_NE(report.Summary().find("past the header's last index"), std::string::npos)
        << report.Summary();
}

}  // namespace
}  // namespace pelmora::pststore
