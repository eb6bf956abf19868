#pragma once

#include <string>

namespace engine {

// Earlier versions kept save.db one folder too deep (~/.local/share/<name>/<name>/). This moves
// a save found in `olderFolder` into `folder` once: its journal is folded into the file first, then
// the file is moved without ever replacing a save already in `folder` (that one wins and the older
// one stays where it is, said once in the log). Nothing is deleted; on any failure the save stays in
// the older folder, untouched, and the log says so.
void moveSaveFromOlderFolder(const std::string& olderFolder, const std::string& folder);

} // namespace engine
