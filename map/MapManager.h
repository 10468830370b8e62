#pragma once

#include "core/Singleton.h"
#include "engine/Containers.h"

// Puts the levels on the play field: each level's stage-map node and stage pictures are
// children of the game view layer, kept here by file name.
class CMapManager : public CSingleton<CMapManager> {
public:
    // View-layer tags, plus the level index.
    static constexpr int TAG_MAP_NODE = 100;
    static constexpr int TAG_STAGE_PICTURE = 200;
    static constexpr int TAG_COLOUR_PICTURE = 400;

    CMapManager();
    ~CMapManager();
    CMapManager(const CMapManager&) = delete;
    CMapManager& operator=(const CMapManager&) = delete;

    // True while the scroll to the next stage map runs.
    bool GetMoveMap() const { return m_bMoveMap; }
    // The per-frame stage-map step.
    void MapProcess(float dt);

    void RemoveAllMap();
    void RemoveAllMapTexture();
    // Shows or hides the current level's colour picture, when it has one.
    void SetVisibleColorMap(bool visible);

private:
    bool m_bMoveMap = false;
    engine::Dictionary* m_pMapDict;         // map file name -> map node
    engine::Dictionary* m_pMapTextureDict;  // picture file name -> sprite
};
