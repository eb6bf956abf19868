/*
 * Turns the running game's state into one JSON object for a script's dump. dumpState finds the
 * play layer by its tag under the running scene and hands it to helpers, which append their own
 * keys to one shared JsonWriter; the front end, saved values, sounds, music and log follow. The
 * helpers here only read the game. Their order is the order of keys in the output, and each must
 * close the objects and arrays it opens, or what comes after lands inside them.
 */
#include "game/app/script/script_dump.h"

#include "game/app/script/json_writer.h"
#include "game/app/script/script_dump_front.h"
#include "game/app/script/script_dump_hud.h"
#include "game/app/script/script_dump_shop.h"
#include "game/avatar/player_sprite.h"
#include "game/background/game_play_background_layer.h"
#include "game/play/enemy_kinds.h"
#include "game/play/game_play_scene.h"
#include "game/trial/segment_trial_run.h"

#include "engine/io/saved_store.h"
#include "engine/scene/director.h"
#include "engine/tilemap/tmx_tiled_map.h"
#include "engine/ui/progress_timer.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <vector>

namespace game {
namespace {

// Background tiles stand at z-order 0, clouds in front of them.
constexpr int kBackgroundTileZOrder = 0;
// The items a beaten enemy drops, by tag.
constexpr int kShieldItemTag = 1;

// The class of the node's real type without its namespaces: "game::GameStartScene" gives
// "GameStartScene". typeid on a reference to a polymorphic object looks at the object itself, not
// at the declared Node.
std::string className(const engine::Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    // __cxa_demangle returns memory from malloc, so the pointer must release it with free, not
    // delete.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    // When demangling fails the mangled name is used, so a dump still has some text to show.
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Cuts after the last "::", so nested namespaces go too.
    if (const std::size_t colons = name.rfind("::"); colons != std::string::npos) {
        name = name.substr(colons + 2);
    }
    return name;
}

// The play layer of the running scene, or null when no scene runs, no child has the tag, or the
// tagged child is of another class. sceneName and dumpState both ask here, so they agree on what
// counts as a running play scene.
GamePlayScene* runningPlayLayer() {
    engine::Scene* scene = engine::Director::shared().getRunningScene();
    if (scene == nullptr) {
        return nullptr;
    }
    return dynamic_cast<GamePlayScene*>(scene->getChildByTag(kPlayLayerTag));
}

// Enemies stand in their segment tagged with their kind, 50 to 52.
std::vector<const engine::Node*> enemiesIn(const engine::Node& segment) {
    std::vector<const engine::Node*> enemies;
    for (const engine::Node* child : segment.getChildren()) {
        // Other children of the segment have no enemy kind for their tag and are passed over.
        if (enemyKindOf(child->getTag()) != nullptr) {
            enemies.push_back(child);
        }
    }
    return enemies;
}

// Each enemy of a segment: its kind, its place in the segment and whether it has started striking.
void writeEnemies(JsonWriter& json, const std::vector<const engine::Node*>& enemies) {
    json.key("enemyList").beginArray();
    for (const engine::Node* enemy : enemies) {
        json.beginObject();
        json.key("kind").value(enemy->getTag());
        json.key("x").value(enemy->getPositionX());
        json.key("y").value(enemy->getPositionY());
        // An enemy is striking while an action with the strike tag is on it; no separate flag is
        // read.
        json.key("striking").value(enemy->getActionByTag(kEnemyStrikeTag) != nullptr);
        json.endObject();
    }
    json.endArray();
}

// The live fires (or warnings): where each is, and whether it shows (a warning blinks).
void writeFireNodes(JsonWriter& json, const char* key, const engine::Node* layer) {
    json.key(key).beginArray();
    // A missing layer still gives an empty array, so readers of the dump find the key either way.
    if (layer != nullptr) {
        for (const engine::Node* node : layer->getChildren()) {
            json.beginObject();
            json.key("x").value(node->getPositionX());
            json.key("y").value(node->getPositionY());
            json.key("visible").value(node->isVisible());
            json.endObject();
        }
    }
    json.endArray();
}

// The item a beaten enemy dropped, while it flies: which one and where; null when none flies.
void writeDroppedTool(JsonWriter& json, const engine::Sprite* tool) {
    json.key("droppedTool");
    if (tool == nullptr) {
        json.null();
        return;
    }
    json.beginObject();
    // Only the shield's tag is tested; a tool with another tag is reported as a life.
    json.key("item").value(tool->getTag() == kShieldItemTag ? "shield" : "life");
    json.key("x").value(tool->getPositionX());
    json.key("y").value(tool->getPositionY());
    json.endObject();
}

// Writes the run's own numbers, then the dropped item, fires, warnings and segments, all inside
// `play`. The goal counter and power bar may be null and then read as 0.
void writePlay(JsonWriter& json, const GamePlayScene& play) {
    json.key("play").beginObject();
    json.key("stageIndex").value(play.run().stageIndex);
    json.key("scrollSpeed").value(play.run().scrollSpeed);
    json.key("frameCount").value(play.run().frameCount);
    json.key("isWon").value(play.run().isWon);
    json.key("runOver").value(play.run().runOver);
    json.key("reviving").value(play.run().reviving);
    json.key("isInvincible").value(play.run().isInvincible);
    json.key("invincibleFrames").value(play.run().invincibleFrames);
    json.key("isFlying").value(play.run().isFlying);
    json.key("isAttacking").value(play.run().isAttacking);
    json.key("tutorialActive").value(play.run().tutorialActive);
    json.key("tutorialStep").value(play.run().tutorialStep);
    json.key("shakeSteps").value(play.run().shakeSteps);
    json.key("goalValue").value(play.run().goalValue);
    // goalCounter points at a number kept elsewhere, so it is read through the pointer at the
    // moment of the dump.
    json.key("goalProgress").value(play.run().goalCounter != nullptr ? *play.run().goalCounter : 0);
    json.key("powerPercent")
        .value(play.run().powerBar != nullptr ? play.run().powerBar->getPercentage() : 0.0f);
    writeDroppedTool(json, play.run().droppedTool);
    writeFireNodes(json, "fires", play.run().fireLayer);
    writeFireNodes(json, "warnings", play.run().warningLayer);
    json.key("segments").beginArray();
    for (const auto& segment : play.run().segments) {
        json.beginObject();
        json.key("file").value(segment->getTemplate().name());
        json.key("x").value(segment->getPositionX());
        // Gathered once, so the count in `enemies` is the length of `enemyList`.
        const std::vector<const engine::Node*> enemies = enemiesIn(*segment);
        json.key("enemies").value(static_cast<int>(enemies.size()));
        writeEnemies(json, enemies);
        json.endObject();
    }
    json.endArray();
    json.endObject();
}

// A designer's trial: its source, the good versions taken, the passes begun and a bad edit's line.
void writeTrial(JsonWriter& json, const GamePlayScene& play) {
    // The cast gives null both when the run has no trial and when its trial is of another class;
    // the `trial` key is then left out, not written as null.
    const auto* trial = dynamic_cast<const SegmentTrialRun*>(play.run().trial.get());
    if (trial == nullptr) {
        return;
    }
    const TrialStatus& status = trial->status();
    json.key("trial").beginObject();
    json.key("source").value(status.source);
    json.key("version").value(status.version);
    json.key("passes").value(status.passes);
    json.key("error").value(status.error);
    json.endObject();
}

void writePlayer(JsonWriter& json, const PlayerSprite& player) {
    json.key("player").beginObject();
    json.key("x").value(player.getPositionX());
    json.key("y").value(player.getPositionY());
    json.key("scale").value(player.getScale());
    json.key("visible").value(player.isVisible());
    json.key("lives").value(player.lives);
    json.key("distance").value(player.distance);
    json.key("runMoney").value(player.runMoney);
    json.key("killCount").value(player.killCount);
    json.key("enemy1Kills").value(player.enemy1Kills);
    json.key("enemy2Kills").value(player.enemy2Kills);
    json.key("enemy3Kills").value(player.enemy3Kills);
    json.key("bigFrames").value(player.bigFrames);
    json.key("jumpCount").value(player.jumpCount);
    json.key("verticalSpeed").value(player.verticalSpeed);
    json.key("power").value(player.power);
    // Tells whether the sprite exists, not whether it can be seen.
    json.key("hasShield").value(player.shieldSprite != nullptr);
    json.key("hasPet").value(static_cast<bool>(player.petSprite));
    json.endObject();
}

void writeBackground(JsonWriter& json, const GamePlayBackgroundLayer& background) {
    json.key("background").beginObject();
    json.key("tileImage").value(background.tileImage);
    json.key("tiles").beginArray();
    // Clouds are counted while the tiles' x positions are written, since a key cannot go into the
    // open array. Children at z-orders 0, 0 and 1 give two positions and a cloud count of 1.
    int clouds = 0;
    for (const engine::Node* child : background.getChildren()) {
        if (child->getLocalZOrder() == kBackgroundTileZOrder) {
            json.value(child->getPositionX());
        } else {
            ++clouds;
        }
    }
    json.endArray();
    json.key("clouds").value(clouds);
    json.endObject();
}

void writeSaved(JsonWriter& json) {
    json.key("saved").beginObject();
    for (const engine::SavedStore::Entry& entry : engine::SavedStore::shared().keys()) {
        json.key(entry.key);
        // Bools are stored as numbers too, so the entry's type decides the form: a stored 1 is
        // written as true for a bool and as 1 otherwise.
        if (entry.type == engine::SavedStore::ValueType::Bool) {
            json.value(entry.value != 0);
        } else {
            json.value(static_cast<long long>(entry.value));
        }
    }
    json.endObject();
}

// With no default case, a compiler that warns about unhandled enumerators points here when a state
// is added. Stopped leaves the switch to share the last return.
const char* musicStateName(engine::MusicState state) {
    switch (state) {
    case engine::MusicState::Playing:
        return "playing";
    case engine::MusicState::Paused:
        return "paused";
    case engine::MusicState::Stopped:
        break;
    }
    return "stopped";
}

void writeStrings(JsonWriter& json, const char* key, const std::vector<std::string>& lines) {
    json.key(key).beginArray();
    for (const std::string& line : lines) {
        json.value(line);
    }
    json.endArray();
}

} // namespace

// The order of the tests matters: an ended game is "ended" whatever scene is still set, and a play
// layer wins over the class names looked at after it.
std::string sceneName() {
    if (engine::Director::shared().hasEnded()) {
        return "ended";
    }
    engine::Scene* scene = engine::Director::shared().getRunningScene();
    if (scene == nullptr) {
        // Empty means no scene is running; dumpState writes that as null.
        return {};
    }
    if (runningPlayLayer() != nullptr) {
        return "play";
    }
    // The front end and the shop may be scenes of their own or layers in a plain scene.
    std::vector<const engine::Node*> candidates{scene};
    // Direct children only; a front end layer nested deeper would not be found.
    for (const engine::Node* child : scene->getChildren()) {
        candidates.push_back(child);
    }
    for (const engine::Node* node : candidates) {
        const std::string name = className(*node);
        if (name == "GameStartScene") {
            return "start";
        }
        if (name == "GameShopScene") {
            return "shop";
        }
    }
    // Falls back on the scene's own class, not that of a child.
    return className(*scene);
}

// Builds the whole dump, leaving out parts that do not apply: `play`, `trial`, `player`, `hud` and
// `background` need a running play layer. That is tested apart from the scene name, so a dump
// named "ended" can still hold them while the scene is set.
std::string dumpState(const DumpContext& context) {
    JsonWriter json;
    json.beginObject();
    // The writer has no overload for unsigned long, which std::uint64_t and std::size_t may be;
    // without the cast such a call is ambiguous.
    json.key("frame").value(static_cast<unsigned long long>(context.frame));
    const std::string scene = sceneName();
    json.key("scene");
    if (scene.empty()) {
        json.null();
    } else {
        json.value(scene);
    }
    json.key("paused").value(engine::Director::shared().isPaused());
    json.key("touches").value(static_cast<unsigned long long>(context.touchesHeld));
    if (GamePlayScene* play = runningPlayLayer()) {
        writePlay(json, *play);
        writeTrial(json, *play);
        if (play->run().player != nullptr) {
            writePlayer(json, *play->run().player);
        }
        writeHud(json, *play);
        engine::Node* parent = play->getParent();
        // The background is a sibling of the play layer, so it is looked up through the parent;
        // `background` is left out when it is absent or of another class.
        if (auto* background =
                dynamic_cast<GamePlayBackgroundLayer*>(parent->getChildByTag(kBackgroundLayerTag))) {
            writeBackground(json, *background);
        }
    }
    // This call tests for itself whether a start scene runs, so it needs no condition here.
    writeFrontIfRunning(json);
    writeFrontEnd(json);
    writeSaved(json);
    writeStrings(json, "sounds", context.sounds);
    json.key("music").beginObject();
    json.key("state").value(musicStateName(context.music.state));
    json.key("file");
    if (context.music.file.empty()) {
        json.null();
    } else {
        json.value(context.music.file);
    }
    json.endObject();
    writeStrings(json, "log", context.log);
    json.endObject();
    return json.text();
}

} // namespace game
