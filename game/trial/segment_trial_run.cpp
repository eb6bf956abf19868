#include "game/trial/segment_trial_run.h"

#include "game/avatar/player_sprite.h"
#include "game/core/node_helpers.h"
#include "game/play/game_play_scene.h"
#include "game/play/motion_rules.h"
#include "game/trial/level_tool.h"

#include "engine/base/log.h"
#include "engine/io/resource_paths.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/tilemap/tmx_tiled_map.h"
#include "engine/ui/progress_timer.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace game {
namespace {

// A big runner stays big for the whole trial: the count is topped up every frame, well above the
// last frames of big mode in which the stream would fall back on flat ground.
constexpr int kBigForTheTrial = 1000;
// The band with a bad edit's line stands at the top of the screen, over everything.
constexpr engine::Vec2 kErrorBandAt{400, 466};
constexpr int kErrorBandZOrder = 1000;

std::optional<std::string> readText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

bool isFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::string makeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "jadedash-trial-XXXXXX").string();
    return mkdtemp(pattern.data()) == nullptr ? std::string() : pattern;
}

// The first stage of each map style: stage index modulo 3 is its style.
int firstStageOfStyle(int style) {
    return style;
}

} // namespace

std::optional<TrialPace> parseTrialPace(const std::string& text) {
    if (text == "running") {
        return TrialPace::Running;
    }
    if (text == "big") {
        return TrialPace::Big;
    }
    if (text == "flight") {
        return TrialPace::Flight;
    }
    return std::nullopt;
}

SegmentTrialRun::SegmentTrialRun(const TrialSettings& settings) : settings_(settings) {}

// The band, if shown, belongs to the scene now going away with the run: it is only let go here.
SegmentTrialRun::~SegmentTrialRun() {
    errorBand_ = nullptr;
    if (!folder_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
}

engine::Scene* SegmentTrialRun::openScene(const TrialSettings& settings, std::string& error) {
    std::shared_ptr<SegmentTrialRun> trial(new SegmentTrialRun(settings));
    std::string source = settings.segment;
    if (!isFile(source)) {
        std::optional<std::string> found = locateSegment(source);
        if (!found) {
            error = "--try-segment: no file nor shipped segment called \"" + source + "\"";
            return nullptr;
        }
        source = *found;
    }
    trial->status_.source = source;
    trial->folder_ = makeFolder();
    if (trial->folder_.empty()) {
        error = "--try-segment: cannot make a folder for the compiled segment";
        return nullptr;
    }
    engine::ResourcePaths::shared().addOverlay(trial->folder_);
    trial->refresh();
    engine::Scene* scene =
        GamePlayScene::GameScene(settings.stage.value_or(firstStageOfStyle(trial->style_)));
    auto* play = dynamic_cast<GamePlayScene*>(scene->getChildByTag(kPlayLayerTag));
    if (play == nullptr) {
        error = "--try-segment: the run could not be built";
        return nullptr;
    }
    play->runForFixtures().tutorialActive = false;
    play->runForFixtures().trial = trial;
    engine::logInfo("trial: " + source + " between flat ground, again and again");
    return scene;
}

engine::TMXTiledMap* SegmentTrialRun::nextSegment(GamePlayScene& play) {
    const bool trialTurn = trialNext_;
    trialNext_ = !trialNext_;
    if (trialTurn) {
        ++status_.passes;
        refresh();
        if (good_) {
            return engine::TMXTiledMap::createWithTemplate(good_);
        }
    }
    return engine::TMXTiledMap::create(play.run().mapFiles.front());
}

void SegmentTrialRun::refresh() {
    std::optional<std::string> text = readText(status_.source);
    if (!text) {
        text = std::string();
    }
    if (lastText_ == text) {
        return;
    }
    lastText_ = text;
    compile(*text);
}

bool SegmentTrialRun::compile(const std::string& text) {
    ++compiles_;
    const std::string map = "trial-" + std::to_string(compiles_) + ".tmx";
    const std::string picture = "trial-error-" + std::to_string(compiles_) + ".png";
    std::string name = std::filesystem::path(status_.source).filename().string();
    std::string line;
    std::string mapText;
    if (!levelToolPath().empty()) {
        const CompiledSegment compiled =
            compileSegment(status_.source, folder_ + "/" + map, folder_ + "/" + picture);
        if (compiled.ok) {
            style_ = compiled.style;
            name = compiled.name + ".tmx";
            mapText = readText(folder_ + "/" + map).value_or("");
        } else {
            line = compiled.error;
        }
    } else if (std::filesystem::path(status_.source).extension() == ".tmx") {
        // Without the source tree's tool a game map is taken as it is, checked only by the loader.
        mapText = text;
    } else {
        line = status_.source + ": a drawing needs the level tool of the source tree (tools/segment)";
    }
    std::shared_ptr<const engine::TmxTemplate> parsed;
    if (line.empty()) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(mapText.data());
        // Named as the segment, so its tile set is found beside the shipped maps.
        parsed = engine::TmxTemplate::parse({bytes, mapText.size()}, name, status_.source);
        if (!parsed) {
            line = status_.source + ": the map cannot be read (the log says why)";
        }
    }
    if (!parsed) {
        status_.error = line;
        engine::log(engine::LogLevel::Warning, "trial: " + line);
        showError(line, isFile(folder_ + "/" + picture) ? picture : std::string());
        return false;
    }
    good_ = parsed;
    ++status_.version;
    status_.error.clear();
    hideError();
    engine::logInfo("trial: " + status_.source + ": version " + std::to_string(status_.version) +
                    " plays from this pass on");
    return true;
}

// The band goes on the scene the trial runs in; before that scene runs (the first version is bad),
// it waits for the first frame.
void SegmentTrialRun::showError(const std::string& line, const std::string& picture) {
    hideError();
    if (picture.empty()) {
        return;
    }
    errorBand_ = engine::RefPtr<engine::Sprite>(spriteOrEmpty(picture));
    errorBand_->setPosition(kErrorBandAt);
    errorBand_->setName(line);
}

void SegmentTrialRun::hideError() {
    if (errorBand_ && errorBand_->getParent() != nullptr) {
        errorBand_->removeFromParent();
    }
    errorBand_ = nullptr;
}

void SegmentTrialRun::beforeFrame(GamePlayScene& play) {
    PlayerSprite& runner = *play.run().player;
    if (!startY_) {
        startY_ = runner.getPositionY();
    }
    if (errorBand_ && errorBand_->getParent() == nullptr) {
        if (engine::Scene* scene = engine::Director::shared().getRunningScene()) {
            scene->addChild(errorBand_.get(), kErrorBandZOrder);
        }
    }
    // Hurts show (the shake, the hurt picture) but never end the trial.
    runner.lives = kMaxLives;
    if (runner.getPositionY() < kFallenBelowY) {
        startAgain(play);
    }
    keepPace(play);
}

void SegmentTrialRun::keepPace(GamePlayScene& play) {
    PlayerSprite& runner = *play.run().player;
    switch (settings_.pace) {
    case TrialPace::Running:
        break;
    case TrialPace::Big:
        runner.bigFrames = kBigForTheTrial;
        break;
    case TrialPace::Flight:
        runner.power = kFullPower;
        play.run().powerBar->setPercentage(static_cast<float>(kFullPower));
        // A runner on foot takes off with the third tap, as a player's would.
        if (runner.getActionByTag(kFlyLoopTag) == nullptr && !play.run().reviving) {
            runner.jumpCount = kSecondJump;
            play.jump(nullptr);
        }
        break;
    }
}

// After a fall the runner starts again, safe, on flat ground: the stream begins anew with two flat
// segments, and the segment on trial comes next.
void SegmentTrialRun::startAgain(GamePlayScene& play) {
    for (const auto& segment : std::vector(play.run().segments)) {
        play.removeChild(segment.get(), true);
    }
    play.runForFixtures().segments.clear();
    play.runForFixtures().lastSegment = nullptr;
    play.createTMXTiledMap(0);
    play.createTMXTiledMap(0);
    trialNext_ = true;
    PlayerSprite& runner = *play.run().player;
    runner.setPositionY(*startY_);
    runner.verticalSpeed = 0;
    runner.jumpCount = 0;
    runner.playJumpAction(runner.getRunAction());
    engine::logInfo("trial: the runner fell; it starts again on flat ground");
}

} // namespace game
