#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/Containers.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/Sax.h"

// Reader of the stage-map files: one XML document per level in the TMX 1.0 format, with
// the game's position groups and extra object attributes. CTMXMapInfo turns a file into
// plain records; CTMXTiledMap builds its nodes from them.

class CTMXObjectGroup;
using CTMXPostionGroup = CTMXObjectGroup;

enum enTMXOrientation {
    TMX_ORIENTATION_ORTHOGONAL = 0,
    TMX_ORIENTATION_HEXAGONAL = 1,
    TMX_ORIENTATION_ISOMETRIC = 2,
};

enum enTMXParentElement {
    TMX_PARENT_NONE = 0,
    TMX_PARENT_MAP = 1,
    TMX_PARENT_LAYER = 2,
    TMX_PARENT_OBJECTGROUP = 3,
    TMX_PARENT_POSTIONGROUP = 4,
    TMX_PARENT_OBJECT = 5,
    TMX_PARENT_POSTION = 6,
    TMX_PARENT_TILE = 7,
};

enum enTMXLayerAttrib {
    TMX_LAYER_ATTRIB_NONE = 1 << 0,
    TMX_LAYER_ATTRIB_BASE64 = 1 << 1,
    TMX_LAYER_ATTRIB_GZIP = 1 << 2,
    TMX_LAYER_ATTRIB_ZLIB = 1 << 3,
};

// One tileset: which GIDs it covers and where each tile lies in its picture.
class CTMXTilesetInfo : public engine::Ref {
public:
    CTMXTilesetInfo() = default;

    // The tile's rectangle in the picture, in pixels, y down from the picture's top.
    engine::Rect rectForGID(uint32_t gid) const;
    // How many whole tiles the picture holds (0 when it is too small for one, or unknown).
    uint32_t tileCount() const;

    const std::string& getName() const { return m_strName; }
    void setName(const std::string& name) { m_strName = name; }
    uint32_t getFirstGid() const { return m_uFirstGid; }
    void setFirstGid(uint32_t gid) { m_uFirstGid = gid; }
    const engine::Size& getTileSize() const { return m_tTileSize; }
    void setTileSize(const engine::Size& size) { m_tTileSize = size; }
    uint32_t getSpacing() const { return m_uSpacing; }
    void setSpacing(uint32_t spacing) { m_uSpacing = spacing; }
    uint32_t getMargin() const { return m_uMargin; }
    void setMargin(uint32_t margin) { m_uMargin = margin; }
    const std::string& getSourceImage() const { return m_strSourceImage; }
    void setSourceImage(const std::string& path) { m_strSourceImage = path; }
    const engine::Size& getImageSize() const { return m_tImageSize; }
    void setImageSize(const engine::Size& size) { m_tImageSize = size; }

private:
    // Tiles per picture row; 0 when not even one fits.
    uint32_t tilesPerRow() const;

    std::string m_strName;
    uint32_t m_uFirstGid = 0;
    engine::Size m_tTileSize;
    uint32_t m_uSpacing = 0;
    uint32_t m_uMargin = 0;
    std::string m_strSourceImage;
    engine::Size m_tImageSize;
};

// One tile layer as read: its cells' GIDs, row after row from the top row.
class CTMXLayerInfo : public engine::Ref {
public:
    CTMXLayerInfo();
    ~CTMXLayerInfo() override;

    virtual engine::Dictionary* getProperties() const { return m_pProperties; }
    virtual void setProperties(engine::Dictionary* properties);

    const std::string& getName() const { return m_strName; }
    void setName(const std::string& name) { m_strName = name; }
    const engine::Size& getLayerSize() const { return m_tLayerSize; }
    void setLayerSize(const engine::Size& size) { m_tLayerSize = size; }
    // The cells; the layer node takes the array over (moves it out) when it is built.
    std::vector<uint32_t>& getTiles() { return m_vecTiles; }
    const std::vector<uint32_t>& getTiles() const { return m_vecTiles; }
    bool getVisible() const { return m_bVisible; }
    void setVisible(bool visible) { m_bVisible = visible; }
    uint8_t getOpacity() const { return m_cOpacity; }
    void setOpacity(uint8_t opacity) { m_cOpacity = opacity; }
    bool getOwnTiles() const { return m_bOwnTiles; }
    void setOwnTiles(bool own) { m_bOwnTiles = own; }
    uint32_t getMinGID() const { return m_uMinGID; }
    void setMinGID(uint32_t gid) { m_uMinGID = gid; }
    uint32_t getMaxGID() const { return m_uMaxGID; }
    void setMaxGID(uint32_t gid) { m_uMaxGID = gid; }
    const engine::Vec2& getOffset() const { return m_tOffset; }
    void setOffset(const engine::Vec2& offset) { m_tOffset = offset; }

private:
    engine::Dictionary* m_pProperties = nullptr;
    std::string m_strName;
    engine::Size m_tLayerSize;
    std::vector<uint32_t> m_vecTiles;
    bool m_bVisible = true;
    uint8_t m_cOpacity = 255;
    bool m_bOwnTiles = true;
    uint32_t m_uMinGID = 100000;
    uint32_t m_uMaxGID = 0;
    engine::Vec2 m_tOffset;
};

// Everything one stage-map file holds. Built by a SAX parse of the file (and of its
// external tilesets); a malformed part is dropped with one error line naming the file.
class CTMXMapInfo : public engine::Ref, public engine::SaxHandler {
public:
    // Most cells a layer may have (a 1024 x 1024 layer); larger layers are dropped.
    static constexpr uint32_t kMaxLayerCells = 1024 * 1024;

    // A new autoreleased map info read from the data file, or null when the file is
    // missing or not well-formed.
    static CTMXMapInfo* formatWithTMXFile(const std::string& tmxFile);
    CTMXMapInfo();
    ~CTMXMapInfo() override;

    bool initWithTMXFile(const std::string& tmxFile);
    bool parseXMLFile(const std::string& xmlFile);

    virtual int getOrientation() const { return m_nOrientation; }
    virtual void setOrientation(int orientation) { m_nOrientation = orientation; }
    virtual const engine::Size& getMapSize() const { return m_tMapSize; }
    virtual void setMapSize(const engine::Size& size) { m_tMapSize = size; }
    virtual const engine::Size& getTileSize() const { return m_tTileSize; }
    virtual void setTileSize(const engine::Size& size) { m_tTileSize = size; }
    virtual engine::Array* getLayers() const { return m_pLayers; }
    virtual void setLayers(engine::Array* layers);
    virtual engine::Array* getTilesets() const { return m_pTilesets; }
    virtual void setTilesets(engine::Array* tilesets);
    virtual engine::Array* getObjectGroups() const { return m_pObjectGroups; }
    virtual void setObjectGroups(engine::Array* groups);
    virtual engine::Array* getPostionGroups() const { return m_pPostionGroups; }
    virtual void setPostionGroups(engine::Array* groups);
    virtual int getParentElement() const { return m_nParentElement; }
    virtual void setParentElement(int element) { m_nParentElement = element; }
    virtual uint32_t getParentGID() const { return m_uParentGID; }
    virtual void setParentGID(uint32_t gid) { m_uParentGID = gid; }
    virtual int getLayerAttribs() const { return m_nLayerAttribs; }
    virtual void setLayerAttribs(int attribs) { m_nLayerAttribs = attribs; }
    virtual bool getStoringCharacters() const { return m_bStoringCharacters; }
    virtual void setStoringCharacters(bool storing) { m_bStoringCharacters = storing; }
    virtual engine::Dictionary* getProperties() const { return m_pProperties; }
    virtual void setProperties(engine::Dictionary* properties);

    // SAX delegate.
    void startElement(const char* name, const char** attrs) override;
    void endElement(const char* name) override;
    void characters(const char* text, int len) override { textHandler(text, len); }
    virtual void textHandler(const char* text, int len);

    engine::IntDictionary* getTileProperties() const { return m_pTileProperties; }
    void setTileProperties(engine::IntDictionary* properties);
    const std::string& getCurrentString() const { return m_strCurrentString; }
    void setCurrentString(const std::string& text) { m_strCurrentString = text; }
    const std::string& getTMXFileName() const { return m_strTMXFileName; }

    // The attribute's text; empty when the element has no attributes or lacks this one.
    static std::string valueForKey2(const char* key, const char** attrs);

private:
    void startMap(const char** attrs);
    void startTileset(const char** attrs);
    // The tile size of a map or tileset element; one out of range is told and kept within it.
    engine::Size TileSize(const char** attrs, const char* owner) const;
    void startTile(const char** attrs);
    void startLayer(const char** attrs);
    void startImage(const char** attrs);
    void startData(const char** attrs);
    void startObject(const char** attrs);
    void startPostion(const char** attrs);
    void startProperty(const char** attrs);
    void endData();
    // Logs why the current layer is dropped (once per layer) and marks it.
    void dropLayer(CTMXLayerInfo* layer, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
    // Drops the layers that ended up without tile data, so every kept layer has all its cells.
    void removeLayersWithoutTiles();
    // A path from the file named relative to the folder of the file being read (the map,
    // or the external tileset it names); "" (logged) when it is absolute or leaves the root.
    std::string resolvePath(const std::string& path, const char* what);
    // Pixel height of the map, as the y flip uses it.
    int pixelHeight() const;

    int m_nOrientation = TMX_ORIENTATION_ORTHOGONAL;
    engine::Size m_tMapSize;
    engine::Size m_tTileSize;
    engine::Array* m_pLayers = nullptr;
    engine::Array* m_pTilesets = nullptr;
    engine::Array* m_pObjectGroups = nullptr;
    engine::Array* m_pPostionGroups = nullptr;
    int m_nParentElement = TMX_PARENT_NONE;
    uint32_t m_uParentGID = 0;
    int m_nLayerAttribs = TMX_LAYER_ATTRIB_NONE;
    bool m_bStoringCharacters = false;
    engine::Dictionary* m_pProperties = nullptr;
    std::string m_strTMXFileName;
    std::string m_strCurrentString;
    engine::IntDictionary* m_pTileProperties = nullptr;

    // Reading state: the open elements, depth inside an ignored element, the open data
    // element, whether an external tileset is being read, the layers already dropped.
    std::vector<int> m_vecOpenElements;
    int m_nIgnoreDepth = 0;
    bool m_bInData = false;
    bool m_bInExternalTileset = false;
    std::set<const CTMXLayerInfo*> m_setDroppedLayers;
    // The file whose paths are being resolved, and the first GID that the map's own
    // element gives an external tileset (such files carry none themselves).
    std::string m_strReadingFile;
    uint32_t m_uExternalFirstGid = 0;
};
