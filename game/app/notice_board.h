#pragma once

#include "engine/base/ref_ptr.h"
#include "engine/scene/layer.h"

#include <functional>
#include <string>
#include <vector>

namespace game {

// A small board over the running scene that shows one picture (the desktop's about and more-games
// pages) until the player clicks anywhere, or presses Enter or Esc. While it is up it takes every
// touch and key: the menus under it do not hear the click, and the layers under it lose their key
// handling until it closes.
class NoticeBoard : public engine::Layer {
public:
    // The drawing order that keeps the board over every layer a scene holds.
    static constexpr int kZOrder = 10000;

    // Opens a board with `picture` over the running scene; nothing when no scene runs. Returns the
    // board, or null.
    static NoticeBoard* show(const std::string& picture);
    static NoticeBoard* create(const std::string& picture);
    bool init(const std::string& picture);
    // The set-up of the base stays callable beside this one.
    using engine::Layer::init;

    void onKeyBackClicked() override;
    bool onKeyPressed(engine::Key key) override;

    // Takes the board away (at the next frame), gives the layers under it their keys back and calls
    // the closing call, once.
    void close();
    void setOnClose(std::function<void()> onClose) { onClose_ = std::move(onClose); }
    bool isClosed() const { return closed_; }
    const std::string& picture() const { return picture_; }

protected:
    NoticeBoard() = default;
    template <class T, class... Args> friend T* engine::createAutoreleased(Args&&... args);

private:
    // Switches off the key handling of the scene's other layers, remembering which to give it back.
    void takeKeysFrom(engine::Node& scene);

    std::string picture_;
    std::vector<engine::RefPtr<engine::Layer>> silenced_;
    std::function<void()> onClose_;
    bool closed_ = false;
};

} // namespace game
