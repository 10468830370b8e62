#pragma once
#include "engine/Geometry.h"

namespace engine {

// The drawing surface: its frame size in pixels. One point is one pixel.
class View {
public:
    static View& shared();
    const Size& frameSize() const { return m_frame; }
    void setFrameSize(const Size& s) { m_frame = s; }
    void setFrameSize(float w, float h) { m_frame = {w, h}; }

private:
    Size m_frame{640, 960};
};

// Drawing-state operations the platform needs after a lost surface; here they only count.
struct GraphicsState {
    static GraphicsState& shared();
    int stateCacheInvalidations = 0;
    int shaderReloads = 0;
    int primitiveInits = 0;
    void invalidateStateCache() { ++stateCacheInvalidations; }
    void reloadDefaultShaders() { ++shaderReloads; }
    void initPrimitives() { ++primitiveInits; }
};

}  // namespace engine
