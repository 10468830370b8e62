#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Containers.h"
#include "engine/Geometry.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"

class CTMXTilesetInfo;
class CTMXLayerInfo;
class CTMXMapInfo;

// One tile layer of a stage map: a sprite batch over the layer's tileset picture with
// one quad per non-empty cell. It draws nothing (the stage picture is what is seen);
// single cells can be read, turned into sprites, changed or emptied.
//
// Invariant: the atlas index list holds one entry per atlas quad, in atlas order, and
// its values (cell indexes z = x + width * y) ascend; a tile sprite's atlas index is the
// position of its cell in that list.
class CTMXLayer : public engine::SpriteBatchNode {
public:
    // A new autoreleased layer, or null when it cannot be set up (no tileset or no picture).
    static CTMXLayer* layerWithTilesetInfo(CTMXTilesetInfo* tileset, CTMXLayerInfo* layerInfo, CTMXMapInfo* mapInfo);
    CTMXLayer() = default;
    ~CTMXLayer() override;

    bool initWithTilesetInfo(CTMXTilesetInfo* tileset, CTMXLayerInfo* layerInfo, CTMXMapInfo* mapInfo);
    // Builds the quads of every non-empty cell; run once right after creation.
    void setupTiles();
    // Frees the cells and the atlas index list early; the quads stay.
    void releaseMap();

    using engine::Node::addChild;
    // Refused: tiles are made through tileAt and setTileGID.
    void addChild(engine::Node* child, int z, int tag) override;
    // Removing a tile sprite empties its cell.
    void removeChild(engine::Node* child, bool cleanup) override;
    void draw(engine::RenderContext& ctx) override;

    virtual const engine::Size& getLayerSize() const { return m_tLayerSize; }
    virtual void setLayerSize(const engine::Size& size) { m_tLayerSize = size; }
    virtual const engine::Size& getMapTileSize() const { return m_tMapTileSize; }
    virtual void setMapTileSize(const engine::Size& size) { m_tMapTileSize = size; }
    virtual const std::vector<uint32_t>& getTiles() const { return m_vecTiles; }
    virtual void setTiles(std::vector<uint32_t> tiles) { m_vecTiles = std::move(tiles); }
    virtual CTMXTilesetInfo* getTileSet() const { return m_pTileSet; }
    virtual void setTileSet(CTMXTilesetInfo* tileset);
    virtual unsigned getLayerOrientation() const { return m_uLayerOrientation; }
    virtual void setLayerOrientation(unsigned orientation) { m_uLayerOrientation = orientation; }
    virtual engine::Dictionary* getProperties() const { return m_pProperties; }
    virtual void setProperties(engine::Dictionary* properties);

    const std::string& getLayerName() const { return m_strLayerName; }
    engine::String* propertyNamed(const std::string& name) const;
    void parseInternalProperties();

    // Cell operations; a cell is (x, y) with 0 <= x < width and 0 <= y < height, y = 0
    // the top row. Out-of-range cells and a released map are reported and read as empty.
    engine::Sprite* tileAt(const engine::Vec2& pos);
    uint32_t tileGIDAt(const engine::Vec2& pos) const;
    void setTileGID(uint32_t gid, const engine::Vec2& pos);
    void removeTileAt(const engine::Vec2& pos);
    engine::Vec2 positionAt(const engine::Vec2& pos) const;
    engine::Vec2 positionForOrthoAt(const engine::Vec2& pos) const;
    engine::Vec2 positionForIsoAt(const engine::Vec2& pos) const;
    engine::Vec2 positionForHexAt(const engine::Vec2& pos) const;
    engine::Vec2 calculateLayerOffset(const engine::Vec2& offset) const;
    int vertexZForPos(const engine::Vec2& pos) const;

    uint32_t getMinGID() const { return m_uMinGID; }
    uint32_t getMaxGID() const { return m_uMaxGID; }
    // Cell indexes of the quads, in atlas order.
    const std::vector<int>& atlasIndexArray() const { return m_vecAtlasIndexArray; }

    engine::Sprite* appendTileForGID(uint32_t gid, const engine::Vec2& pos);
    engine::Sprite* insertTileForGID(uint32_t gid, const engine::Vec2& pos);
    engine::Sprite* updateTileForGID(uint32_t gid, const engine::Vec2& pos);
    // Position of cell z in the atlas index list (reported when missing, then 0).
    unsigned atlasIndexForExistantZ(int z) const;
    // Where cell z would go in the atlas index list: before the first greater entry.
    unsigned atlasIndexForNewZ(int z) const;
    static int compareInts2(const void* a, const void* b);

private:
    // The cell index of pos, or -1 (reported) when pos is outside or the map is released.
    long cellIndex(const engine::Vec2& pos) const;
    // The GID's rectangle in the picture, in points.
    engine::Rect scaledRectForGID(uint32_t gid) const;
    // Gives the reused sprite the geometry of one cell.
    engine::Sprite* prepareReusedTile(uint32_t gid, const engine::Vec2& pos);
    bool inTileset(uint32_t gid) const;
    void shiftAtlasIndexes(unsigned from, int delta);

    engine::Size m_tLayerSize;
    engine::Size m_tMapTileSize;
    std::vector<uint32_t> m_vecTiles;
    CTMXTilesetInfo* m_pTileSet = nullptr;
    unsigned m_uLayerOrientation = 0;
    engine::Dictionary* m_pProperties = nullptr;
    std::string m_strLayerName;
    uint8_t m_cOpacity = 255;
    uint32_t m_uMinGID = 100000;
    uint32_t m_uMaxGID = 0;
    int m_nVertexZvalue = 0;
    bool m_bUseAutomaticVertexZ = false;
    engine::Sprite* m_pReusedTile = nullptr;
    std::vector<int> m_vecAtlasIndexArray;
    float m_fContentScaleFactor = 1.f;
    bool m_bReleased = false;
    std::string m_strMapFile;  // names the map in log lines
};
