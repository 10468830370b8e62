/*
 * Builds a map layer from parsed records and keeps three things in step: the GID stored for each
 * cell, the quads in the texture atlas, and the list telling which cell owns which quad.
 * Initialization takes over the cells but makes no quads; setupTiles then walks them and appends a
 * quad for each cell the tileset covers. Later edits enter through setTileGID, which picks
 * removal, insertion or an in-place change. A cell gets a sprite of its own when tileAt asks for
 * one; until then one shared sprite serves to fill the quads.
 */
#include "map/TMXLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Texture.h"
#include "map/TMXObjectGroup.h"
#include "map/TMXText.h"
#include "map/TMXXMLParser.h"

namespace {

const char* const kSourceFile = "TMXLayer";

#define TMX_LAYER_ASSERT(cond, msg) engine::assertReport((cond), kSourceFile, __func__, __LINE__, (msg))

const char* const kReleased = "TMXLayer: the tiles map has been released";

}  // namespace

CTMXLayer* CTMXLayer::layerWithTilesetInfo(CTMXTilesetInfo* tileset, CTMXLayerInfo* layerInfo, CTMXMapInfo* mapInfo) {
    auto* layer = new CTMXLayer();
    if (layer->initWithTilesetInfo(tileset, layerInfo, mapInfo)) return engine::autoreleased(layer);
    layer->release();
    return nullptr;
}

CTMXLayer::~CTMXLayer() {
    engine::safeRelease(m_pTileSet);
    engine::safeRelease(m_pReusedTile);
    engine::safeRelease(m_pProperties);
}

bool CTMXLayer::initWithTilesetInfo(CTMXTilesetInfo* tileset, CTMXLayerInfo* layerInfo, CTMXMapInfo* mapInfo) {
    if (!layerInfo || !mapInfo) return false;
    const engine::Size size = layerInfo->getLayerSize();
    // The checks below are written as negated comparisons so that a NaN size fails them too. The
    // upper limit is tested before the cast to size_t, because casting a float that does not fit
    // is undefined.
    const float total = size.width * size.height;
    // Cells must match the size (the reader guarantees it; a hand-made record may not).
    if (!(size.width >= 0 && size.height >= 0) || !(total <= CTMXMapInfo::kMaxLayerCells) ||
        layerInfo->getTiles().size() != static_cast<size_t>(total))
        return false;
    // Room is requested for about 35 percent of the cells: a 20 x 10 layer asks for 71 quads. The
    // added 1 keeps the request above zero for an empty layer.
    const unsigned capacity = static_cast<unsigned>(total * 0.35f + 1);

    engine::Texture* texture = nullptr;
    if (tileset && !tileset->getSourceImage().empty())
        texture = engine::TextureCache::shared().addImage(tileset->getSourceImage());
    if (!SpriteBatchNode::initWithTexture(texture, capacity)) return false;

    m_strLayerName = layerInfo->getName();
    m_tLayerSize = size;
    // The cells are moved, not copied, so layerInfo ends up empty. A second layer made from the
    // same record would fail the size check above unless the layer has no cells.
    m_vecTiles = std::move(layerInfo->getTiles());
    layerInfo->getTiles().clear();
    m_uMinGID = layerInfo->getMinGID();
    m_uMaxGID = layerInfo->getMaxGID();
    m_cOpacity = layerInfo->getOpacity();
    // The layer gets a dictionary of its own, so keys added or removed here leave the record's
    // dictionary alone. Without source properties it is empty rather than null. setProperties
    // takes a reference, so the one from new is dropped afterwards.
    auto* properties = new engine::Dictionary();
    if (engine::Dictionary* from = layerInfo->getProperties())
        for (const auto& kv : *from) properties->setObject(kv.second, kv.first);
    setProperties(properties);
    properties->release();
    m_fContentScaleFactor = engine::Director::shared().contentScaleFactor();
    setTileSet(tileset);
    m_tMapTileSize = mapInfo->getTileSize();
    m_uLayerOrientation = static_cast<unsigned>(mapInfo->getOrientation());
    m_strMapFile = mapInfo->getTMXFileName();

    setPosition(calculateLayerOffset(layerInfo->getOffset()));
    m_vecAtlasIndexArray.clear();
    m_vecAtlasIndexArray.reserve(static_cast<size_t>(total));
    // This must come before the tile size is divided below, or the scale would be applied twice.
    // With 10 columns of 32 pixels and a factor of 2 the width is 160 points, and the stored tile
    // width then becomes 16.
    setContentSize(engine::Size(size.width * m_tMapTileSize.width / m_fContentScaleFactor,
                                size.height * m_tMapTileSize.height / m_fContentScaleFactor));
    m_tMapTileSize =
        engine::Size(m_tMapTileSize.width / m_fContentScaleFactor, m_tMapTileSize.height / m_fContentScaleFactor);
    m_bUseAutomaticVertexZ = false;
    m_nVertexZvalue = 0;
    m_bReleased = false;
    return true;
}

void CTMXLayer::setTileSet(CTMXTilesetInfo* tileset) { engine::assignRetained(m_pTileSet, tileset); }

void CTMXLayer::setProperties(engine::Dictionary* properties) { engine::assignRetained(m_pProperties, properties); }

engine::String* CTMXLayer::propertyNamed(const std::string& name) const { return tmx::propertyIn(m_pProperties, name); }

// The value "automatic" makes vertexZForPos work out a depth per cell; other text is read as one
// number shared by the whole layer. Without the property both fields keep their values.
void CTMXLayer::parseInternalProperties() {
    engine::String* vertexZ = propertyNamed("cc_vertexz");
    if (!vertexZ) return;
    if (vertexZ->text() == "automatic") m_bUseAutomaticVertexZ = true;
    else m_nVertexZvalue = tmx::toInt(vertexZ->text());
}

// Testing gid >= first keeps the unsigned subtraction from wrapping around. With a first GID of 10
// and 4 tiles, 10 to 13 pass and 14 fails. GID 0, the empty cell, is handled by the callers.
bool CTMXLayer::inTileset(uint32_t gid) const {
    if (!m_pTileSet) return false;
    const uint32_t first = m_pTileSet->getFirstGid();
    return gid >= first && gid - first < m_pTileSet->tileCount();
}

// Does nothing without a tileset or texture, or after releaseMap. A second run would append
// another entry for each filled cell and break the ascending order that the binary search relies
// on.
void CTMXLayer::setupTiles() {
    engine::Texture* tex = texture();
    if (!m_pTileSet || !tex || m_bReleased) return;
    // The tileset receives the picture size before any GID is tested or turned into a rectangle.
    m_pTileSet->setImageSize(tex->contentSize());
    // Nearest-pixel sampling keeps neighbouring tiles in the picture from bleeding into each
    // other's edges.
    tex->setAliasTexParameters();
    // Must run before the loop, since each appended tile takes its depth from the values read
    // here.
    parseInternalProperties();

    // setLayerSize and setTiles can change size and cells separately, so both are checked again.
    // Multiplying as size_t avoids a 32-bit overflow.
    const uint32_t width = static_cast<uint32_t>(std::max(0, tmx::truncToInt(m_tLayerSize.width)));
    const uint32_t height = static_cast<uint32_t>(std::max(0, tmx::truncToInt(m_tLayerSize.height)));
    if (m_vecTiles.size() != static_cast<size_t>(width) * height) return;  // cells replaced by a wrong-sized array
    bool belowFirst = false;
    unsigned outside = 0;
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            // A reference, so that zeroing it below empties the stored cell. Going row by row
            // yields ascending indexes: with width 10, cell (3, 2) is 23.
            uint32_t& gid = m_vecTiles[x + width * y];
            if (gid == 0) continue;
            if (gid < m_pTileSet->getFirstGid()) belowFirst = true;
            // A cell the tileset has no picture for reads as empty.
            if (!inTileset(gid)) {
                gid = 0;
                ++outside;
                continue;
            }
            appendTileForGID(gid, engine::Vec2(static_cast<float>(x), static_cast<float>(y)));
            // The range starts from the record's values, so it can only widen here.
            m_uMinGID = std::min(m_uMinGID, gid);
            m_uMaxGID = std::max(m_uMaxGID, gid);
        }
    }
    // Reported after the loop, so a layer with many such cells gives one message.
    TMX_LAYER_ASSERT(!belowFirst, "TMX: Only 1 tilset per layer is supported");
    if (outside > 0)
        engine::reportError("TMX '%s': layer '%s': %u cells with GIDs outside tileset '%s' read as empty",
                            m_strMapFile.c_str(), m_strLayerName.c_str(), outside, m_pTileSet->getName().c_str());
}

// Swapping with empty vectors gives the memory back, which clear() would not promise. The flag
// makes cellIndex refuse later cell access.
void CTMXLayer::releaseMap() {
    std::vector<uint32_t>().swap(m_vecTiles);
    std::vector<int>().swap(m_vecAtlasIndexArray);
    m_bReleased = true;
}

// --- children ---

void CTMXLayer::addChild(engine::Node* child, int z, int tag) {
    (void)child, (void)z, (void)tag;
    TMX_LAYER_ASSERT(false, "addChild: is not supported on CTMXLayer. Instead use setTileGID:at:/tileAt:");
}

void CTMXLayer::removeChild(engine::Node* child, bool cleanup) {
    if (!child) return;
    auto* sprite = dynamic_cast<engine::Sprite*>(child);
    if (!sprite || child->parent() != this) {
        TMX_LAYER_ASSERT(false, "Tile does not belong to TMXLayer");
        return;
    }
    // The index has to be read while the sprite is still in the batch; it is the link from the
    // sprite back to its cell.
    const unsigned index = sprite->atlasIndex();
    if (m_bReleased || index >= m_vecAtlasIndexArray.size()) {
        // No cell to empty; the sprite and its quad still go.
        if (m_bReleased) TMX_LAYER_ASSERT(false, kReleased);
        else TMX_LAYER_ASSERT(false, "TMX atlas index not found. Shall not happen");
        SpriteBatchNode::removeChild(child, cleanup);
        return;
    }
    // With the list [2, 5, 9], removing the sprite at atlas index 1 empties cell 5 and leaves [2,
    // 9]. The bounds test covers a cell array that setTiles has made shorter.
    const int z = m_vecAtlasIndexArray[index];
    if (z >= 0 && static_cast<size_t>(z) < m_vecTiles.size()) m_vecTiles[static_cast<size_t>(z)] = 0;
    m_vecAtlasIndexArray.erase(m_vecAtlasIndexArray.begin() + index);
    SpriteBatchNode::removeChild(child, cleanup);
}

void CTMXLayer::draw(engine::RenderContext& ctx) { (void)ctx; }

// Renumbers the tile sprites after a quad was inserted or removed below them. Quads without a
// sprite need nothing here, as their position is held by the list alone. The sum is done in int so
// that a delta of -1 works.
void CTMXLayer::shiftAtlasIndexes(unsigned from, int delta) {
    for (engine::Node* child : m_children) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        if (sprite && sprite->atlasIndex() >= from)
            sprite->setAtlasIndex(static_cast<unsigned>(static_cast<int>(sprite->atlasIndex()) + delta));
    }
}

// --- cells ---

long CTMXLayer::cellIndex(const engine::Vec2& pos) const {
    // A NaN coordinate fails these comparisons and counts as outside. Callers test for a negative
    // result before they index the cells.
    const bool inside = pos.x >= 0 && pos.x < m_tLayerSize.width && pos.y >= 0 && pos.y < m_tLayerSize.height;
    TMX_LAYER_ASSERT(inside, "TMXLayer: invalid position");
    TMX_LAYER_ASSERT(!m_bReleased, kReleased);
    if (!inside || m_bReleased) return -1;
    const long z = tmx::truncToInt(pos.x + m_tLayerSize.width * pos.y);
    // A position inside the layer size can still lie beyond the cell array when one of the two was
    // replaced through its setter.
    if (z < 0 || static_cast<size_t>(z) >= m_vecTiles.size()) {
        TMX_LAYER_ASSERT(false, "TMXLayer: invalid position");
        return -1;
    }
    return z;
}

engine::Rect CTMXLayer::scaledRectForGID(uint32_t gid) const {
    engine::Rect r = m_pTileSet ? m_pTileSet->rectForGID(gid) : engine::Rect();
    const float s = m_fContentScaleFactor;
    return {r.origin.x / s, r.origin.y / s, r.size.width / s, r.size.height / s};
}

uint32_t CTMXLayer::tileGIDAt(const engine::Vec2& pos) const {
    const long z = cellIndex(pos);
    return z < 0 ? 0 : m_vecTiles[static_cast<size_t>(z)];
}

// Sprites are made on demand. Null means an empty or invalid cell, or that the sprite or its quad
// could not be had.
engine::Sprite* CTMXLayer::tileAt(const engine::Vec2& pos) {
    const long z = cellIndex(pos);
    if (z < 0) return nullptr;
    const uint32_t gid = m_vecTiles[static_cast<size_t>(z)];
    if (gid == 0) return nullptr;
    // The sprite is tagged with its cell index, so a repeated call returns the same one.
    if (auto* tile = dynamic_cast<engine::Sprite*>(getChildByTag(static_cast<int>(z)))) return tile;

    engine::Sprite* tile = engine::Sprite::createWithTexture(texture(), scaledRectForGID(gid));
    if (!tile) return nullptr;
    tile->setBatchNode(this);
    tile->setPosition(positionAt(pos));
    tile->setVertexZ(static_cast<float>(vertexZForPos(pos)));
    tile->setAnchorPoint(engine::Vec2(0, 0));
    tile->setOpacity(m_cOpacity);
    const unsigned index = atlasIndexForExistantZ(static_cast<int>(z));
    // A failed search returns 0, which is also a valid position, so the entry itself must be
    // compared with z.
    if (index >= m_vecAtlasIndexArray.size() || m_vecAtlasIndexArray[index] != z) return nullptr;  // reported
    // The sprite takes over the quad its cell already has.
    addSpriteWithoutQuad(tile, index, static_cast<int>(z));
    return tile;
}

// Filling an empty cell or emptying a filled one changes the number of quads; swapping one GID for
// another keeps the quad in its slot. Setting the GID a cell already has does nothing.
void CTMXLayer::setTileGID(uint32_t gid, const engine::Vec2& pos) {
    const long z = cellIndex(pos);
    if (z < 0) return;
    // Only GIDs the tileset has a picture for can be set.
    if (gid != 0 && !inTileset(gid)) {
        TMX_LAYER_ASSERT(false, "TMXLayer: invalid gid");
        return;
    }
    const uint32_t current = m_vecTiles[static_cast<size_t>(z)];
    if (current == gid) return;
    if (gid == 0) {
        removeTileAt(pos);
    } else if (current == 0) {
        insertTileForGID(gid, pos);
    } else if (auto* tile = dynamic_cast<engine::Sprite*>(getChildByTag(static_cast<int>(z)))) {
        // The cell's own sprite must show the new picture, so it is changed directly instead of
        // through the shared sprite. The list stays as it is.
        const engine::Rect rect = scaledRectForGID(gid);
        tile->setTextureRect(rect, false, rect.size);
        m_vecTiles[static_cast<size_t>(z)] = gid;
    } else {
        updateTileForGID(gid, pos);
    }
}

void CTMXLayer::removeTileAt(const engine::Vec2& pos) {
    const long z = cellIndex(pos);
    if (z < 0 || m_vecTiles[static_cast<size_t>(z)] == 0) return;
    const unsigned index = atlasIndexForExistantZ(static_cast<int>(z));
    // Checked before anything is changed, so a failed search leaves cell, list and quads as they
    // were.
    if (index >= m_vecAtlasIndexArray.size() || m_vecAtlasIndexArray[index] != z) return;  // reported
    m_vecTiles[static_cast<size_t>(z)] = 0;
    m_vecAtlasIndexArray.erase(m_vecAtlasIndexArray.begin() + index);
    if (auto* tile = dynamic_cast<engine::Sprite*>(getChildByTag(static_cast<int>(z)))) {
        // Calls the base class on purpose: the override would use the sprite's index to erase a
        // second list entry, which by now belongs to the next cell.
        SpriteBatchNode::removeChild(tile, true);
    } else {
        // Without a sprite the quad is removed directly and later sprites move down. If cell 5
        // leaves [2, 5, 9], a sprite for cell 9 goes from index 2 to 1.
        textureAtlas()->removeQuadAtIndex(index);
        shiftAtlasIndexes(index, -1);
    }
}

// --- geometry ---

engine::Vec2 CTMXLayer::calculateLayerOffset(const engine::Vec2& offset) const {
    // The offset counts tiles with y pointing down, while node positions point up, hence the minus
    // signs. For 32 x 32 orthogonal tiles, (2, 3) gives (64, -96); for 64 x 32 isometric tiles,
    // (1, 0) gives (32, -16).
    const float tw = m_tMapTileSize.width, th = m_tMapTileSize.height;
    switch (m_uLayerOrientation) {
        case TMX_ORIENTATION_ORTHOGONAL: return {offset.x * tw, -offset.y * th};
        case TMX_ORIENTATION_ISOMETRIC: return {tw / 2 * (offset.x - offset.y), th / 2 * (-offset.x - offset.y)};
        case TMX_ORIENTATION_HEXAGONAL:
            TMX_LAYER_ASSERT(offset == engine::Vec2(0, 0), "offset for hexagonal map not implemented yet");
            return {0, 0};
        default: return {0, 0};
    }
}

engine::Vec2 CTMXLayer::positionAt(const engine::Vec2& pos) const {
    switch (m_uLayerOrientation) {
        case TMX_ORIENTATION_ORTHOGONAL: return positionForOrthoAt(pos);
        case TMX_ORIENTATION_ISOMETRIC: return positionForIsoAt(pos);
        case TMX_ORIENTATION_HEXAGONAL: return positionForHexAt(pos);
        default: return {0, 0};
    }
}

// Rows are flipped because node y grows upwards. With 10 rows of 32 x 32 tiles, cell (2, 0) lands
// at (64, 288) and cell (2, 9) at (64, 0).
engine::Vec2 CTMXLayer::positionForOrthoAt(const engine::Vec2& pos) const {
    return {pos.x * m_tMapTileSize.width, (m_tLayerSize.height - pos.y - 1) * m_tMapTileSize.height};
}

// A step in x goes right and down by half a tile, a step in y left and down. On a 4 x 4 map of 64
// x 32 tiles, (0, 0) is at (96, 96), (0, 3) at (0, 48) and (3, 3) at (96, 0).
engine::Vec2 CTMXLayer::positionForIsoAt(const engine::Vec2& pos) const {
    const float tw = m_tMapTileSize.width, th = m_tMapTileSize.height;
    const float w = m_tLayerSize.width, h = m_tLayerSize.height;
    return {tw / 2 * (w + pos.x - pos.y - 1), th / 2 * (2 * h - pos.x - pos.y - 2)};
}

// Columns overlap by a quarter tile, and odd ones sit half a tile lower. With 5 rows of 40 x 40
// tiles, (1, 0) is at (30, 140) and (2, 0) at (60, 160).
engine::Vec2 CTMXLayer::positionForHexAt(const engine::Vec2& pos) const {
    const float tw = m_tMapTileSize.width, th = m_tMapTileSize.height;
    const float diffY = tmx::truncToInt(pos.x) % 2 == 1 ? -th / 2 : 0;
    return {pos.x * tw * 3 / 4, (m_tLayerSize.height - pos.y - 1) * th + diffY};
}

// In automatic mode the depth rises towards the bottom of the map. Ten orthogonal rows run from
// -10 at the top to -1; a 10 x 10 isometric map runs from -20 at (0, 0) to -2 at (9, 9).
int CTMXLayer::vertexZForPos(const engine::Vec2& pos) const {
    if (!m_bUseAutomaticVertexZ) return m_nVertexZvalue;
    switch (m_uLayerOrientation) {
        case TMX_ORIENTATION_ORTHOGONAL: return tmx::truncToInt(-(m_tLayerSize.height - pos.y));
        case TMX_ORIENTATION_ISOMETRIC: {
            const unsigned maxVal = static_cast<unsigned>(tmx::truncToInt(m_tLayerSize.width + m_tLayerSize.height));
            return tmx::truncToInt(-(static_cast<double>(maxVal) - (pos.x + pos.y)));
        }
        case TMX_ORIENTATION_HEXAGONAL: TMX_LAYER_ASSERT(false, "TMX Hexa zOrder not supported"); return 0;
        default: TMX_LAYER_ASSERT(false, "TMX invalid value"); return 0;
    }
}

// --- quads ---

engine::Sprite* CTMXLayer::prepareReusedTile(uint32_t gid, const engine::Vec2& pos) {
    // The sprite returned is shared by the append, insert and update methods, so the next such
    // call overwrites it. Code that needs a lasting sprite for a cell should use tileAt.
    const engine::Rect rect = scaledRectForGID(gid);
    if (!m_pReusedTile) {
        m_pReusedTile = new engine::Sprite();
        m_pReusedTile->initWithTexture(texture(), rect);
    } else {
        m_pReusedTile->setTexture(texture());
        m_pReusedTile->setTextureRect(rect);
    }
    m_pReusedTile->setBatchNode(this);
    m_pReusedTile->setPosition(positionAt(pos));
    m_pReusedTile->setVertexZ(static_cast<float>(vertexZForPos(pos)));
    m_pReusedTile->setAnchorPoint(engine::Vec2(0, 0));
    m_pReusedTile->setOpacity(m_cOpacity);
    return m_pReusedTile;
}

// Leaves the stored cell alone, because setupTiles took the GID from it. The cell index must be
// greater than those already listed.
engine::Sprite* CTMXLayer::appendTileForGID(uint32_t gid, const engine::Vec2& pos) {
    const long z = cellIndex(pos);
    if (z < 0) return nullptr;
    engine::Sprite* tile = prepareReusedTile(gid, pos);
    // Cells come in ascending order while the layer is built, so each goes at the end.
    const unsigned index = static_cast<unsigned>(m_vecAtlasIndexArray.size());
    insertQuadFromSprite(tile, index);
    m_vecAtlasIndexArray.push_back(static_cast<int>(z));
    return tile;
}

// The cell must be empty, or it would be listed twice. Quad, list entry and sprite indexes have to
// move together: putting cell 7 into [2, 5, 9] gives index 2 and the list [2, 5, 7, 9], and a
// sprite for cell 9 moves to index 3.
engine::Sprite* CTMXLayer::insertTileForGID(uint32_t gid, const engine::Vec2& pos) {
    const long z = cellIndex(pos);
    if (z < 0) return nullptr;
    engine::Sprite* tile = prepareReusedTile(gid, pos);
    const unsigned index = atlasIndexForNewZ(static_cast<int>(z));
    insertQuadFromSprite(tile, index);
    m_vecAtlasIndexArray.insert(m_vecAtlasIndexArray.begin() + index, static_cast<int>(z));
    shiftAtlasIndexes(index, +1);
    m_vecTiles[static_cast<size_t>(z)] = gid;
    return tile;
}

// Overwrites the quad in its slot, so no index changes. It is meant for cells without a sprite of
// their own; setTileGID handles the others itself.
engine::Sprite* CTMXLayer::updateTileForGID(uint32_t gid, const engine::Vec2& pos) {
    const long z = cellIndex(pos);
    if (z < 0) return nullptr;
    const unsigned index = atlasIndexForExistantZ(static_cast<int>(z));
    if (index >= m_vecAtlasIndexArray.size() || m_vecAtlasIndexArray[index] != z) return nullptr;  // reported
    engine::Sprite* tile = prepareReusedTile(gid, pos);
    updateQuadFromSprite(tile, index);
    m_vecTiles[static_cast<size_t>(z)] = gid;
    return tile;
}

// Gives -1, 0 or 1 without subtracting the values, which could overflow.
int CTMXLayer::compareInts2(const void* a, const void* b) {
    const int x = *static_cast<const int*>(a), y = *static_cast<const int*>(b);
    return (x > y) - (x < y);
}

// Binary search over the half-open range from lo to hi, valid only while the list ascends. For z =
// 5 in [2, 5, 9, 14], the first probe hits 9 and sets hi to 2, the second finds index 1.
unsigned CTMXLayer::atlasIndexForExistantZ(int z) const {
    size_t lo = 0, hi = m_vecAtlasIndexArray.size();
    while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        const int order = compareInts2(&m_vecAtlasIndexArray[mid], &z);
        if (order == 0) return static_cast<unsigned>(mid);
        if (order < 0) lo = mid + 1;
        else hi = mid;
    }
    TMX_LAYER_ASSERT(false, "TMX atlas index not found. Shall not happen");
    return 0;
}

// For [2, 5, 9], z = 7 gives 2, and z = 10 gives 3, the end of the list.
unsigned CTMXLayer::atlasIndexForNewZ(int z) const {
    size_t i = 0;
    while (i < m_vecAtlasIndexArray.size() && z >= m_vecAtlasIndexArray[i]) ++i;
    return static_cast<unsigned>(i);
}
