#pragma once

#include "game/core/game_clock.h"

#include "engine/base/geometry.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// One line of a script, understood.
struct ScriptCommand {
    enum class Kind {
        Seed,       // seed N
        Set,        // set KEY int|bool VALUE
        Launch,     // launch
        Stage,      // stage N
        Frames,     // frames N
        Touch,      // touch X Y
        Release,    // release X Y
        Tap,        // tap X Y
        KeyBack,    // key back
        Key,        // key NAME (space, up, x, lctrl, p, enter, escape …): down now, up after a frame
        Background, // background
        Foreground, // foreground
        Dump,       // dump
        Screenshot, // screenshot FILE
        Clock,      // clock YYYY-MM-DD, or clock +N / -N to move the game's date by N days
        Autoplay,   // autoplay on|off: the bot plays from the next frame on, or stops
        Press,      // press ACTION: a controller action goes down (as a key or pad button would)
        Lift,       // lift ACTION: and comes up
    };
    Kind kind = Kind::Dump;
    // The script's line this came from, counted from 1.
    int line = 0;
    // seed, stage, frames, and the value of an int or bool set (bools as 0 or 1).
    long long number = 0;
    // set: the key, and whether the value is a bool; screenshot: the file; key: the key's name;
    // press, lift: the action.
    std::string text;
    bool isBool = false;
    // touch, release, tap: the design point, origin at the lower left.
    engine::Vec2 point;
    // clock: the date to stand on, or (when `clockMovesDays`) the days to move by in `number`.
    LocalDate date;
    bool clockMovesDays = false;
};

struct ScriptError {
    int line = 0;
    std::string reason;
};

struct ParsedScript {
    std::vector<ScriptCommand> commands;
    // Set when a line was not understood; `commands` then holds the lines before it.
    std::optional<ScriptError> error;
};

// Reads a whole script: one command a line, `#` starts a comment, blank lines are skipped. Stops at
// the first line it does not understand.
ParsedScript parseScript(std::string_view text);

// Every verb a script may begin a line with, in the parser's order.
std::vector<std::string_view> scriptVerbs();

} // namespace game
