#include "game/app/desktop_setup.h"

#include "game/app/game_identity.h"

#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/io/saved_store.h"

#include <filesystem>
#include <fstream>

namespace game {
namespace {

void writeDefaultSettings(const std::string& path) {
    std::error_code error;
    if (path.empty() || std::filesystem::exists(path, error)) {
        return;
    }
    std::ofstream file(path, std::ios::binary);
    file << defaultSettingsText();
    if (file) {
        engine::logInfo("settings: wrote the defaults to " + path);
    }
}

} // namespace

std::string settingsPathFor(const CommandLine& line) {
    // The settings are read before the platform is made, and the platform is what tells the store
    // the game's folder name: it is named here too, so that the settings sit beside the save (and a
    // save opened before the platform, to see whether another copy holds it, is the same save).
    engine::SavedStore::setApplicationFolderName(kGameFolderName);
    if (!line.settingsFile.empty()) {
        return line.settingsFile;
    }
    const std::string folder = line.saveDir.empty() ? engine::SavedStore::defaultFolder() : line.saveDir;
    if (folder.empty()) {
        return {};
    }
    return (std::filesystem::path(folder) / kSettingsFileName).string();
}

DesktopSettings loadDesktopSettings(const CommandLine& line) {
    // Scripts and headless runs repeat exactly whoever runs them: they read a settings file only when
    // given one.
    const bool headless = line.headless || !line.scriptFile.empty();
    const std::string path = headless && line.settingsFile.empty() ? std::string() : settingsPathFor(line);
    ReadSettings read = path.empty() ? ReadSettings{} : readSettingsFile(path);
    reportSettingsProblems(std::filesystem::path(path).filename().string(), read.problems);
    // Comes after the read, so a first run uses the built-in defaults and its new file is first
    // read next time.
    if (!headless) {
        writeDefaultSettings(path);
    }
    DesktopSettings& settings = read.settings;
    if (line.fit) {
        settings.fit = *line.fit;
    }
    if (line.musicVolume) {
        settings.musicVolume = *line.musicVolume;
    }
    if (line.effectsVolume) {
        settings.effectsVolume = *line.effectsVolume;
    }
    // These options can only switch on: without --reduce-motion, an "on" from the file still
    // holds.
    settings.comfort.reduceMotion = settings.comfort.reduceMotion || line.reduceMotion;
    settings.comfort.reduceFlashes = settings.comfort.reduceFlashes || line.reduceFlashes;
    settings.comfort.readout = settings.comfort.readout || line.readout;
    return settings;
}

void applyDesktopSettings(const DesktopSettings& settings) {
    engine::AudioEngine::setVolumes(settings.musicVolume, settings.effectsVolume);
    setComfortSettings(settings.comfort);
}

} // namespace game
