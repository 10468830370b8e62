#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/Singleton.h"
#include "engine/Containers.h"
#include "engine/Geometry.h"
#include "map/TileObjectInfo.h"
#include "world/BasicObject.h"

class CBasicCharObject;
class CBasicLayer;
class CTMXTiledMap;

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// The kind of jump a character plans; 0 means none.
enum enJumpDirection : int32_t {
    JUMP_DIR_NONE = 0,
    JUMP_DIR_SPAWN_DROP = 1,  // the drop after an enemy spawns; no platform is sought
    JUMP_DIR_UP = 2,
    JUMP_DIR_UP_LEFT = 3,
    JUMP_DIR_UP_RIGHT = 4,
    JUMP_DIR_HIGH_UP = 5,
    JUMP_DIR_HIGH_LEFT = 6,
    JUMP_DIR_HIGH_RIGHT = 7,
    JUMP_DIR_DOWN = 8,
    JUMP_DIR_FRONT = 9,
};

// Puts the levels on the play field: each level's stage-map node and stage pictures are
// children of the game view layer, kept here by file name. Holds the current map's
// collision shapes, runs the stage flow (title, boss flash, clear wait, save, scroll to
// the next map, boss-stage teardown, ending start) and answers the platform queries.
class CMapManager : public CSingleton<CMapManager> {
public:
    // View-layer tags, plus the level index.
    static constexpr int TAG_MAP_NODE = 100;
    static constexpr int TAG_STAGE_PICTURE = 200;
    static constexpr int TAG_COLOUR_PICTURE = 400;
    // Height above the play field at which the next level waits, and the scroll speed.
    static constexpr float kNextMapY = 720.0f;
    static constexpr float kScrollSpeed = 500.0f;
    static constexpr float kClearWait = 3.0f;
    static constexpr float kTitleTime = 1.5f;
    static constexpr float kBossTeardownWait = 2.0f;
    static constexpr int kFlashSteps = 12;
    static constexpr float kFlashStepTime = 0.065f;

    CMapManager();
    ~CMapManager();
    CMapManager(const CMapManager&) = delete;
    CMapManager& operator=(const CMapManager&) = delete;

    // --- maps and pictures ---
    // Loads a level as the current one: map node, collision shapes, stage picture and,
    // on the levels that have one, the hidden colour picture.
    void AddMap(int level);
    // Loads a level above the play field for the scroll; the current shapes stay.
    void AddNextMap(int level);
    // Starts the scroll to the next map.
    void MoveNextMap();
    // Resets the stage flow for the current level and shows its title.
    void Start();
    void RemoveAllMap();
    void RemoveAllMapTexture();
    void RemoveMap(CTMXTiledMap* map);
    void RemoveMapTexture(engine::Sprite* picture, const char* fileName);
    // Shows or hides the current level's colour picture, when it has one.
    void SetVisibleColorMap(bool visible);
    // Opacity of the current level's stage and colour pictures, where present.
    void SetOpacity(uint8_t opacity);
    void SetBossMapFrash(bool flash) { m_bFlash = flash; }
    void SetClearDelayMax(float seconds) { m_fClearDelayMax = seconds; }
    float GetClearDelayMax() const { return m_fClearDelayMax; }
    // True while the scroll to the next stage map runs.
    bool GetMoveMap() const { return m_bMoveMap; }
    engine::Dictionary* GetMap() const { return m_pMapDict; }
    void Init() {}
    void Tick(float /*dt*/) {}
    // Variants by file name that handle only the map node; the game flow calls none.
    void AddMap(const char* fileName, int level);
    void AddNextMap(const char* fileName, int level);
    void RemoveMap(const char* fileName, int level);

    // --- collision shapes and spawn records ---
    using TileShapes = std::vector<std::unique_ptr<sTileObjectInfo>>;
    // Appends the shapes of the node's object groups: per group its floors, walls, slopes.
    void AddTileObjectInfo(CTMXTiledMap* map, int level, TileShapes& list);
    // The current shapes; they live until the list is next rebuilt (at most this frame).
    const std::vector<sTileObjectInfo*>& GetTileObjectInfo() const { return m_vecTileInfo; }
    // Rebuilds the shapes from the current level's map node, whatever the argument.
    void SetTileObjectInfo(int level);
    // New autoreleased arrays of the current map's position (spawn) or object
    // dictionaries, or null without the current map node.
    engine::Array* GetTilePostions() const;
    engine::Array* GetTileObjects() const;
    void RemoveTileObjectInfo(const char* /*fileName*/) {}
    void RemoveAllTileObjectInfo() {}
    void SetTileObjectInfo(const char* /*fileName*/) {}

    // --- platform queries ---
    bool GetJumpToTile(const engine::Rect& body, float height, bool unused) const;
    bool GetJumpToTileDirection(const engine::Rect& body, float height, enDirectionState facing,
                                engine::Vec2& landing) const;
    bool GetJumpDirection(const CBasicCharObject* character, enJumpDirection kind, engine::Vec2& landing,
                          bool lowest) const;

    // --- stage flow and debug overlay ---
    void MapProcess(float dt);
    void DebugDraw(const engine::Vec2& offset);
    void DebugMapObject(const engine::Vec2& offset);

private:
    // Builds a level's map node; null when the name is empty or the file cannot be read.
    CTMXTiledMap* CreateMap(const char* function, const char* name, int level);
    // Puts a map node on the play field at height y under its level's tag and keeps it by
    // name; the result line goes to the game's log or the engine's. The play field, or null
    // (after the failure line) without one or when the level already has its node there.
    CBasicLayer* PlaceMap(CTMXTiledMap* map, const char* function, const char* name, int level, float y, bool gameLog);
    // Adds a level's stage picture (and colour picture, where it has one) at y.
    void AddMapPictures(engine::Node* view, int level, float y);
    void ReplaceTileObjectInfo(CTMXTiledMap* map, int level);
    // One line when the map has floors but none under the level's player start.
    static void TellNoFloorUnderStart(CTMXTiledMap* map, int level, const TileShapes& shapes);
    // The floors, walls and slopes of the map's object groups, in that order per group.
    void AddShapes(CTMXTiledMap* map, TileShapes& list);
    // The node of the current level's map, or null.
    CTMXTiledMap* CurrentMap() const;
    void StageEndProcess(float dt, int level);
    void ScrollProcess(float dt);
    // Last frame of the scroll: the old level goes and the next one starts.
    void EndScroll(int level);

    bool m_bMoveMap = false;
    engine::Dictionary* m_pMapDict;         // map file name -> map node
    engine::Dictionary* m_pMapTextureDict;  // picture file name -> sprite
    TileShapes m_vecTileShapes;
    std::vector<sTileObjectInfo*> m_vecTileInfo;  // the same shapes, as the collision pass reads them
    engine::Vec2 m_ptCurStartPosition;
    engine::Vec2 m_ptNextStartPosition;
    engine::Vec2 m_ptScroll;
    float m_fClearTime = 0.0f;
    float m_fClearDelayMax = 0.0f;
    float m_fTitleTime = 0.0f;
    float m_fTitleTimeMax = 0.0f;
    bool m_bBossPhase = false;
    bool m_bFlash = false;
    int m_nFlashCount = 16;
    float m_fFlashTime = 0.0f;
};
