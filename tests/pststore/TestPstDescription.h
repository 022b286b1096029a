#pragma once
// Builds a PST file from a JSON description, for the tests and the harness:
//
// {"layout": "unicode"|"ansi", "encoding": "permute"|"none"|"cyclic", "displayName": "...",
//  "folders": [{"name": "Inbox", "class": "IPF.Note", "items": [ITEM...], "folders": [...]}],
//  "deletedItems": [ITEM...]}
//
// ITEM: {"class": "IPM.Note", "associated": false, "repeat": 1, "subject": "... {n} ...",
//        "body": "...", "html": "...", "read": true, "properties": [PROP...],
//        "recipients": [{"name", "email", "addressType", "type": "to"|"cc"|"bcc", "properties"}],
//        "attachments": [{"filename", "text" | "hex" | "size" + "fill": "zero"|"counter",
//                         "mime", "properties", "embedded": ITEM}]}
// PROP: {"tag": "0x0E070003" | "named": {"set": "{GUID}", "lid": N | "name": "..."},
//        "type": "i2|i4|i8|bool|r4|r8|cy|apptime|time|error|string|binary|guid" or "mv-" + type,
//        "value": ...}   (binary as hex text, time as FILETIME ticks, guid as text)
#include <nlohmann/json.hpp>
#include <string>

#include "pststore/PstWriter.h"

namespace pelmora::pststore::test_pst {

// Writes the file; a failure names the first problem.
Status WritePstFromDescription(const nlohmann::json& description, const std::string& path);

}  // namespace pelmora::pststore::test_pst
