#include "engine/io/save_database.h"

#include <sqlite3.h>
#include <sys/stat.h>

namespace engine {
namespace {

// How long a write waits for another copy of the game holding the file before giving up. Longer
// makes a frame stall when two copies share one save; shorter makes that write fail sooner.
constexpr int kBusyTimeoutMs = 500;

constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS saved(key TEXT PRIMARY KEY NOT NULL, "
                                     "type TEXT NOT NULL CHECK(type IN ('int','bool')), "
                                     "value INTEGER NOT NULL)";
constexpr const char* kUpsert = "INSERT INTO saved(key, type, value) VALUES(?1, ?2, ?3) "
                                "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";

bool isDamageCode(int code) {
    const int primary = code & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

bool isBusyCode(int code) {
    const int primary = code & 0xFF;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// A file URI for SQLite that opens `path` as a file nobody changes: no journal is looked for or
// made, which is the only way to read a WAL save in a folder that cannot be written.
std::string immutableUri(const std::string& path) {
    std::string uri = "file:";
    for (const char c : path) {
        if (c == '?' || c == '#' || c == '%') {
            static constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xF];
            uri += kHex[static_cast<unsigned char>(c) & 0xF];
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

bool fileExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

} // namespace

SaveDatabase::~SaveDatabase() {
    close();
}

void SaveDatabase::close() {
    if (upsert_ != nullptr) {
        sqlite3_finalize(upsert_);
        upsert_ = nullptr;
    }
    if (db_ != nullptr) {
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

void SaveDatabase::closeWithoutCheckpoint() {
    // A damaged file is evidence: closing must not fold the journal into it.
    if (db_ != nullptr) {
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    close();
}

SaveDatabase::Outcome SaveDatabase::fault(std::string& reason, const char* what) {
    const int code = sqlite3_extended_errcode(db_);
    reason = std::string(what) + ": " + sqlite3_errmsg(db_);
    closeWithoutCheckpoint();
    return isDamageCode(code) ? Outcome::Damaged : Outcome::Unwritable;
}

bool SaveDatabase::hasUsableTable(std::string& reason) {
    std::string count;
    if (!exec("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'saved'", &count)) {
        reason = std::string("cannot read the schema: ") + sqlite3_errmsg(db_);
        return false;
    }
    if (count == "0") {
        return true; // a new file; the table is made below
    }
    sqlite3_stmt* probe = nullptr;
    const bool usable = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM saved LIMIT 0", -1, &probe,
                                           nullptr) == SQLITE_OK;
    if (!usable) {
        // A database of somebody else's shape under our name is as unusable as a damaged one.
        reason = std::string("its saved table has another shape: ") + sqlite3_errmsg(db_);
    }
    sqlite3_finalize(probe);
    return usable;
}

bool SaveDatabase::exec(const char* sql, std::string* firstValue) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) {
        return false;
    }
    int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW && firstValue != nullptr) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        *firstValue = text != nullptr ? reinterpret_cast<const char*>(text) : "";
    }
    while (rc == SQLITE_ROW) {
        rc = sqlite3_step(statement);
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE;
}

SaveDatabase::Outcome SaveDatabase::open(const std::string& path, std::vector<Row>& rows,
                                         std::string& reason) {
    close();
    rows.clear();
    const int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        return fault(reason, "cannot open the file");
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // SQLite quietly opens a file it may not write as read-only; for the store that is unwritable.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        reason = "the file is read-only";
        closeWithoutCheckpoint();
        return Outcome::Unwritable;
    }
    return prepare(rows, reason);
}

SaveDatabase::Outcome SaveDatabase::readOnly(const std::string& path, std::vector<Row>& rows,
                                             std::string& reason) {
    rows.clear();
    if (!fileExists(path)) {
        return Outcome::Ready;
    }
    Outcome outcome = readRowsOnly(path, SQLITE_OPEN_READONLY, rows, reason);
    if (outcome == Outcome::Unwritable) {
        // A WAL save in a read-only folder: SQLite cannot make the journal's index beside it.
        outcome = readRowsOnly(immutableUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, rows, reason);
    }
    return outcome;
}

SaveDatabase::Outcome SaveDatabase::readRowsOnly(const std::string& name, int flags, std::vector<Row>& rows,
                                                 std::string& reason) {
    rows.clear();
    SaveDatabase reader;
    if (sqlite3_open_v2(name.c_str(), &reader.db_, flags, nullptr) != SQLITE_OK) {
        return reader.fault(reason, "cannot open the file to read it");
    }
    sqlite3_busy_timeout(reader.db_, kBusyTimeoutMs);
    const Outcome checked = reader.check(reason);
    if (checked != Outcome::Ready) {
        return checked;
    }
    std::string tables;
    if (!reader.exec("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'saved'", &tables)) {
        return reader.fault(reason, "cannot read the schema");
    }
    if (tables != "0" && !reader.readRows(rows)) {
        return reader.fault(reason, "cannot read the saved values");
    }
    reader.closeWithoutCheckpoint();
    return Outcome::Ready;
}

SaveDatabase::Outcome SaveDatabase::prepare(std::vector<Row>& rows, std::string& reason) {
    const Outcome checked = check(reason);
    if (checked != Outcome::Ready) {
        return checked;
    }
    // On a filesystem without shared memory SQLite keeps its rollback journal, which with
    // synchronous=FULL is just as safe, only slower; either way the set survives a crash.
    if (!exec("PRAGMA journal_mode=WAL", nullptr)) {
        return fault(reason, "cannot switch to the WAL journal");
    }
    if (!exec("PRAGMA synchronous=FULL", nullptr)) {
        return fault(reason, "cannot set synchronous writes");
    }
    if (!exec(kCreateTable, nullptr)) {
        return fault(reason, "cannot create the table");
    }
    if (!readRows(rows)) {
        return fault(reason, "cannot read the saved values");
    }
    if (sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) != SQLITE_OK) {
        return fault(reason, "cannot prepare writes");
    }
    return Outcome::Ready;
}

SaveDatabase::Outcome SaveDatabase::check(std::string& reason) {
    // The check comes first and only reads: a damaged file must be moved aside exactly as it was
    // found, not after switching its journal mode has rewritten its header.
    std::string integrity;
    if (!exec("PRAGMA integrity_check", &integrity)) {
        return fault(reason, "cannot check the file");
    }
    if (integrity != "ok") {
        reason = "integrity check: " + integrity;
        closeWithoutCheckpoint();
        return Outcome::Damaged;
    }
    if (!hasUsableTable(reason)) {
        closeWithoutCheckpoint();
        return Outcome::Damaged;
    }
    return Outcome::Ready;
}

bool SaveDatabase::readRows(std::vector<Row>& rows) {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM saved", -1, &select, nullptr) != SQLITE_OK) {
        return false;
    }
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(select)) == SQLITE_ROW) {
        const unsigned char* key = sqlite3_column_text(select, 0);
        const unsigned char* type = sqlite3_column_text(select, 1);
        if (key == nullptr || type == nullptr) {
            continue;
        }
        const bool isBool = std::string_view(reinterpret_cast<const char*>(type)) == "bool";
        rows.push_back({reinterpret_cast<const char*>(key), isBool, sqlite3_column_int64(select, 2)});
    }
    sqlite3_finalize(select);
    return step == SQLITE_DONE;
}

SaveDatabase::WriteResult SaveDatabase::write(std::string_view key, bool isBool, std::int64_t value,
                                              std::string& error) {
    if (upsert_ == nullptr) {
        error = "the database is closed";
        return WriteResult::Failed;
    }
    // Outside an explicit transaction every statement commits on its own, which is what a set is.
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(upsert_, 2, isBool ? "bool" : "int", -1, SQLITE_STATIC);
    sqlite3_bind_int64(upsert_, 3, value);
    const int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    if (rc != SQLITE_DONE) {
        error = sqlite3_errmsg(db_);
        return isBusyCode(rc) ? WriteResult::Busy : WriteResult::Failed;
    }
    return WriteResult::Written;
}

} // namespace engine

namespace engine {

bool SaveDatabase::beginTransaction(std::string& error) {
    if (db_ == nullptr) {
        error = "the database is closed";
        return false;
    }
    if (!exec("BEGIN IMMEDIATE", nullptr)) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

bool SaveDatabase::commitTransaction(std::string& error) {
    if (db_ == nullptr) {
        error = "the database is closed";
        return false;
    }
    if (exec("COMMIT", nullptr)) {
        return true;
    }
    error = sqlite3_errmsg(db_);
    exec("ROLLBACK", nullptr);
    return false;
}

void SaveDatabase::rollbackTransaction() {
    if (db_ != nullptr) {
        exec("ROLLBACK", nullptr);
    }
}

} // namespace engine
