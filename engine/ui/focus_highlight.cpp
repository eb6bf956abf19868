#include "engine/ui/focus_highlight.h"

#include "engine/render/renderer.h"
#include "engine/ui/menu_focus.h"

namespace engine {
namespace {

// The frame's line, in design points, and how far it stands outside the item. A thicker line shows
// better on busy backgrounds and covers more of the picture.
constexpr float kLineWidth = 3.0f;
constexpr float kMargin = 3.0f;
// A bright gold line on a dark edge reads on light and dark pictures alike.
constexpr Color4B kLineColour{255, 214, 64, 255};
constexpr Color4B kEdgeColour{40, 24, 0, 200};

void frame(Renderer& renderer, const Rect& area, float width, Color4B colour) {
    const float x = area.minX(), y = area.minY(), w = area.size.width, h = area.size.height;
    const AffineTransform world = AffineTransform::identity();
    renderer.fillRect(world, Rect(x, y, w, width), colour);
    renderer.fillRect(world, Rect(x, y + h - width, w, width), colour);
    renderer.fillRect(world, Rect(x, y + width, width, h - 2 * width), colour);
    renderer.fillRect(world, Rect(x + w - width, y + width, width, h - 2 * width), colour);
}

} // namespace

FocusHighlight* FocusHighlight::create() {
    return createAutoreleased<FocusHighlight>();
}

FocusHighlight::~FocusHighlight() {
    // The focus holds its item; it must not outlive the Director's world the item belongs to.
    MenuFocus::shared().clear();
}

void FocusHighlight::draw(Renderer& renderer, const AffineTransform& /*toWorld*/,
                          float /*displayedOpacity*/) {
    Rect area = MenuFocus::shared().focusedArea();
    if (area.size.width <= 0 || area.size.height <= 0) {
        return;
    }
    const float outer = kMargin + kLineWidth + 1;
    Rect edge(area.minX() - outer, area.minY() - outer, area.size.width + 2 * outer,
              area.size.height + 2 * outer);
    frame(renderer, edge, kLineWidth + 2, kEdgeColour);
    Rect line(edge.minX() + 1, edge.minY() + 1, edge.size.width - 2, edge.size.height - 2);
    frame(renderer, line, kLineWidth, kLineColour);
}

} // namespace engine
