#include "engine/base/log.h"
#include "engine/io/save_database.h"
#include "engine/io/saved_store.h"

namespace engine {

void SavedStore::beginBatch() {
    if (batchDepth_++ > 0 || database_ == nullptr) {
        return;
    }
    std::string error;
    batchInFile_ = database_->begin(error);
    if (!batchInFile_) {
        // The sets still reach the file, each on its own as outside a batch.
        log("saved store: cannot group the next writes to " + databasePath_ + ": " + error);
    }
}

void SavedStore::commitBatch() {
    if (batchDepth_ == 0 || --batchDepth_ > 0 || !batchInFile_) {
        return;
    }
    batchInFile_ = false;
    std::string error;
    if (database_ != nullptr && !database_->commit(error)) {
        log("saved store: committing a group of writes to " + databasePath_ + " failed: " + error);
    }
}

} // namespace engine
