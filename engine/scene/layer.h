#pragma once

#include "engine/scene/key.h"
#include "engine/scene/node.h"
#include "engine/scene/touch.h"

#include <vector>

namespace engine {

// A full-screen node that can take touches and the back key. Touches that no menu claims are sent to
// the touch-enabled layers of the running scene as sets (several fingers may begin in one frame).
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }
    // The Android back key (Esc on the desktop).
    void setKeypadEnabled(bool enabled) { keypadEnabled_ = enabled; }
    bool isKeypadEnabled() const { return keypadEnabled_; }

    virtual void onTouchesBegan(const std::vector<Touch*>& touches);
    virtual void onTouchesEnded(const std::vector<Touch*>& touches);
    virtual void onKeyBackClicked();
    // A desktop key went down. Keypad-enabled layers hear it before the key does what it is bound
    // to, the one drawn on top first; returning true keeps it (its binding is then skipped, and so
    // is its release).
    virtual bool onKeyPressed(Key key);

private:
    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
};

// A layer filled with one colour (the fade's black, a dimming panel).
class LayerColor : public Layer {
public:
    static LayerColor* create(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
    bool init(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
    // The set-up of the base stays callable beside this one.
    using Layer::init;
    void draw(Renderer& renderer, const AffineTransform& toWorld, float displayedOpacity) override;

    std::uint8_t red() const { return r_; }
    std::uint8_t green() const { return g_; }
    std::uint8_t blue() const { return b_; }

private:
    std::uint8_t r_ = 0, g_ = 0, b_ = 0;
};

} // namespace engine
