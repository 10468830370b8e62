/*
 * Turns a stage map's data file into a scene node. Creation has the file parsed into a CTMXMapInfo
 * record, takes over its sizes, groups and properties, then walks the layer records, picking one
 * tileset for each visible layer and adding the built layer as a child. A layer that cannot be
 * built is logged and left out without failing the map. The lookups by name or GID read the
 * containers filled during creation and give null when nothing matches.
 */
#include "map/TMXTiledMap.h"

#include <algorithm>

#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "map/TMXLayer.h"
#include "map/TMXObjectGroup.h"
#include "map/TMXXMLParser.h"

CTMXTiledMap* CTMXTiledMap::tiledMapWithTMXFile(const std::string& tmxFile) {
    auto* map = new CTMXTiledMap();
    // Success hands the creation reference to the autorelease pool, so a caller that keeps the map
    // must retain it; a map that failed is released here.
    if (map->initWithTMXFile(tmxFile)) return engine::autoreleased(map);
    map->release();
    return nullptr;
}

CTMXTiledMap::~CTMXTiledMap() {
    engine::safeRelease(m_pProperties);
    engine::safeRelease(m_pObjectGroups);
    engine::safeRelease(m_pPostionGroups);
    engine::safeRelease(m_pTileProperties);
    engine::safeRelease(m_pTMXLayers);
}

void CTMXTiledMap::setObjectGroups(engine::Array* groups) { engine::assignRetained(m_pObjectGroups, groups); }
void CTMXTiledMap::setPostionGroups(engine::Array* groups) { engine::assignRetained(m_pPostionGroups, groups); }
void CTMXTiledMap::setProperties(engine::Dictionary* properties) { engine::assignRetained(m_pProperties, properties); }

bool CTMXTiledMap::initWithTMXFile(const std::string& tmxFile) {
    engine::assertReport(!tmxFile.empty(), "TMXTiledMap", __func__, __LINE__,
                         "TMXTiledMap: tmx file should not bi nil");
    if (tmxFile.empty()) return false;
    setContentSize(engine::Size(0, 0));

    // The record is autoreleased and the map may outlive it, so the containers taken from it below
    // are retained, not just pointed to.
    CTMXMapInfo* mapInfo = CTMXMapInfo::formatWithTMXFile(tmxFile);
    if (!mapInfo) return false;
    m_strTMXFileName = engine::FileSystem::shared().fullPath(tmxFile);

    m_tMapSize = mapInfo->getMapSize();
    m_tTileSize = mapInfo->getTileSize();
    m_nMapOrientation = mapInfo->getOrientation();
    setObjectGroups(mapInfo->getObjectGroups());
    setPostionGroups(mapInfo->getPostionGroups());
    setProperties(mapInfo->getProperties());
    engine::assignRetained(m_pTileProperties, mapInfo->getTileProperties());

    engine::Array* layers = mapInfo->getLayers();
    // A map without layers still loads; m_pTMXLayers then stays null, which layerNamed allows for.
    if (!layers || layers->empty()) return true;
    if (!m_pTMXLayers) m_pTMXLayers = new engine::Dictionary();

    int index = 0;
    for (engine::Ref* item : *layers) {
        auto* layerInfo = static_cast<CTMXLayerInfo*>(item);
        // Hidden layers take no index either: with layers A (hidden), B and C, B gets 0 and C gets
        // 1.
        if (!layerInfo->getVisible()) continue;
        CTMXLayer* layer = parseLayer(layerInfo, mapInfo);
        if (!layer) continue;  // dropped and logged; takes no index
        addChild(layer, index, index);
        m_pTMXLayers->setObject(layer, layer->getLayerName());
        const engine::Size& own = contentSize();
        const engine::Size& size = layer->contentSize();
        // Width and height grow separately: layers of 640x480 and 800x320 give a map of 800x480.
        setContentSize(engine::Size(std::max(own.width, size.width), std::max(own.height, size.height)));
        ++index;
    }
    return true;
}

CTMXLayer* CTMXTiledMap::parseLayer(CTMXLayerInfo* layerInfo, CTMXMapInfo* mapInfo) {
    CTMXTilesetInfo* tileset = tilesetForLayer(layerInfo, mapInfo);
    if (!tileset) return nullptr;
    const std::string& image = tileset->getSourceImage();
    // The path is also empty when the parser refused it, so that case ends here too.
    if (image.empty() || !engine::FileSystem::shared().exists(image)) {
        engine::reportError("TMX '%s': layer '%s' dropped: tileset '%s' has no picture%s%s",
                            mapInfo->getTMXFileName().c_str(), layerInfo->getName().c_str(), tileset->getName().c_str(),
                            image.empty() ? "" : " at ", image.c_str());
        return nullptr;
    }
    CTMXLayer* layer = CTMXLayer::layerWithTilesetInfo(tileset, layerInfo, mapInfo);
    if (!layer) {
        engine::reportError("TMX '%s': layer '%s' dropped: it cannot be set up", mapInfo->getTMXFileName().c_str(),
                            layerInfo->getName().c_str());
        return nullptr;
    }
    // The cells now belong to the layer.
    layerInfo->setOwnTiles(false);
    layer->setupTiles();
    return layer;
}

CTMXTilesetInfo* CTMXTiledMap::tilesetForLayer(CTMXLayerInfo* layerInfo, CTMXMapInfo* mapInfo) {
    engine::Array* tilesets = mapInfo->getTilesets();
    const std::vector<uint32_t>& tiles = layerInfo->getTiles();
    if (tilesets) {
        // Searching from the last tileset down gives the highest match when first GIDs rise in
        // file order. With first GIDs 1 and 65, tiles 3 and 70 pick the second tileset, while 3
        // and 10 pick the first. GID 0 is an empty cell and matches nothing, so a layer of zeros
        // gets no tileset.
        for (size_t i = tilesets->count(); i-- > 0;) {
            auto* tileset = static_cast<CTMXTilesetInfo*>(tilesets->objectAt(i));
            // Row by row from the top row: the tiles are stored in that order.
            for (uint32_t gid : tiles)
                if (gid != 0 && gid >= tileset->getFirstGid()) return tileset;
        }
    }
    engine::reportError("TMX '%s': Warning: TMX Layer '%s' has no tiles; dropped", mapInfo->getTMXFileName().c_str(),
                        layerInfo->getName().c_str());
    return nullptr;
}

CTMXLayer* CTMXTiledMap::layerNamed(const std::string& name) const {
    return m_pTMXLayers ? static_cast<CTMXLayer*>(m_pTMXLayers->objectForKey(name)) : nullptr;
}

CTMXObjectGroup* CTMXTiledMap::objectGroupNamed(const std::string& name) const {
    if (m_pObjectGroups)
        for (engine::Ref* item : *m_pObjectGroups) {
            auto* group = static_cast<CTMXObjectGroup*>(item);
            // When groups share a name, the first in file order wins.
            if (group->getGroupName() == name) return group;
        }
    return nullptr;
}

CTMXPostionGroup* CTMXTiledMap::postionGroupNamed(const std::string& name) const {
    if (m_pPostionGroups)
        for (engine::Ref* item : *m_pPostionGroups) {
            auto* group = static_cast<CTMXPostionGroup*>(item);
            if (group->getGroupName() == name) return group;
        }
    return nullptr;
}

engine::String* CTMXTiledMap::propertyNamed(const std::string& name) const {
    return tmx::propertyIn(m_pProperties, name);
}

engine::Dictionary* CTMXTiledMap::propertiesForGID(uint32_t gid) const {
    // Keys are full GIDs (the tileset's first GID plus the tile's id), as the parser stored them.
    return m_pTileProperties
               ? dynamic_cast<engine::Dictionary*>(m_pTileProperties->objectForKey(static_cast<long>(gid)))
               : nullptr;
}
