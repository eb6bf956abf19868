#pragma once

// `--try-segment`: a run in which the stream plays one segment between flat ground, again and
// again, at a chosen pace, and takes the segment's file afresh on every pass, so a designer sees an
// edit the moment it is saved. A bad edit keeps the last good version playing and shows its one
// line on the screen and in the log.

#include "game/play/segment_trial.h"

#include "engine/base/ref_ptr.h"
#include "engine/tilemap/tmx_template.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {
class Scene;
class Sprite;
} // namespace engine

namespace game {

enum class TrialPace { Running, Big, Flight };

// Reads "running", "big" or "flight".
std::optional<TrialPace> parseTrialPace(const std::string& text);

struct TrialSettings {
    // A drawing, a Tiled map, a game map, or the name of a shipped segment ("s_7").
    std::string segment;
    // The stage whose run it is; by default the first stage of the segment's map style.
    std::optional<int> stage;
    TrialPace pace = TrialPace::Running;
};

// What a trial has done so far, for the script's dump and for tests.
struct TrialStatus {
    std::string source;
    // Good versions taken so far (the first is 1), and passes of the segment begun.
    int version = 0;
    int passes = 0;
    // The line of the last bad edit, while it is the file's latest state.
    std::string error;
};

class SegmentTrialRun : public SegmentTrial {
public:
    ~SegmentTrialRun() override;

    // Opens the trial: the segment's source found and read, a play scene built around it. Null,
    // with `error` set, when there is no such segment.
    static engine::Scene* openScene(const TrialSettings& settings, std::string& error);

    engine::TMXTiledMap* nextSegment(GamePlayScene& play) override;
    void beforeFrame(GamePlayScene& play) override;

    const TrialStatus& status() const { return status_; }

private:
    explicit SegmentTrialRun(const TrialSettings& settings);
    // Reads the source again and, when it changed, compiles it: a good version replaces the last,
    // a bad one is shown and logged.
    void refresh();
    bool compile(const std::string& text);
    void showError(const std::string& line, const std::string& picture);
    void hideError();
    void keepPace(GamePlayScene& play);
    void startAgain(GamePlayScene& play);

    TrialSettings settings_;
    TrialStatus status_;
    // Where compiled versions and error pictures go; a resource folder in front of the others.
    std::string folder_;
    std::optional<std::string> lastText_;
    std::shared_ptr<const engine::TmxTemplate> good_;
    int style_ = 0;
    int compiles_ = 0;
    bool trialNext_ = true;
    std::optional<float> startY_;
    engine::RefPtr<engine::Sprite> errorBand_;
};

} // namespace game
