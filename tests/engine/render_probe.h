#pragma once

#include "engine/base/geometry.h"
#include "engine/scene/node.h"

#include <string>
#include <vector>

namespace engine::testing {

// What one node was asked to draw with.
struct DrawRecord {
    std::string name;
    AffineTransform toWorld;
    float opacity = 0;
};

// A node that draws nothing and writes down every draw call it gets.
class ProbeNode : public Node {
public:
    static ProbeNode* create(std::vector<DrawRecord>* records, std::string name) {
        auto* node = new ProbeNode();
        node->records_ = records;
        node->setName(std::move(name));
        node->autorelease();
        return node;
    }

    void draw(Renderer& /*renderer*/, const AffineTransform& toWorld, float displayedOpacity) override {
        records_->push_back({getName(), toWorld, displayedOpacity});
    }

private:
    ProbeNode() = default;
    std::vector<DrawRecord>* records_ = nullptr;
};

} // namespace engine::testing
