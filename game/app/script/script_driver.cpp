#include "game/app/script/script_driver.h"

#include "game/app/replay/replay.h"
#include "game/app/script/script_command.h"
#include "game/app/script/script_session.h"

#include "engine/io/file_reading.h"

#include <fstream>
#include <ostream>
#include <sstream>

namespace game {
namespace {

// Drawing costs most of a headless frame; it is on only when the script takes a screenshot.
bool needsDrawing(const ParsedScript& script) {
    for (const ScriptCommand& command : script.commands) {
        if (command.kind == ScriptCommand::Kind::Screenshot) {
            return true;
        }
    }
    return false;
}

} // namespace

int runScript(const std::string& text, const ScriptSettings& settings, std::ostream& out, std::ostream& err) {
    // The whole script is read before any line runs, so a mistake on its last line does not leave
    // half a run behind.
    const ParsedScript script = parseScript(text);
    if (script.error) {
        err << "line " << script.error->line << ": " << script.error->reason << "\n";
        return kScriptBad;
    }
    std::optional<Replay> replay;
    if (!settings.replayFile.empty()) {
        ReplayRead read = readReplayFile(settings.replayFile);
        if (!read.replay) {
            err << "replay: " << read.error << "\n";
            return kScriptBad;
        }
        replay = std::move(read.replay);
    }
    ScriptSession session(settings, needsDrawing(script), out, err);
    if (!session.start()) {
        return kScriptFailed;
    }
    if (replay) {
        session.playReplay(std::move(*replay));
        // The recorded game ended itself: the script that was to follow has no game to drive.
        if (session.gameEnded()) {
            session.dumpEnd();
            return session.finish() ? kScriptOk : kScriptFailed;
        }
    }
    for (const ScriptCommand& command : script.commands) {
        if (const int status = session.run(command); status != kScriptOk) {
            session.finish();
            return status;
        }
        // A game that ended itself (the quit question confirmed) ends the script with it, with a
        // last dump that says so.
        if (session.gameEnded()) {
            session.dumpEnd();
            return session.finish() ? kScriptOk : kScriptFailed;
        }
    }
    return session.finish() ? kScriptOk : kScriptFailed;
}

int runScriptFile(const std::string& path, const ScriptSettings& settings, std::ostream& out,
                  std::ostream& err) {
    const engine::FileText file = engine::readPlainFile(path, engine::kMaxScriptBytes);
    if (file.missing) {
        err << "script: cannot read \"" << path << "\"\n";
        return kScriptBad;
    }
    if (!file.text) {
        err << "script: " << path << " " << file.problem << "\n";
        return kScriptBad;
    }
    return runScript(*file.text, settings, out, err);
}

} // namespace game
