#include "engine/io/save_database.h"

#include <sqlite3.h>

namespace engine {

bool SaveDatabase::begin(std::string& error) {
    if (db_ == nullptr) {
        error = "the database is closed";
        return false;
    }
    // Immediate: the write lock is taken now, so the commit cannot fail for want of it.
    if (!exec("BEGIN IMMEDIATE", nullptr)) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

bool SaveDatabase::commit(std::string& error) {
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

} // namespace engine
