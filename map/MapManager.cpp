/*
 * Puts tile maps and their pictures on the running scene's view layer, turns map objects into
 * collision shapes, answers jump queries against those shapes and drives a stage from its title to
 * the next level. Nodes are found again through the view by a tag, a base number plus the level
 * index, while two dictionaries keep the same nodes by file name. MapProcess is the per-frame
 * entry: once a stage is clear it hands over to StageEndProcess, which on ordinary levels saves
 * and starts a scroll that ScrollProcess moves and EndScroll finishes. For the next level to slide
 * in, AddNextMap must have placed it before that scroll begins. The raw pointers in m_vecTileInfo
 * refer to shapes owned by m_vecTileShapes, so both lists are rebuilt together in
 * ReplaceTileObjectInfo.
 */
#include "map/MapManager.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/BasicLayer.h"
#include "core/BasicScene.h"
#include "core/FontManager.h"
#include "core/GameHelper.h"
#include "core/GameManager.h"
#include "core/LevelRules.h"
#include "core/Log.h"
#include "core/SoundManager.h"
#include "data/DBManager.h"
#include "data/ResourceManager.h"
#include "engine/Containers.h"
#include "engine/DrawPrimitives.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "map/TMXObjectGroup.h"
#include "map/TMXText.h"
#include "map/TMXTiledMap.h"
#include "world/BasicCharObject.h"
#include "world/ObjectManager.h"

namespace {

const char* const kSuccessLine = "### %s -- Success [ Map Name %s ] [ Level %d ]";
const char* const kFailLine = "### %s -- Fail [ Map Name %s ] [ Level %d ]";

// The running scene's view layer (the play field during a stage), or null.
CBasicLayer* ViewLayer() {
    // The cast yields null both when no scene is running and when the running scene is of another
    // type, so callers have one case to check.
    auto* scene = dynamic_cast<CBasicScene*>(GetRunningScene());
    return scene ? scene->GetViewLayer() : nullptr;
}

// An object value read as an integer: the leading decimal integer of its text, 0 when
// the key is missing or the text has none.
int IntValue(const engine::Dictionary* object, const char* key) {
    const engine::String* text = engine::stringForKey(object, key);
    return text ? tmx::toInt(text->text()) : 0;
}

// A player whose last life is spent ends the run as a game over does.
void SaveStageEnd(bool show) {
    // With no player the second argument is false, so a missing player is not saved as a finished
    // run.
    const CBasicCharObject* player = CObjectManager::GetSingleton()->GetPlayer();
    CSingleton<CDBManager>::GetSingleton()->SaveStageEnd(show, player != nullptr && player->GetRealDead());
}

// The height is worked out from the start position and the whole distance scrolled, not from the
// previous frame, so rounding does not build up. Null is accepted because some levels have no
// colour picture.
void PlaceNode(engine::Node* node, const engine::Vec2& start, float scrolled) {
    if (node != nullptr) node->setPosition(start.x, start.y - scrolled);
}

}  // namespace

// Both dictionaries are created with new, which gives the manager its own reference to each; the
// destructor gives these back with release.
CMapManager::CMapManager() : m_pMapDict(new engine::Dictionary()), m_pMapTextureDict(new engine::Dictionary()) {}

// The two removal calls walk the dictionaries to detach the nodes from their parents, so they have
// to run before the dictionaries are released.
CMapManager::~CMapManager() {
    RemoveAllMap();
    RemoveAllMapTexture();
    m_pMapDict->release();
    m_pMapTextureDict->release();
}

// ---------------------------------------------------------------------------
// Maps and pictures

CTMXTiledMap* CMapManager::CreateMap(const char* function, const char* name, int level) {
    // The function argument is the caller's name for the log line. A null name is logged as an
    // empty string, because passing null for %s is undefined behaviour.
    if (name == nullptr || *name == '\0') {
        CSingleton<CLog>::GetSingleton()->Log(kFailLine, function, name ? name : "", level);
        return nullptr;
    }
    return CTMXTiledMap::tiledMapWithTMXFile(name);
}

// The tag test keeps a level from being placed twice: level 7 uses tag 107, and a second attempt
// finds that child and fails. The failure return comes before any change, so neither the view nor
// the dictionary is touched.
CBasicLayer* CMapManager::PlaceMap(CTMXTiledMap* map, const char* function, const char* name, int level, float y,
                                   bool gameLog) {
    // Both formats take function, name and level in this order, so one lambda serves the success
    // and the failure line. A change to the placeholders of either format has to be matched here.
    auto line = [&](const char* format) {
        if (gameLog) CSingleton<CLog>::GetSingleton()->Log(format, function, name, level);
        else engine::engineLog(format, function, name, level);
    };
    CBasicLayer* view = ViewLayer();
    // Without a play field there is nowhere to put the level.
    if (view == nullptr || view->getChildByTag(TAG_MAP_NODE + level) != nullptr) {
        line(kFailLine);
        return nullptr;
    }
    line(kSuccessLine);
    view->addChild(map, 0, TAG_MAP_NODE + level);
    map->setPosition(0, y);
    m_pMapDict->setObject(map, name);
    return view;
}

// The shapes are replaced only after the node has been placed, so a failed load leaves the earlier
// shapes in force. The map is passed on directly, which makes this independent of the level the
// game manager holds at that moment.
void CMapManager::AddMap(int level) {
    const char* name = CSingleton<CDBManager>::GetSingleton()->GetMapName(level);
    CTMXTiledMap* map = CreateMap("AddMap", name, level);
    if (map == nullptr) return;
    CBasicLayer* view = PlaceMap(map, "AddMap", name, level, 0.0f, true);
    if (view == nullptr) return;
    ReplaceTileObjectInfo(map, level);
    AddMapPictures(view, level, 0.0f);
}

// The collision shapes are left alone because the current level is still being played; EndScroll
// rebuilds them once the new map has arrived.
void CMapManager::AddNextMap(int level) {
    const char* name = CSingleton<CDBManager>::GetSingleton()->GetMapName(level);
    if (*name == '\0') {
        engine::engineLog(kFailLine, "AddNextMap", name, level);
        return;
    }
    CTMXTiledMap* map = CTMXTiledMap::tiledMapWithTMXFile(name);
    if (map == nullptr) return;
    if (CBasicLayer* view = PlaceMap(map, "AddNextMap", name, level, kNextMapY, true))
        AddMapPictures(view, level, kNextMapY);
}

// The pictures get the same y as the map node, 0 for the current level and kNextMapY for the
// waiting one, so that ScrollProcess can move map and pictures from one shared start position.
void CMapManager::AddMapPictures(engine::Node* view, int level, float y) {
    CDBManager* db = CSingleton<CDBManager>::GetSingleton();
    const char* stage = db->GetMapTextureName(level, false);
    if (*stage != '\0') {
        if (engine::Sprite* picture = engine::Sprite::create(stage)) {
            // With the anchor at (0, 0) the position names the picture's lower-left corner rather
            // than its centre.
            picture->setAnchorPoint(engine::Vec2(0, 0));
            picture->setPosition(0, y);
            // The tag ranges stay apart only while level indices are below 100: level 100's map
            // tag, 100 + 100, would equal level 0's stage picture tag, 200.
            view->addChild(picture, 0, TAG_STAGE_PICTURE + level);
            m_pMapTextureDict->setObject(picture, stage);
        }
    }
    // This step does not depend on the stage picture: the colour picture is still added when the
    // stage picture has no name or could not be created.
    if (!HasColorMap(level)) return;
    const char* colour = db->GetMapTextureName(level, true);
    if (*colour == '\0') return;
    if (engine::Sprite* picture = engine::Sprite::create(colour)) {
        picture->setAnchorPoint(engine::Vec2(0, 0));
        // It starts hidden and appears when SetVisibleColorMap is called, for example by the boss
        // flash in MapProcess.
        picture->setVisible(false);
        picture->setPosition(0, y);
        view->addChild(picture, 0, TAG_COLOUR_PICTURE + level);
        m_pMapTextureDict->setObject(picture, colour);
    }
}

void CMapManager::MoveNextMap() {
    // The flag is set before the view is looked up, so the scroll phase begins even when nodes are
    // absent; ScrollProcess then goes straight on to the next level.
    m_bMoveMap = true;
    m_ptScroll = engine::Vec2(0, 0);
    CBasicLayer* view = ViewLayer();
    if (view == nullptr) return;
    const int level = CSingleton<CGameManager>::GetSingleton()->GetCurrentLevel();
    engine::Node* current = view->getChildByTag(TAG_MAP_NODE + level);
    engine::Node* next = view->getChildByTag(TAG_MAP_NODE + level + 1);
    // The start positions are recorded only when both maps exist. ScrollProcess reads them under
    // the same condition, so stale values from an earlier scroll are not used. With maps placed by
    // level index they are (0, 0) and (0, 720).
    if (current != nullptr && next != nullptr) {
        m_ptCurStartPosition = current->position();
        m_ptNextStartPosition = next->position();
    }
}

// The clear timer is not reset here, because MapProcess zeroes it on each frame in which the stage
// is not clear.
void CMapManager::Start() {
    m_bMoveMap = false;
    // This overwrites whatever SetClearDelayMax set before, so a stage that needs another wait
    // must set it after Start has run.
    m_fClearDelayMax = kClearWait;
    const int level = CSingleton<CGameManager>::GetSingleton()->GetCurrentLevel();
    char title[20];
    // snprintf limits the text to 19 characters plus the terminator, so a longer title is cut off
    // instead of overrunning the buffer.
    std::snprintf(title, sizeof title, "%d - %d", GetLevelWorld(level), GetLevelStage(level));
    CFontManager* fonts = CSingleton<CFontManager>::GetSingleton();
    fonts->updateFont(title, FONT_STAGE);
    fonts->SetFontVisible(true, FONT_STAGE);
    m_fTitleTime = 0.0f;
    m_fTitleTimeMax = kTitleTime;
    m_bBossPhase = false;
    m_bFlash = false;
    // The count is loaded here but runs down only in boss mode after SetBossMapFrash(true), so
    // each stage start makes the full flash available again.
    m_nFlashCount = kFlashSteps;
    m_fFlashTime = 0.0f;
}

// Only the node is known here while the dictionary is keyed by file name, so the entry is found by
// comparing pointers. A map that is not in the dictionary is still detached from its parent.
void CMapManager::RemoveMap(CTMXTiledMap* map) {
    if (map == nullptr) return;
    map->retain();  // the dictionary and the view layer may hold the last references
    std::string key;
    bool found = false;
    for (const auto& entry : *m_pMapDict) {
        if (entry.second == map) {
            // The key is copied and the entry removed after the loop, because removing it during
            // the walk could invalidate both the iterator and the key it refers to.
            key = entry.first;
            found = true;
            break;
        }
    }
    if (found) m_pMapDict->removeObjectForKey(key);
    if (map->parent() != nullptr) map->removeFromParent(true);
    // The file name is read from the node itself, which is valid here only because of the retain
    // above. The level is not known, so 0 is logged.
    engine::engineLog(kSuccessLine, "RemoveMap", map->getTMXFileName().c_str(), 0);
    map->release();
}

// The dictionary entry is removed by name, not by picture, so the caller has to pass the name the
// picture was stored under. A null picture is logged as a failure and leaves the dictionary as it
// was.
void CMapManager::RemoveMapTexture(engine::Sprite* picture, const char* fileName) {
    CLog* log = CSingleton<CLog>::GetSingleton();
    const char* name = fileName ? fileName : "";
    if (picture == nullptr) {
        log->Log(kFailLine, "RemoveMapTexture", name, 0);
        return;
    }
    // Removing the dictionary entry and the parent link may drop the last references; this extra
    // one keeps the picture valid until both steps are done.
    picture->retain();
    m_pMapTextureDict->removeObjectForKey(name);
    if (picture->parent() != nullptr) picture->removeFromParent(true);
    log->Log(kSuccessLine, "RemoveMapTexture", name, 0);
    picture->release();
}

void CMapManager::RemoveAllMap() {
    // Nodes are detached while the dictionary still refers to them, and the dictionary is emptied
    // only after the loop, so it does not change during the walk. The static_cast relies on the
    // stored objects being nodes.
    for (const auto& entry : *m_pMapDict) {
        engine::Node* node = static_cast<engine::Node*>(entry.second);
        if (node->parent() != nullptr) {
            node->removeFromParent(true);
            engine::engineLog("### %s -- Success [ Map Name %s ]", "RemoveAllMap", "");
        } else {
            engine::engineLog("### %s -- Fail [ Map Name %s ]", "RemoveAllMap", "");
        }
    }
    m_pMapDict->removeAll();
}

void CMapManager::RemoveAllMapTexture() {
    for (const auto& entry : *m_pMapTextureDict) {
        engine::Node* picture = static_cast<engine::Node*>(entry.second);
        // The result is taken before the picture is detached, since afterwards it has no parent
        // and each picture would be logged as a failure.
        const char* result = picture->parent() != nullptr ? "Success" : "Fail";
        if (picture->parent() != nullptr) picture->removeFromParent(true);
        engine::engineLog("### %s -- %s [ Map Name %s ]", "RemoveAllMapTexture", result, "");
        CSingleton<CLog>::GetSingleton()->Log("### %s -- %s [ Map Name %s ]", "RemoveAllMapTexture", result, "");
    }
    m_pMapTextureDict->removeAll();
}

void CMapManager::SetVisibleColorMap(bool visible) {
    CBasicLayer* view = ViewLayer();
    if (view == nullptr) return;
    const int level = CSingleton<CGameManager>::GetSingleton()->GetCurrentLevel();
    // The picture is looked up by tag on each call, so levels without a colour picture need no
    // special case: nothing is found and nothing happens.
    if (engine::Node* picture = view->getChildByTag(TAG_COLOUR_PICTURE + level)) picture->setVisible(visible);
}

void CMapManager::SetOpacity(uint8_t opacity) {
    CBasicLayer* view = ViewLayer();
    if (view == nullptr) return;
    const int level = CSingleton<CGameManager>::GetSingleton()->GetCurrentLevel();
    // Only the pictures change; the map node keeps its own opacity.
    if (engine::Node* picture = view->getChildByTag(TAG_STAGE_PICTURE + level)) picture->setOpacity(opacity);
    if (engine::Node* picture = view->getChildByTag(TAG_COLOUR_PICTURE + level)) picture->setOpacity(opacity);
}

// Unlike the version that takes only a level, this one adds no pictures and writes its result to
// the engine's log.
void CMapManager::AddMap(const char* fileName, int level) {
    if (fileName == nullptr || *fileName == '\0') return;
    CTMXTiledMap* map = CTMXTiledMap::tiledMapWithTMXFile(fileName);
    if (map != nullptr && PlaceMap(map, "AddMap", fileName, level, 0.0f, false) != nullptr)
        ReplaceTileObjectInfo(map, level);
}

void CMapManager::AddNextMap(const char* fileName, int level) {
    if (fileName == nullptr || *fileName == '\0') return;
    CTMXTiledMap* map = CTMXTiledMap::tiledMapWithTMXFile(fileName);
    if (map != nullptr) PlaceMap(map, "AddNextMap", fileName, level, -672.0f, false);
}

// The node is found by the level's tag but the dictionary entry is removed by file name, so both
// arguments must describe the same map. When no node has that tag, the dictionary is left alone.
void CMapManager::RemoveMap(const char* fileName, int level) {
    const char* name = fileName ? fileName : "";
    CBasicLayer* view = ViewLayer();
    engine::Node* node = view ? view->getChildByTag(TAG_MAP_NODE + level) : nullptr;
    if (node == nullptr) {
        engine::engineLog(kFailLine, "RemoveMap", name, level);
        return;
    }
    node->retain();
    if (node->parent() != nullptr) node->removeFromParent(true);
    m_pMapDict->removeObjectForKey(name);
    engine::engineLog(kSuccessLine, "RemoveMap", name, level);
    node->release();
}

// ---------------------------------------------------------------------------
// Collision shapes and spawn records

namespace {

// A block with a side wall is not a floor here even if its top can be stood on; the jump queries
// use the wider IsPlatform test instead.
bool IsFloor(const std::unique_ptr<sTileObjectInfo>& shape) {
    return shape->type == TILE_STATE_NONE && shape->top && !shape->left && !shape->right;
}

}  // namespace

void CMapManager::AddTileObjectInfo(CTMXTiledMap* map, int /*level*/, TileShapes& list) {
    if (map == nullptr) return;
    // The list may already hold shapes of another map, so only those appended from this index on
    // are searched for a floor. A map without object groups appends nothing and is therefore
    // reported as well.
    const std::size_t before = list.size();
    AddShapes(map, list);
    // A stage with nothing to stand on loses its player at once: say so.
    if (std::none_of(list.begin() + static_cast<std::ptrdiff_t>(before), list.end(), IsFloor))
        engine::reportError("map '%s': no floors", map->getTMXFileName().c_str());
}

void CMapManager::TellNoFloorUnderStart(CTMXTiledMap* map, int level, const TileShapes& shapes) {
    // A map without floors has already been reported by AddTileObjectInfo, so it is passed over
    // here to avoid a second message about the same cause.
    if (map == nullptr || !IsLevel(level) || std::none_of(shapes.begin(), shapes.end(), IsFloor)) return;
    // The player enters at a fixed point of each level; a map with nothing under it drops
    // the player through the screen.
    const engine::Vec2 start = GetLevelStart(level).player;
    // A floor counts when its span covers the start's x, ends included, and its top is not above
    // the start. For a start of (100, 200), a floor at x 50, y 100, 200 wide and 32 high covers 50
    // to 250 with its top at 132, so it counts.
    const bool under = std::any_of(shapes.begin(), shapes.end(), [&](const std::unique_ptr<sTileObjectInfo>& shape) {
        return IsFloor(shape) && shape->rect.minX() <= start.x && start.x <= shape->rect.maxX() &&
               shape->rect.maxY() <= start.y;
    });
    if (!under)
        engine::reportError("map '%s': no floor under the player start (%g, %g)", map->getTMXFileName().c_str(),
                            static_cast<double>(start.x), static_cast<double>(start.y));
}

void CMapManager::AddShapes(CTMXTiledMap* map, TileShapes& list) {
    if (map->getObjectGroups() == nullptr) return;
    // The slope points are stored against the map's pixel height measured with the tile
    // width; with square tiles this puts them relative to their object.
    const float T = map->getMapSize().height * map->getTileSize().width;
    // A key the map leaves out is read as 0, so an edge that is not mentioned counts as absent.
    struct Values {
        int x, y, width, height, top, bottom, left, right;
    };
    auto read = [](const engine::Dictionary* object) {
        return Values{IntValue(object, "x"),      IntValue(object, "y"),    IntValue(object, "width"),
                      IntValue(object, "height"), IntValue(object, "top"),  IntValue(object, "bottom"),
                      IntValue(object, "left"),   IntValue(object, "right")};
    };
    auto fill = [](sTileObjectInfo& shape, int type, const Values& v) {
        shape.type = type;
        shape.rect = engine::Rect(static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.width),
                                  static_cast<float>(v.height));
        shape.top = v.top != 0;
        shape.bottom = v.bottom != 0;
        shape.left = v.left != 0;
        shape.right = v.right != 0;
    };

    for (engine::Ref* item : *map->getObjectGroups()) {
        auto* group = dynamic_cast<CTMXObjectGroup*>(item);
        // An entry of another type ends the walk over the groups, whereas a group without objects
        // is merely skipped.
        if (group == nullptr) break;
        engine::Array* objects = group->getObjects();
        if (objects == nullptr) continue;
        // Floors, then walls, then slopes.
        for (int pass = 0; pass < 3; ++pass) {
            // The same objects are walked once per pass so that a group's floors come before its
            // walls whatever their order in the map. The order matters because GetJumpDirection
            // normally takes the first platform that fits.
            for (engine::Ref* entry : *objects) {
                auto* object = dynamic_cast<engine::Dictionary*>(entry);
                if (object == nullptr) break;
                // The presence of the key decides, not its value: an object with rectType is left
                // to the slope pass, and the other two passes ignore it.
                const bool slope = object->objectForKey("rectType") != nullptr;
                if ((pass == 2) != slope) continue;
                const Values v = read(object);
                if (pass == 0) {
                    // A floor needs both side flags at 0 and a wall needs at least one at 1, so no
                    // object is listed twice. An object that meets neither test, such as one with
                    // only a bottom edge, produces no shape.
                    if (v.top != 1 || v.left != 0 || v.right != 0) continue;
                    auto shape = std::make_unique<sTileObjectInfo>();
                    fill(*shape, TILE_STATE_NONE, v);
                    list.push_back(std::move(shape));
                } else if (pass == 1) {
                    if (v.left != 1 && v.right != 1) continue;
                    auto shape = std::make_unique<sTileObjectInfo>();
                    // The top flag is kept, so a block with side walls and a top can still serve
                    // as a platform in the jump queries.
                    fill(*shape, TILE_STATE_NONE, v);
                    list.push_back(std::move(shape));
                } else {
                    auto shape = std::make_unique<sSlopeTileObjectInfo>();
                    fill(*shape, IntValue(object, "rectType"), v);
                    char key[8];
                    for (int n = 0; n < 4; ++n) {
                        // The keys run from ptX0 to ptX3 and ptY0 to ptY3, which fit the buffer
                        // with room to spare.
                        std::snprintf(key, sizeof key, "ptX%d", n);
                        const float px = static_cast<float>(IntValue(object, key));
                        std::snprintf(key, sizeof key, "ptY%d", n);
                        const float py = static_cast<float>(IntValue(object, key));
                        // For example, with 20 rows of 32-pixel tiles T is 640. An object at y 100
                        // with height 50 and a stored point y of 660 gives 660 - 640 + 100 + 50 =
                        // 170, which is 70 above the object's lower edge.
                        shape->pt[n] = engine::Vec2(px + static_cast<float>(v.x),
                                                    py - T + static_cast<float>(v.y) + static_cast<float>(v.height));
                    }
                    list.push_back(std::move(shape));
                }
            }
        }
    }
}

// The new list is built aside and swapped in, so the old shapes live on in the local list until
// the function returns, by which time m_vecTileInfo no longer points to them. A null map yields an
// empty list and so clears the current shapes. Pointers obtained earlier from GetTileObjectInfo
// must not be used after this.
void CMapManager::ReplaceTileObjectInfo(CTMXTiledMap* map, int level) {
    TileShapes shapes;
    AddTileObjectInfo(map, level, shapes);
    TellNoFloorUnderStart(map, level, shapes);
    m_vecTileShapes.swap(shapes);
    m_vecTileInfo.clear();
    for (const auto& shape : m_vecTileShapes) m_vecTileInfo.push_back(shape.get());
}

// The answer follows the game manager's current level, so it changes as soon as SetCurrentLevel is
// called, even if no map has been added for the new level.
CTMXTiledMap* CMapManager::CurrentMap() const {
    CBasicLayer* view = ViewLayer();
    if (view == nullptr) return nullptr;
    const int level = CSingleton<CGameManager>::GetSingleton()->GetCurrentLevel();
    return dynamic_cast<CTMXTiledMap*>(view->getChildByTag(TAG_MAP_NODE + level));
}

void CMapManager::SetTileObjectInfo(int /*level*/) {
    // The current level has to be updated before this call, as EndScroll does, or the shapes of
    // the old level's node are read again.
    ReplaceTileObjectInfo(CurrentMap(), CSingleton<CGameManager>::GetSingleton()->GetCurrentLevel());
}

namespace {

// Every dictionary of every group of one kind, in group order, then file order.
template <class Group>
engine::Array* CollectGroupEntries(engine::Array* groups) {
    // Missing groups give an empty array rather than null, so a null result from the two functions
    // below means that there is no current map node. The array refers to the map's own
    // dictionaries, not to copies.
    engine::Array* all = engine::Array::create();
    if (groups == nullptr) return all;
    for (engine::Ref* item : *groups) {
        auto* group = dynamic_cast<Group*>(item);
        if (group == nullptr) break;
        engine::Array* entries = group->getObjects();
        if (entries == nullptr) continue;
        for (engine::Ref* entry : *entries) {
            if (entry == nullptr) break;
            all->add(entry);
        }
    }
    return all;
}

}  // namespace

engine::Array* CMapManager::GetTilePostions() const {
    CTMXTiledMap* map = CurrentMap();
    return map ? CollectGroupEntries<CTMXPostionGroup>(map->getPostionGroups()) : nullptr;
}

engine::Array* CMapManager::GetTileObjects() const {
    CTMXTiledMap* map = CurrentMap();
    return map ? CollectGroupEntries<CTMXObjectGroup>(map->getObjectGroups()) : nullptr;
}

// ---------------------------------------------------------------------------
// Platform queries

namespace {

// A platform is a rectangle whose top can be stood on.
bool IsPlatform(const sTileObjectInfo* shape) { return shape->type == TILE_STATE_NONE && shape->top; }

}  // namespace

bool CMapManager::GetJumpToTile(const engine::Rect& body, float height, bool /*unused*/) const {
    const float x = body.origin.x, y = body.origin.y, w = body.size.width;
    for (const sTileObjectInfo* shape : m_vecTileInfo) {
        if (!IsPlatform(shape)) continue;
        const float t = shape->rect.origin.y + shape->rect.size.height;
        const float sx = shape->rect.origin.x, sr = shape->rect.origin.x + shape->rect.size.width;
        // The top must lie strictly above the body's y, which rules out the platform being stood
        // on, and both sides must lie strictly inside it. A body at x 100, y 0, 40 wide with
        // height 100 reaches a top at 90 that spans 80 to 200.
        if (y < t && t <= y + height && x > sx && x + w < sr) return true;
    }
    return false;
}

bool CMapManager::GetJumpToTileDirection(const engine::Rect& body, float height, enDirectionState facing,
                                         engine::Vec2& landing) const {
    const float x = body.origin.x, y = body.origin.y, w = body.size.width;
    for (const sTileObjectInfo* shape : m_vecTileInfo) {
        // Shapes that also have a bottom edge are left out here, while GetJumpToTile accepts them.
        if (!IsPlatform(shape) || shape->bottom) continue;
        const float t = shape->rect.origin.y + shape->rect.size.height;
        if (!(y < t && t <= y + height)) continue;
        const float sx = shape->rect.origin.x, sr = shape->rect.origin.x + shape->rect.size.width;
        if (facing == DIRECTION_LEFT && sx < x && x < sr) {
            // The landing is one body width past the leading edge, drawn back by 15: at x 100 with
            // width 40 it is 75 to the left, and from the right edge at 140 it is 165 to the
            // right. When nothing is found, landing keeps the caller's value.
            landing = engine::Vec2(x - w + 15, t);
            return true;
        }
        const float e = x + w;
        if (facing == DIRECTION_RIGHT && sx < e && e < sr) {
            landing = engine::Vec2(e + w - 15, t);
            return true;
        }
    }
    return false;
}

namespace {

// What a jump query needs of the jumper: its body, its two jump heights and its facing.
struct sJumper {
    float x, y, width;  // the body's lower-left corner and width
    float height;       // an ordinary jump
    float high;         // a high jump (and the farthest drop)
    enDirectionState facing;
};

// Whether a jump of this kind reaches the platform (a drop: leaves from above it).
bool JumpMeets(enJumpDirection kind, const sJumper& j, const sTileObjectInfo& shape) {
    // The vertical limits are strict on the near side and inclusive on the far side, so a platform
    // level with the body never matches, while one exactly at full reach does.
    const float t = shape.rect.origin.y + shape.rect.size.height;
    const float sx = shape.rect.origin.x, sr = shape.rect.origin.x + shape.rect.size.width;
    const bool under = sx < j.x && j.x + j.width < sr;  // the whole body lies under the platform
    const bool leftEdge = sx < j.x && j.x < sr, rightEdge = sx < j.x + j.width && j.x + j.width < sr;
    switch (kind) {
        case JUMP_DIR_UP: return j.y < t && t <= j.y + j.height && under;
        // Ordinary side jumps use a fixed reach of 97 instead of the character's own jump height,
        // so changing that height does not affect them.
        case JUMP_DIR_UP_LEFT: return j.y < t && t <= j.y + 97.0f && leftEdge;
        case JUMP_DIR_UP_RIGHT: return j.y < t && t <= j.y + 97.0f && rightEdge;
        // This begins where the ordinary jump ends, so one platform cannot match both. With y 0,
        // height 100 and high 200, a top at 100 is an ordinary jump and a top at 150 a high one.
        // The high side jumps have no such lower limit.
        case JUMP_DIR_HIGH_UP: return j.y + j.height < t && t <= j.y + j.high && under;
        case JUMP_DIR_HIGH_LEFT: return j.y < t && t <= j.y + j.high && leftEdge;
        case JUMP_DIR_HIGH_RIGHT: return j.y < t && t <= j.y + j.high && rightEdge;
        // For a body at y 300 and high 200, tops from 100 up to just below 300 match.
        case JUMP_DIR_DOWN: return t < j.y && j.y <= t + j.high && under;
        case JUMP_DIR_FRONT:
            return j.y < t && t <= j.y + j.height &&
                   ((j.facing == DIRECTION_LEFT && sx >= j.x) || (j.facing == DIRECTION_RIGHT && sr <= j.x + j.width));
        default: return false;
    }
}

// Where a jump of this kind onto a platform top t lands: a side jump one body beyond the
// edge it leaves by, the others straight up (only the height is written); a drop, nowhere.
void PlaceLanding(enJumpDirection kind, const sJumper& j, float t, engine::Vec2& landing) {
    // For a body at x 100 with width 40, a left jump lands at x 60 and a right jump at x 180,
    // which is 40 past the right edge at 140.
    switch (kind) {
        case JUMP_DIR_UP_LEFT:
        case JUMP_DIR_HIGH_LEFT: landing = engine::Vec2(j.x - j.width, t); break;
        case JUMP_DIR_UP_RIGHT:
        case JUMP_DIR_HIGH_RIGHT: landing = engine::Vec2(j.x + 2 * j.width, t); break;
        // Landing is left as it came in, so after a successful drop query it does not hold the
        // platform's position.
        case JUMP_DIR_DOWN: break;
        default: landing.y = t; break;
    }
}

float PlatformTop(const sTileObjectInfo& shape) { return shape.rect.origin.y + shape.rect.size.height; }

}  // namespace

bool CMapManager::GetJumpDirection(const CBasicCharObject* character, enJumpDirection kind, engine::Vec2& landing,
                                   bool lowest) const {
    // The range test rejects JUMP_DIR_NONE and JUMP_DIR_SPAWN_DROP, for which no platform is
    // sought.
    if (character == nullptr || kind < JUMP_DIR_UP || kind > JUMP_DIR_FRONT) return false;
    const engine::Rect body = character->GetRect(false);
    const sJumper j{body.origin.x,
                    body.origin.y,
                    body.size.width,
                    static_cast<float>(character->GetJumpHeight()),
                    static_cast<float>(character->GetCharacterData().nJump),
                    character->GetDirectionState()};
    // Straight up to the lowest platform in reach: every platform is looked at, and a landing
    // already given is kept unless one lower is found.
    if (kind == JUMP_DIR_UP && lowest) {
        bool written = false;
        for (const sTileObjectInfo* shape : m_vecTileInfo) {
            if (!IsPlatform(shape) || !JumpMeets(kind, j, *shape)) continue;
            const float t = PlatformTop(*shape);
            // A height of 0 stands for no landing yet, so a caller starting afresh passes 0. With
            // tops at 90, 60 and 80 in list order, 90 is written, 60 replaces it and 80 is
            // ignored.
            if (landing.y == 0.0f || landing.y > t) {
                landing.y = t;
                written = true;
            }
        }
        // False can also mean that platforms are in reach but none is lower than the landing
        // passed in.
        return written;
    }
    // Otherwise the first platform in reach, in list order.
    for (const sTileObjectInfo* shape : m_vecTileInfo) {
        if (!IsPlatform(shape) || !JumpMeets(kind, j, *shape)) continue;
        PlaceLanding(kind, j, PlatformTop(*shape), landing);
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Stage flow

void CMapManager::MapProcess(float dt) {
    CGameManager* game = CSingleton<CGameManager>::GetSingleton();

    m_fTitleTime += dt;
    // The time keeps growing after the limit, so the title is hidden again on each later frame
    // until Start resets it.
    if (m_fTitleTime >= m_fTitleTimeMax) CSingleton<CFontManager>::GetSingleton()->SetFontVisible(false, FONT_STAGE);

    if (game->GetStageMode() == STAGE_MODE_BOSS && m_bFlash && m_nFlashCount > 0) {
        m_fFlashTime += dt;
        if (m_fFlashTime >= kFlashStepTime) {
            // The count runs from 12 down to 1: even values hide the picture and odd ones show it.
            // The first step therefore hides it and the last leaves it visible, after at least 12
            // x 0.065 = 0.78 seconds.
            SetVisibleColorMap(m_nFlashCount % 2 == 1);
            m_fFlashTime = 0.0f;
            --m_nFlashCount;
        }
    }

    // Zeroing the timer while the stage is not clear makes each clear wait its full time.
    if (!game->GetStateClear()) m_fClearTime = 0.0f;
    else if (!m_bMoveMap) StageEndProcess(dt, game->GetCurrentLevel());

    // This is tested after the stage end, so a scroll begun there takes its first step in the same
    // frame. From then on StageEndProcess is no longer called, and its saving and removal are not
    // repeated.
    if (m_bMoveMap) ScrollProcess(dt);
}

void CMapManager::StageEndProcess(float dt, int level) {
    CGameManager* game = CSingleton<CGameManager>::GetSingleton();
    CObjectManager* objects = CSingleton<CObjectManager>::GetSingleton();
    CBasicCharObject* player = objects->GetPlayer();

    if (IsBossClearLevel(level)) {
        m_fClearTime += dt;
        // A boss clear has two waits on one timer. The first ends with input off, the save and the
        // first removal; then the timer restarts and the flag sends later frames to the teardown.
        // With the default times the teardown comes about 3 + 2 = 5 seconds after the clear.
        if (!m_bBossPhase) {
            if (m_fClearTime < m_fClearDelayMax) return;
            if (player != nullptr) player->SetKeyInput(false);
            SaveStageEnd(true);
            objects->RemoveAllObject(REMOVE_BOSS_STAGE_CLEAR);
            m_fClearTime = 0.0f;
            m_bBossPhase = true;
            return;
        }
        if (m_fClearTime < kBossTeardownWait) return;
        // Objects go before resources and maps. This path neither scrolls nor calls Start; it
        // shows the eye-catch with the old level index and only then moves the current level on.
        objects->RemoveAllObject(REMOVE_ALL);
        CSingleton<CResourceManager>::GetSingleton()->RemoveResource();
        RemoveAllMap();
        RemoveAllMapTexture();
        CSoundManager* sound = CSingleton<CSoundManager>::GetSingleton();
        sound->stopBackgroundMusic(true);
        CBasicLayer* view = ViewLayer();
        if (view != nullptr) view->CloseResult();
        sound->stopBGM(true);
        if (view != nullptr) view->ShowEyeCatch(level);
        game->SetCurrentLevel(level + 1);
        return;
    }

    if (IsLastLevel(level)) {
        // The last level uses no timer: the object manager is asked on each frame, and the save
        // follows when it returns true.
        if (objects->LastStageEndProcess()) SaveStageEnd(false);
        return;
    }

    // The snow event holds the wait.
    if (!game->GetSnowEvent()) m_fClearTime += dt;
    // Reached time stays as it is during the snow event, so the wait resumes where it paused
    // instead of starting over.
    if (m_fClearTime < m_fClearDelayMax) return;
    SaveStageEnd(true);
    objects->RemoveAllObject(REMOVE_ALL_BUT_PLAYER);
    // The player is fetched again because objects have just been removed, and the pointer taken at
    // the top should not be relied on after that.
    player = objects->GetPlayer();
    if (player != nullptr) {
        objects->End();
        player->Act_StageMove();
        // ScrollProcess adds the scrolled distance to this saved position, so it has to be set
        // before the scroll takes its first step.
        player->SetMapMovePosition(player->GetPosition());
    }
    MoveNextMap();
}

void CMapManager::ScrollProcess(float dt) {
    const int level = CSingleton<CGameManager>::GetSingleton()->GetCurrentLevel();
    CBasicLayer* view = ViewLayer();
    auto child = [view](int tag) { return view ? view->getChildByTag(tag) : nullptr; };
    engine::Node* currentMap = child(TAG_MAP_NODE + level);
    engine::Node* nextMap = child(TAG_MAP_NODE + level + 1);
    engine::Node* currentPicture = child(TAG_STAGE_PICTURE + level);
    engine::Node* nextPicture = child(TAG_STAGE_PICTURE + level + 1);
    engine::Node* currentColour = child(TAG_COLOUR_PICTURE + level);
    engine::Node* nextColour = child(TAG_COLOUR_PICTURE + level + 1);

    // Without both maps and both pictures there is nothing to scroll: the next level
    // starts at once, so the controls are not locked for good.
    const bool complete = currentMap && nextMap && currentPicture && nextPicture;
    if (complete) {
        // At 500 units per second the 720 units take 1.44 seconds.
        m_ptScroll.y += kScrollSpeed * dt;
        const bool ends = m_ptScroll.y >= kNextMapY;
        // Clamping to the exact distance puts the next map at 720 - 720 = 0 however long the last
        // frame was.
        if (ends) m_ptScroll.y = kNextMapY;
        // The colour picture may be null and is not part of the completeness test; PlaceNode skips
        // it.
        for (engine::Node* node : {currentMap, currentPicture, currentColour})
            PlaceNode(node, m_ptCurStartPosition, m_ptScroll.y);
        for (engine::Node* node : {nextMap, nextPicture, nextColour})
            PlaceNode(node, m_ptNextStartPosition, m_ptScroll.y);
        if (ends) {
            EndScroll(level);
            return;
        }
    } else {
        // Whatever exists of the next level is put directly at its final place, since no scroll
        // steps will bring it there.
        m_ptScroll.y = kNextMapY;
        for (engine::Node* node : {nextMap, nextPicture, nextColour})
            if (node != nullptr) node->setPosition(0, 0);
        EndScroll(level);
        return;
    }

    if (CBasicCharObject* player = CSingleton<CObjectManager>::GetSingleton()->GetPlayer()) {
        // The position is built from the saved start rather than from the last frame's position.
        // The frame that ends the scroll returns before this point and leaves the player to
        // EndScroll.
        const engine::Vec2& start = player->GetMapMovePosition();
        player->SetPosition(engine::Vec2(start.x, start.y + m_ptScroll.y), false);
    }
}

// The order matters: the old nodes are removed by the old index, then the current level advances,
// and only then are the shapes rebuilt and Start called, because both read the current level from
// the game manager.
void CMapManager::EndScroll(int level) {
    CDBManager* db = CSingleton<CDBManager>::GetSingleton();
    CGameManager* game = CSingleton<CGameManager>::GetSingleton();
    CObjectManager* objects = CSingleton<CObjectManager>::GetSingleton();
    CBasicLayer* view = ViewLayer();
    auto child = [view](int tag) { return view ? view->getChildByTag(tag) : nullptr; };

    // The colour picture is checked first because many a level may have none, and RemoveMapTexture
    // would log a null picture as a failure. A missing stage picture, by contrast, is logged.
    if (auto* colour = dynamic_cast<engine::Sprite*>(child(TAG_COLOUR_PICTURE + level)))
        RemoveMapTexture(colour, db->GetMapTextureName(level, true));
    RemoveMap(dynamic_cast<CTMXTiledMap*>(child(TAG_MAP_NODE + level)));
    RemoveMapTexture(dynamic_cast<engine::Sprite*>(child(TAG_STAGE_PICTURE + level)),
                     db->GetMapTextureName(level, false));

    // Both flags are cleared together: a clear state left set would let the next frame start
    // counting towards another stage end.
    m_bMoveMap = false;
    game->SetStateClear(false);
    game->SetCurrentLevel(level + 1);
    objects->RemovePlayer(false);
    // Without a next map the removed level's shapes go too.
    SetTileObjectInfo(level + 1);
    if (view != nullptr) view->CloseResult();
    Start();
    objects->Start();
}

// ---------------------------------------------------------------------------
// Debug overlay

void CMapManager::DebugDraw(const engine::Vec2& offset) { DebugMapObject(offset); }

void CMapManager::DebugMapObject(const engine::Vec2& offset) {
    for (const sTileObjectInfo* shape : m_vecTileInfo) {
        if (shape->type == TILE_STATE_NONE) {
            const float x = shape->rect.origin.x + offset.x, y = shape->rect.origin.y + offset.y;
            const float w = shape->rect.size.width, h = shape->rect.size.height;
            const engine::Vec2 bl(x, y), br(x + w, y), tr(x + w, y + h), tl(x, y + h);
            // The corners run anticlockwise from the lower left, and each flag is paired with the
            // edge between two of them. Only edges whose flag is set get the thick line, while the
            // thin outline is drawn for each rectangle, so edges without collision can be told
            // apart.
            const struct {
                bool on;
                engine::Vec2 from, to;
            } edges[] = {{shape->bottom, bl, br}, {shape->right, br, tr}, {shape->top, tr, tl}, {shape->left, tl, bl}};
            for (const auto& edge : edges) {
                if (!edge.on) continue;
                engine::setLineWidth(10.0f);
                engine::drawLine(edge.from, edge.to);
            }
            DrawRectOutline(engine::Rect(x, y, w, h), engine::Color3B(255, 255, 255), 2.0f);
        } else if (shape->type == TILE_STATE_SLOPE_1 || shape->type == TILE_STATE_SLOPE_2) {
            const auto* slope = dynamic_cast<const sSlopeTileObjectInfo*>(shape);
            // A shape with a slope type that is not a slope object has no corner points and is
            // skipped.
            if (slope == nullptr) continue;
            engine::setLineWidth(3.0f);
            for (int n = 0; n < 4; ++n) {
                const engine::Vec2& a = slope->pt[n];
                // The remainder closes the outline: after point 3 comes point 0.
                const engine::Vec2& b = slope->pt[(n + 1) % 4];
                engine::drawLine(engine::Vec2(a.x + offset.x, a.y + offset.y),
                                 engine::Vec2(b.x + offset.x, b.y + offset.y));
            }
        }
    }
}
