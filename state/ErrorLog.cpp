/*
 * Converts the two texts, each followed by a line feed, to UTF-16LE once, then appends them to the
 * first numbered log file that opens, trying at most kErrorLogAttempts names.
 */
#include "state/ErrorLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

#include "platform/CodePage.h"
#include "platform/UniqueFd.h"

namespace pelmora {

void AppendErrorLog(const std::string& base, const std::string& text1, const std::string& text2) {
    const std::vector<uint8_t> bytes = Utf8ToUtf16Le(text1 + "\n" + text2 + "\n");
    for (int n = 1; n <= kErrorLogAttempts; ++n) {
        const std::string path = base + "_Err" + std::to_string(n) + " Log.txt";
        UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600));
        if (!fd.IsOpen()) continue;
        std::size_t written = 0;
        while (written < bytes.size()) {
            const ssize_t done = ::write(fd.Get(), bytes.data() + written, bytes.size() - written);
            // A failed write ends the call without trying the next file, so a partly written entry
            // stays in this one.
            if (done <= 0) return;
            written += static_cast<std::size_t>(done);
        }
        return;
    }
}

}  // namespace pelmora
