#pragma once
#include "engine/Node.h"

namespace engine {

// The root of what the director shows; it fills the window.
class Scene : public Node {
public:
    static Scene* create();
    Scene();
};

}  // namespace engine
