/*
 * Walks a node tree recursively and calls the visitor for a node between the two halves of its
 * child list.
 */
#include "engine/scene/draw_order.h"

#include "engine/scene/node.h"

#include <algorithm>

namespace engine {

void visitInDrawOrder(Node* node, bool visibleOnly, const std::function<void(Node*)>& visit) {
    if (visibleOnly && !node->isVisible()) {
        return;
    }
    const std::vector<Node*>& children = node->getChildren();
    // The split needs the list sorted: z-orders -2, -1, 0, 3 give two children before the node.
    auto firstNonNegative = std::find_if(children.begin(), children.end(),
                                         [](const Node* child) { return child->getLocalZOrder() >= 0; });
    for (auto it = children.begin(); it != firstNonNegative; ++it) {
        visitInDrawOrder(*it, visibleOnly, visit);
    }
    visit(node);
    for (auto it = firstNonNegative; it != children.end(); ++it) {
        visitInDrawOrder(*it, visibleOnly, visit);
    }
}

} // namespace engine
