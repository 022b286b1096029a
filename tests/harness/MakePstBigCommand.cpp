// make-big OUT.pst --mb N [--messages M] [--sparse]: writes a benchmark PST of realistic mail
// (plain and HTML bodies, recipients, attachments, nested folders) until the file reaches N MB
// or M messages. --sparse makes the attachments large and zero-filled, for files past 2 GB.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>

#include "harness/HarnessCommands.h"
#include "pststore/PstWriter.h"

namespace pelmora::harness {

namespace {

using namespace pststore;

// The word list includes non-ASCII words, so the subjects and bodies carry multi-byte UTF-8.
const char* const kWords[] = {"meeting",  "budget",  "report", "schedule", "review",
                              "project",  "invoice", "update", "customer", "quarter",
                              "draft",    "notes",   "travel", "release",  "design",
                              "contract", "Zürich",  "naïve",  "東京",     "résumé"};

// Each word is picked by rng() modulo the list size, and the words are joined by single spaces;
// asking for zero words gives an empty string.
std::string Sentence(std::mt19937& rng, size_t words) {
    std::string out;
    for (size_t i = 0; i < words; ++i) {
        if (i) out += ' ';
        out += kWords[rng() % std::size(kWords)];
    }
    return out;
}

}  // namespace

int MakeBigCommand(const Arguments& args) {
    if (args.empty()) {
        return UsageError("make-big");
    }
    // By default the target is 100 MB and there is no limit on the number of messages.
    uint64_t megabytes = 100, messages = UINT64_MAX;
    bool sparse = false;
    // args[0] is the output path, so options start at index 1. An option missing its value counts
    // as unknown and gives exit status 2.
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--mb" && i + 1 < args.size())
            megabytes = std::stoull(args[++i]);
        else if (args[i] == "--messages" && i + 1 < args.size())
            messages = std::stoull(args[++i]);
        else if (args[i] == "--sparse")
            sparse = true;
        else {
            std::fprintf(stderr, "make-big: unknown argument %s\n", args[i].c_str());
            return 2;
        }
    }
    const auto started = std::chrono::steady_clock::now();
    auto pst = PstFile::Create(args[0]);
    if (!pst) {
        std::fprintf(stderr, "make-big: %s\n", pst.Message().c_str());
        return 1;
    }
    PstFile& file = **pst;
    std::vector<FolderId> folders;
    // There are four top-level folders under the IPM subtree, each with two subfolders such as
    // "Inbox 1" and "Inbox 2", for twelve folders in all.
    for (const char* name : {"Inbox", "Sent Items", "Projects", "Archive"}) {
        auto id = file.CreateFolder(file.IpmSubtree(), name, "IPF.Note");
        if (!id) return 1;
        folders.push_back(*id);
        for (int k = 1; k <= 2; ++k) {
            auto sub =
                file.CreateFolder(*id, std::string(name) + " " + std::to_string(k), "IPF.Note");
            if (!sub) return 1;
            folders.push_back(*sub);
        }
    }
    // The fixed seed means the same arguments always produce the same content.
    std::mt19937 rng(42);
    // The shift makes the target MiB: --mb 100 gives 104857600 bytes.
    const uint64_t target = megabytes << 20;
    uint64_t written = 0, payload = 0;
    // The loop stops at whichever limit comes first. The size is checked only between messages, so
    // the last message can carry the file past the target.
    while (written < messages && file.SizeOnDisk() < target) {
        // Messages go to the twelve folders in turn: message 13 goes to the same folder as message
        // 1.
        auto m = file.CreateMessage(folders[written % folders.size()], "IPM.Note");
        if (!m) return 1;
        Message& msg = **m;
        // The subject has 3 to 8 words, and the " #n" suffix makes every subject unique.
        const std::string subject = Sentence(rng, 3 + rng() % 6) + " #" + std::to_string(written);
        std::string body;
        // The body has 2 to 13 paragraphs of 20 to 79 words each, with each paragraph ending in
        // ".\r\n\r\n".
        const size_t paragraphs = 2 + rng() % 12;
        for (size_t p = 0; p < paragraphs; ++p)
            body += Sentence(rng, 20 + rng() % 60) + ".\r\n\r\n";
        const std::string html = "<html><body><p>" + body + "</p></body></html>";
        (void)msg.SetProperty(0x0037001F, PropertyValue::Unicode(subject));
        (void)msg.SetProperty(0x1000001F, PropertyValue::Unicode(body));
        (void)msg.SetProperty(0x10130102, PropertyValue::Binary(Bytes(html.begin(), html.end())));
        (void)msg.SetProperty(0x0C1A001F,
                              PropertyValue::Unicode("Sender " + std::to_string(rng() % 50)));
        (void)msg.SetProperty(0x0E060040, PropertyValue::SysTime(132000000000000000LL +
                                                                 int64_t(written) * 600000000LL));
        // payload counts the bytes of the subject, body and HTML texts, not the bytes they take up
        // in the file.
        payload += subject.size() + body.size() + html.size();
        // Each message gets 1 to 4 recipients, and the Int32 value set on each row alternates 1,
        // 2, 1, 2 with r.
        for (size_t r = 0, n = 1 + rng() % 4; r < n; ++r) {
            PropertyBag row;
            const std::string who = "person" + std::to_string(rng() % 200);
            row.Set(0x0C150003, PropertyValue::Int32(int32_t(1 + r % 2)));
            row.Set(0x3001001F, PropertyValue::Unicode(who));
            row.Set(0x3003001F, PropertyValue::Unicode(who + "@example.com"));
            row.Set(0x3002001F, PropertyValue::Unicode("SMTP"));
            msg.AddRecipient(std::move(row));
        }
        // Every message gets an attachment when --sparse is given; otherwise about one message in
        // four does.
        const bool attach = sparse || rng() % 4 == 0;
        if (attach) {
            Attachment& a = msg.AddAttachment();
            // A sparse attachment is 64 MiB plus less than 1 MiB; any other attachment is 4096
            // bytes plus less than 400 KiB.
            const uint64_t size =
                sparse ? (64ull << 20) + rng() % (1 << 20) : 4096 + rng() % (400 * 1024);
            (void)a.SetProperty(0x3707001F, PropertyValue::Unicode(
                                                "attachment" + std::to_string(written) + ".bin"));
            // The seed is drawn once per attachment, so the callback's bytes depend only on the
            // offset and repeat whichever pieces are asked for, in whatever order.
            const uint32_t seed = rng();
            // The attachment data is given as a size and a callback that fills the piece starting
            // at offset; the callback always reports success.
            a.SetDataSource(size, [sparse, seed](uint64_t offset, std::span<uint8_t> out) {
                if (sparse) {
                    std::fill(out.begin(), out.end(), uint8_t{0});
                    return true;
                }
                // Byte i is bits 13..20 of (offset + i) * 2654435761 + seed. Only the low 32
                // bits of the product reach them, so 32-bit lanes give the same bytes, and
                // each lane steps by a constant: sixteen of them fill the bytes a vector at a
                // time.
                constexpr uint32_t kStep = 2654435761u;
                uint32_t lane[16];
                // Lane j starts at the value for byte j of the piece.
                for (uint32_t j = 0; j < 16; ++j) lane[j] = (uint32_t(offset) + j) * kStep + seed;
                uint8_t* to = out.data();
                size_t left = out.size();
                for (; left >= 16; left -= 16, to += 16) {
                    for (uint32_t j = 0; j < 16; ++j) {
                        to[j] = uint8_t(lane[j] >> 13);
                        // Adding 16 * kStep moves each lane sixteen bytes ahead, wrapping modulo
                        // 2^32.
                        lane[j] += 16 * kStep;
                    }
                }
                // A tail of fewer than 16 bytes uses the first lanes, which have already been
                // advanced to those positions.
                for (size_t j = 0; j < left; ++j) to[j] = uint8_t(lane[j] >> 13);
                return true;
            });
            // payload counts the attachment's declared size, zero-filled bytes included.
            payload += size;
        }
        // A failed save stops the command at once with status 1.
        if (auto s = msg.Save(); !s) {
            std::fprintf(stderr, "make-big: %s\n", s.Message().c_str());
            return 1;
        }
        ++written;
    }
    if (auto s = file.Close(); !s) {
        std::fprintf(stderr, "make-big: %s\n", s.Message().c_str());
        return 1;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // The command prints one JSON line; the time covers everything from creating the file to
    // closing it.
    std::printf("{\"messages\":%llu,\"payload_bytes\":%llu,\"file_bytes\":%llu,\"seconds\":%.3f}\n",
                (unsigned long long)written, (unsigned long long)payload,
                (unsigned long long)file.SizeOnDisk(), seconds);
    return 0;
}

}  // namespace pelmora::harness
