#pragma once

#include <functional>

namespace engine {

class Node;

// Visits `node` and its subtree in the order they are drawn: children of negative z-order before
// their parent, the parent, then the other children (the child lists are kept sorted by z-order
// and order of addition). With `visibleOnly`, a hidden node and its subtree are skipped.
void visitInDrawOrder(Node* node, bool visibleOnly, const std::function<void(Node*)>& visit);

} // namespace engine
