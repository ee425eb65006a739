/* The floor of the archive's listing: the same rows in the same order read with libsqlite3, and
   the columns the tool shows written out as each packed entry holds them, nothing converted. */
#include <sqlite3.h>
#include <stdio.h>
#include <string.h>

int main(int argc, char** argv) {
    sqlite3* db;
    sqlite3_stmt* rows;
    if (argc != 2 || sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READONLY, NULL) != SQLITE_OK ||
        sqlite3_prepare_v2(db,
                           "SELECT id, CAST(summary AS BLOB) FROM campaigns "
                           "ORDER BY first_period, id",
                           -1, &rows, NULL) != SQLITE_OK)
        return 2;
    while (sqlite3_step(rows) == SQLITE_ROW) {
        const char* at = sqlite3_column_blob(rows, 1);
        const char* end = at + sqlite3_column_bytes(rows, 1);
        const char* field[24] = {0};
        int length[24] = {0}, n = 0;
        for (; n < 24 && at <= end; ++n) {
            const char* unit = memchr(at, 0x1F, (size_t)(end - at));
            field[n] = at;
            length[n] = (int)((unit ? unit : end) - at);
            at += length[n] + 1;
        }
        if (n < 20)
            return 1;
        printf("%lld\t%.*s\t%.*s\t%.*s\t%.*s\t%.*s ± %.*s\t%.*s\t%.*s\n",
               (long long)sqlite3_column_int64(rows, 0), length[2], field[2], length[4], field[4],
               length[5], field[5], length[6], field[6], length[7], field[7], length[8], field[8],
               length[11], field[11], length[19], field[19]);
    }
    return sqlite3_finalize(rows) == SQLITE_OK && sqlite3_close(db) == SQLITE_OK ? 0 : 1;
}
