#pragma once

#include <string>

#include "engine/Containers.h"
#include "engine/Geometry.h"
#include "engine/Node.h"

class CTMXLayer;
class CTMXLayerInfo;
class CTMXMapInfo;
class CTMXObjectGroup;
using CTMXPostionGroup = CTMXObjectGroup;
class CTMXTilesetInfo;

// The scene-graph node of one loaded stage map: its sizes, properties, object groups
// (collision shapes), position groups (spawn records) and one tile-layer child per
// visible layer, tagged and ordered 0, 1, ... It draws nothing itself.
class CTMXTiledMap : public engine::Node {
public:
    // A new autoreleased map read from the data file (e.g. "TileMaps/st2_4.tmx"), or null.
    static CTMXTiledMap* tiledMapWithTMXFile(const std::string& tmxFile);
    CTMXTiledMap() = default;
    ~CTMXTiledMap() override;

    bool initWithTMXFile(const std::string& tmxFile);

    virtual const engine::Size& getMapSize() const { return m_tMapSize; }
    virtual void setMapSize(const engine::Size& size) { m_tMapSize = size; }
    virtual const engine::Size& getTileSize() const { return m_tTileSize; }
    virtual void setTileSize(const engine::Size& size) { m_tTileSize = size; }
    virtual int getMapOrientation() const { return m_nMapOrientation; }
    virtual void setMapOrientation(int orientation) { m_nMapOrientation = orientation; }
    virtual engine::Array* getObjectGroups() const { return m_pObjectGroups; }
    virtual void setObjectGroups(engine::Array* groups);
    virtual engine::Array* getPostionGroups() const { return m_pPostionGroups; }
    virtual void setPostionGroups(engine::Array* groups);
    virtual engine::Dictionary* getProperties() const { return m_pProperties; }
    virtual void setProperties(engine::Dictionary* properties);

    // Full path of the map file, as found at creation.
    const std::string& getTMXFileName() const { return m_strTMXFileName; }
    CTMXLayer* layerNamed(const std::string& name) const;
    CTMXObjectGroup* objectGroupNamed(const std::string& name) const;
    CTMXPostionGroup* postionGroupNamed(const std::string& name) const;
    // The object group of that name (never a position group).
    CTMXObjectGroup* groupNamed(const std::string& name) const { return objectGroupNamed(name); }
    engine::String* propertyNamed(const std::string& name) const;
    engine::Dictionary* propertiesForGID(uint32_t gid) const;

private:
    // The built layer, or null (logged) when its tileset picture cannot be had.
    CTMXLayer* parseLayer(CTMXLayerInfo* layerInfo, CTMXMapInfo* mapInfo);
    // The last tileset, in file order, that any of the layer's GIDs reaches; null when none.
    CTMXTilesetInfo* tilesetForLayer(CTMXLayerInfo* layerInfo, CTMXMapInfo* mapInfo);

    engine::Size m_tMapSize;
    engine::Size m_tTileSize;
    int m_nMapOrientation = 0;
    engine::Array* m_pObjectGroups = nullptr;
    engine::Array* m_pPostionGroups = nullptr;
    engine::Dictionary* m_pProperties = nullptr;
    engine::IntDictionary* m_pTileProperties = nullptr;
    engine::Dictionary* m_pTMXLayers = nullptr;
    std::string m_strTMXFileName;
};
