#!/usr/bin/env bash
# Prints a checksum of each table of a scratch index that the scan and the scan-mode run fill
# (rows in stored order), so that two indexes of the same source can be compared.
#
# usage: bench/scan/dump-index.sh INDEX.DAT
set -euo pipefail
index=${1:?usage: dump-index.sh INDEX.DAT}
for table in ID1 ID2 COMBINED FOLDER COMMON; do
    sum=$(sqlite3 -readonly -csv "$index" "SELECT * FROM $table ORDER BY rowid;" | sha256sum | cut -c1-16)
    rows=$(sqlite3 -readonly "$index" "SELECT COUNT(*) FROM $table;")
    printf '%-9s %8s %s\n' "$table" "$rows" "$sum"
done
