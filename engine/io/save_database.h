#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The SQLite side of the saved store: one file, one table, one prepared statement for writes.
//   saved(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL CHECK(type IN ('int','bool')),
//         value INTEGER NOT NULL)
class SaveDatabase {
public:
    enum class Outcome { Ready, Damaged, Unwritable };
    // A busy write found the file locked by another connection (a second game, a backup tool):
    // it did not land, but it can be tried again later.
    enum class WriteResult { Written, Busy, Failed };
    struct Row {
        std::string key;
        bool isBool;
        std::int64_t value;
    };

    SaveDatabase() = default;
    ~SaveDatabase();
    SaveDatabase(const SaveDatabase&) = delete;
    SaveDatabase& operator=(const SaveDatabase&) = delete;

    // Opens or creates the file at `path`, checks it and reads every row into `rows`. On anything
    // but Ready the database is closed again without touching the file, and `reason` says why.
    Outcome open(const std::string& path, std::vector<Row>& rows, std::string& reason);
    // Reads every row of the file at `path` without writing anything, then closes it again: for a
    // save the game may not change (read-only, or held by another game). A missing file gives no
    // rows and Ready.
    static Outcome readOnly(const std::string& path, std::vector<Row>& rows, std::string& reason);
    // Writes one value as its own committed transaction; on anything but Written, `error` says why.
    WriteResult write(std::string_view key, bool isBool, std::int64_t value, std::string& error);
    // Writes between these two reach the file together at the commit, or not at all: a game killed
    // before the commit finds none of them at the next open. A failed commit rolls back.
    bool beginTransaction(std::string& error);
    bool commitTransaction(std::string& error);
    void rollbackTransaction();
    void close();

private:
    static Outcome readRowsOnly(const std::string& name, int flags, std::vector<Row>& rows,
                                std::string& reason);
    Outcome prepare(std::vector<Row>& rows, std::string& reason);
    // Integrity and the shape of the table, before anything is written to the file.
    Outcome check(std::string& reason);
    bool readRows(std::vector<Row>& rows);
    Outcome fault(std::string& reason, const char* what);
    // True for a new file and for one whose saved table has our columns; only reads.
    bool hasUsableTable(std::string& reason);
    bool exec(const char* sql, std::string* firstValue);
    void closeWithoutCheckpoint();

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

// Moves a damaged database file aside, beside itself, as "<path>.broken-<n>" with the smallest n
// that names no file yet (its "-wal" and "-shm" companions follow as "<new path>-wal" and
// "<new path>-shm"). Never replaces an existing file. Returns the new path, or empty on failure.
std::string moveDamagedAside(const std::string& path);

// Renames `from` to `to` without ever replacing an existing `to`. False when `to` exists or the
// rename failed.
bool moveWithoutReplacing(const std::string& from, const std::string& to);

} // namespace engine
