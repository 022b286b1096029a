#!/usr/bin/env bash
# Prints a checksum of each table of a scratch index that the scan and the scan-mode run fill
# (rows in stored order, with their rowids), so that two indexes of the same source can be
# compared, and one of the schema (tables and indexes).
#
# usage: bench/scan/dump-index.sh INDEX.DAT
set -euo pipefail
index=${1:?usage: dump-index.sh INDEX.DAT}
for table in ID1 ID2 ID2_SORTED ID2_1 ID2_2 ID2_3 ID2_4 ID2_5 ID2_6 COMBINED FOLDER COMMON; do
    if [ -z "$(sqlite3 -readonly "$index" "SELECT name FROM sqlite_master WHERE type = 'table' AND name = '$table';")" ]; then
        printf '%-10s missing\n' "$table"
        continue
    fi
    sum=$(sqlite3 -readonly -csv "$index" "SELECT rowid, * FROM $table ORDER BY rowid;" | sha256sum | cut -c1-16)
    rows=$(sqlite3 -readonly "$index" "SELECT COUNT(*) FROM $table;")
    printf '%-10s %8s %s\n' "$table" "$rows" "$sum"
done
sqlite3 -readonly "$index" "SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name;" |
    sha256sum | cut -c1-16 | sed 's/^/schema     /'
