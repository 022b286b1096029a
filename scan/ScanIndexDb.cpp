#include "scan/ScanIndexDb.h"

namespace pelmora {

ScanIndexDb::~ScanIndexDb() { Close(); }

void ScanIndexDb::Close() {
    if (Handle != nullptr && sqlite3_close(Handle) == SQLITE_OK) Handle = nullptr;
}

}  // namespace pelmora
