#pragma once

// The level designer's command (tools/segment in the source tree) run from the game and the
// verifier: it reads a segment from either source (a text drawing or a Tiled map), holds it to the
// segment contract and writes the map the game loads, or says in one line what is wrong.

#include <optional>
#include <string>

namespace game {

struct CompiledSegment {
    // Set when the segment compiled: its name, the map style its tile set belongs to, and the
    // source file it came from.
    bool ok = false;
    std::string name;
    int style = 0;
    std::string source;
    // Otherwise the one line that says what is wrong, naming the file and the place.
    std::string error;
};

// Where the command is: $JADEDASH_LEVEL_TOOL, or the source tree the game was built from; empty
// when neither has it (an installed game).
std::string levelToolPath();

// Compiles the segment `fileOrName` (a file, or the name of a shipped segment) into the map
// `outTmx`; on a fault, also draws its line into `errorPicture` when one is named.
CompiledSegment compileSegment(const std::string& fileOrName, const std::string& outTmx,
                               const std::string& errorPicture = {});

// The source file of the shipped segment called `name` ("s_7"), or nothing.
std::optional<std::string> locateSegment(const std::string& name);

} // namespace game
