/*
 * Reads a stage map's XML into layer, tileset, group and property records. The XML reader calls
 * startElement, textHandler and endElement in document order; a stack of open elements checks
 * nesting, and child elements go to the record opened last, which is why several handlers work on
 * the last entry of a list. Tile data is gathered as text while a data element is open, then
 * decoded in endData. Bad layers are just marked while reading and taken out once the whole file
 * has been read, so one bad layer does not stop the map from loading.
 */
#include "map/TMXXMLParser.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "engine/Codec.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "map/TMXObjectGroup.h"
#include "map/TMXText.h"

using tmx::clampToInt;
using tmx::toFloat;
using tmx::toInt;
using tmx::toReal;
using tmx::truncToInt;

namespace {

const char* const kSourceFile = "TMXXMLParser";
// Prefix of the reader's own log lines.
const char* const kLogWord = "tandrel";
// The largest tile side taken: larger than any picture a tile can come from.
constexpr float kMaxTileSide = 4096.0f;

void tmxAssert(bool condition, int line, const char* message) {
    engine::assertReport(condition, kSourceFile, "startElement", line, message);
}

// The elements the reader knows; anything else is skipped with its attributes.
enum Element {
    // Also stands for an empty element stack and for no required parent, so unknown elements are
    // accepted anywhere and pushed like known ones.
    kOther,
    kMap,
    kTileset,
    kTile,
    kLayer,
    kObjectGroup,
    kPostionGroup,
    kImage,
    kData,
    kObject,
    kPostion,
    kProperty
};

Element elementOf(const char* name) {
    // The match is exact and case-sensitive. The spelling "postion" is part of the file format
    // read here, so changing it would turn existing position groups into unknown elements.
    static const struct {
        const char* name;
        Element element;
    } kNames[] = {{"map", kMap},
                  {"tileset", kTileset},
                  {"tile", kTile},
                  {"layer", kLayer},
                  {"objectgroup", kObjectGroup},
                  {"postiongroup", kPostionGroup},
                  {"image", kImage},
                  {"data", kData},
                  {"object", kObject},
                  {"postion", kPostion},
                  {"property", kProperty}};
    for (const auto& n : kNames)
        if (std::strcmp(name, n.name) == 0) return n.element;
    return kOther;
}

const char* nameOf(Element e) {
    switch (e) {
        case kTileset: return "tileset";
        case kLayer: return "layer";
        case kObjectGroup: return "objectgroup";
        case kPostionGroup: return "postiongroup";
        default: return "";
    }
}

// The element a record element must sit directly inside; kOther when any place will do.
Element requiredParent(Element e) {
    // Handlers for these elements write to the last tileset, layer or group, so a stray one would
    // change a record that has already ended. A tile inside data is refused here as well, because
    // its parent is the data element.
    switch (e) {
        case kTile:
        case kImage: return kTileset;
        case kData: return kLayer;
        case kObject: return kObjectGroup;
        case kPostion: return kPostionGroup;
        default: return kOther;
    }
}

void putString(engine::Dictionary* dict, const std::string& key, const std::string& text) {
    // The dictionary keeps its own reference, so the creation reference is given back. Empty text
    // is stored too: an attribute missing from the file reads as an empty string, not as null.
    auto* s = new engine::String(text);
    dict->setObject(s, key);
    s->release();
}

bool isBase64Char(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Map files wrap and indent their data text, so everything outside the alphabet is
// skipped and reading stops at the first "="; a missing padding is supplied.
bool decodeBase64Loosely(const std::string& text, std::vector<unsigned char>& out) {
    std::string kept;
    kept.reserve(text.size());
    for (char c : text) {
        if (c == '=') break;
        if (isBase64Char(static_cast<unsigned char>(c))) kept += c;
    }
    // Four characters carry three bytes. Six kept characters leave two over, get "==" and give
    // four bytes; seven leave three over, get "=" and give five.
    switch (kept.size() % 4) {
        case 1: out.clear(); return false;  // six bits cannot make a byte
        case 2: kept += "=="; break;
        case 3: kept += "="; break;
        default: break;
    }
    return engine::base64Decode(kept, out);
}

// Number of cells of a layer whose size is whole numbers within the limit; false otherwise.
bool layerCells(const engine::Size& size, uint32_t& cells) {
    const double w = size.width, h = size.height;
    // Written so that NaN fails as well. A zero side is accepted and gives zero cells.
    if (!(w >= 0 && h >= 0) || w != std::floor(w) || h != std::floor(h)) return false;
    // The product is taken in double, so a size such as 100000 x 100000 is compared as 10000000000
    // instead of wrapping in 32 bits.
    if (w * h > CTMXMapInfo::kMaxLayerCells) return false;
    cells = static_cast<uint32_t>(w * h);
    return true;
}

}  // namespace

// --- CTMXTilesetInfo ---------------------------------------------------------------

namespace {
uint32_t tilesAlong(float picture, uint32_t margin, uint32_t spacing, float tile) {
    const float step = tile + static_cast<float>(spacing);
    if (!(step > 0)) return 0;
    // N tiles have N - 1 gaps between them, so one spacing is added before dividing by tile plus
    // spacing. With a picture of 136, margin 1, spacing 2 and tiles of 32: (136 - 2 + 2) / 34 = 4.
    const float n = (picture - 2.f * static_cast<float>(margin) + static_cast<float>(spacing)) / step;
    if (!(n >= 1)) return 0;  // also NaN
    if (n >= 4294967295.f) return UINT32_MAX;
    return static_cast<uint32_t>(n);
}
}  // namespace

uint32_t CTMXTilesetInfo::tilesPerRow() const {
    return tilesAlong(m_tImageSize.width, m_uMargin, m_uSpacing, m_tTileSize.width);
}

uint32_t CTMXTilesetInfo::tileCount() const {
    const uint64_t n = static_cast<uint64_t>(tilesPerRow()) *
                       tilesAlong(m_tImageSize.height, m_uMargin, m_uSpacing, m_tTileSize.height);
    return n > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(n);
}

engine::Rect CTMXTilesetInfo::rectForGID(uint32_t gid) const {
    // The GID must not be below the first GID, or the unsigned difference wraps to a huge index.
    // With first GID 1, four columns, tiles of 32, spacing 2 and margin 1, GID 7 gives n = 6,
    // column 2, row 1 and the corner (69, 35).
    const uint32_t n = gid - m_uFirstGid;
    // A picture narrower than one tile still gets one column, so nothing divides by zero.
    const uint32_t maxX = std::max<uint32_t>(1, tilesPerRow());
    const uint32_t column = n % maxX, row = n / maxX;
    const float x = static_cast<float>(column) * (m_tTileSize.width + static_cast<float>(m_uSpacing)) +
                    static_cast<float>(m_uMargin);
    const float y =
        static_cast<float>(row) * (m_tTileSize.height + static_cast<float>(m_uSpacing)) + static_cast<float>(m_uMargin);
    return {x, y, m_tTileSize.width, m_tTileSize.height};
}

// --- CTMXLayerInfo -----------------------------------------------------------------

CTMXLayerInfo::CTMXLayerInfo() : m_pProperties(new engine::Dictionary()) {}

CTMXLayerInfo::~CTMXLayerInfo() { engine::safeRelease(m_pProperties); }

void CTMXLayerInfo::setProperties(engine::Dictionary* properties) { engine::assignRetained(m_pProperties, properties); }

// --- CTMXMapInfo -------------------------------------------------------------------

CTMXMapInfo* CTMXMapInfo::formatWithTMXFile(const std::string& tmxFile) {
    auto* info = new CTMXMapInfo();
    if (info->initWithTMXFile(tmxFile)) return engine::autoreleased(info);
    info->release();
    return nullptr;
}

// The containers exist from the start, so the element handlers add to them without null checks;
// the destructor releases them.
CTMXMapInfo::CTMXMapInfo()
    : m_pLayers(new engine::Array()),
      m_pTilesets(new engine::Array()),
      m_pObjectGroups(new engine::Array()),
      m_pPostionGroups(new engine::Array()),
      m_pProperties(new engine::Dictionary()),
      m_pTileProperties(new engine::IntDictionary()) {}

CTMXMapInfo::~CTMXMapInfo() {
    engine::safeRelease(m_pLayers);
    engine::safeRelease(m_pTilesets);
    engine::safeRelease(m_pObjectGroups);
    engine::safeRelease(m_pPostionGroups);
    engine::safeRelease(m_pProperties);
    engine::safeRelease(m_pTileProperties);
}

void CTMXMapInfo::setLayers(engine::Array* layers) { engine::assignRetained(m_pLayers, layers); }
void CTMXMapInfo::setTilesets(engine::Array* tilesets) { engine::assignRetained(m_pTilesets, tilesets); }
void CTMXMapInfo::setObjectGroups(engine::Array* groups) { engine::assignRetained(m_pObjectGroups, groups); }
void CTMXMapInfo::setPostionGroups(engine::Array* groups) { engine::assignRetained(m_pPostionGroups, groups); }
void CTMXMapInfo::setProperties(engine::Dictionary* properties) { engine::assignRetained(m_pProperties, properties); }
void CTMXMapInfo::setTileProperties(engine::IntDictionary* properties) {
    engine::assignRetained(m_pTileProperties, properties);
}

std::string CTMXMapInfo::valueForKey2(const char* key, const char** attrs) {
    // The list alternates names and values and ends with a null. An absent attribute and an empty
    // one both come back as empty text, so callers cannot tell them apart.
    if (!attrs || !key) return {};
    for (int i = 0; attrs[i] && attrs[i + 1]; i += 2)
        if (std::strcmp(attrs[i], key) == 0) return attrs[i + 1];
    return {};
}

bool CTMXMapInfo::initWithTMXFile(const std::string& tmxFile) {
    // Names stay relative to the data root; the file system resolves them when reading.
    m_strTMXFileName = tmxFile;
    // Sets the reading state back to a file's start: nothing open, nothing skipped, no data being
    // gathered. The set of dropped layers holds bare pointers, so entries from an earlier read
    // must not remain.
    m_strCurrentString.clear();
    m_bStoringCharacters = false;
    m_nLayerAttribs = TMX_LAYER_ATTRIB_NONE;
    m_nParentElement = TMX_PARENT_NONE;
    m_vecOpenElements.clear();
    m_nIgnoreDepth = 0;
    m_bInData = false;
    m_bInExternalTileset = false;
    m_setDroppedLayers.clear();
    // Relative paths are resolved against this file, which startTileset changes while it reads an
    // external tileset.
    m_strReadingFile = m_strTMXFileName;
    if (!parseXMLFile(m_strTMXFileName)) return false;
    removeLayersWithoutTiles();
    return true;
}

// Passes this object as the handler, so its element and text methods run during the call.
// startTileset calls it again from inside such a run.
bool CTMXMapInfo::parseXMLFile(const std::string& xmlFile) { return engine::parseXmlFile(xmlFile, *this); }

// Used to flip y coordinates: 20 rows of 32-pixel tiles give 640. It needs the map element's
// sizes, so objects and positions must follow the map's start tag.
int CTMXMapInfo::pixelHeight() const { return truncToInt(static_cast<double>(m_tMapSize.height * m_tTileSize.height)); }

std::string CTMXMapInfo::resolvePath(const std::string& path, const char* what) {
    if (path.empty()) {
        engine::reportError("TMX '%s': %s without a path ignored", m_strTMXFileName.c_str(), what);
        return {};
    }
    // A ".." into a sibling folder (tilesets beside the maps) is fine; leaving the root is not.
    std::string resolved = engine::FileSystem::shared().resolveRelative(m_strReadingFile, path);
    if (resolved.empty())
        engine::reportError("TMX '%s': %s path '%s' refused (absolute or outside the data root)",
                            m_strTMXFileName.c_str(), what, path.c_str());
    return resolved;
}

void CTMXMapInfo::dropLayer(CTMXLayerInfo* layer, const char* fmt, ...) {
    // The insert doubles as the check for a repeat, so the first reason is the one logged and
    // later calls do nothing. A null layer is ignored.
    if (!layer || !m_setDroppedLayers.insert(layer).second) return;
    char why[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(why, sizeof why, fmt, args);
    va_end(args);
    // The entry itself stays in the list until the file has been read, since startData and
    // startProperty still look for the open layer at the list's end.
    layer->getTiles().clear();
    engine::reportError("TMX '%s': layer '%s' dropped: %s", m_strTMXFileName.c_str(), layer->getName().c_str(), why);
}

void CTMXMapInfo::removeLayersWithoutTiles() {
    // Walks backwards so that removing an entry does not shift the ones still to be visited.
    for (size_t i = m_pLayers->count(); i-- > 0;) {
        auto* layer = static_cast<CTMXLayerInfo*>(m_pLayers->objectAt(i));
        uint32_t cells = 0;
        // A layer counts as complete when it has one tile per cell. A 0 x 0 layer passes with no
        // tiles, unless it was marked as dropped.
        const bool complete = layerCells(layer->getLayerSize(), cells) && layer->getTiles().size() == cells;
        if (complete && !m_setDroppedLayers.count(layer)) continue;
        dropLayer(layer, "no tile data");  // quiet when already dropped
        // Erased before the removal, which may free the layer: a pointer left in the set could
        // match a later object at the same address.
        m_setDroppedLayers.erase(layer);
        m_pLayers->removeAt(i);
    }
}

// --- start tags ---

void CTMXMapInfo::startElement(const char* name, const char** attrs) {
    // Inside a skipped element the depth counts start tags up and endElement counts them down. A
    // refused object with one child goes 1, 2, 1, 0, and reading resumes after its end tag.
    // Skipped elements are not pushed, which keeps the stack in step.
    if (m_nIgnoreDepth > 0) {
        ++m_nIgnoreDepth;
        return;
    }
    const Element element = elementOf(name);
    const Element parent = m_vecOpenElements.empty() ? kOther : static_cast<Element>(m_vecOpenElements.back());
    const Element required = requiredParent(element);
    if (required != kOther && parent != required) {
        engine::reportError("TMX '%s': <%s> outside <%s> ignored", m_strTMXFileName.c_str(), name, nameOf(required));
        m_nIgnoreDepth = 1;  // with everything inside it
        return;
    }
    switch (element) {
        case kMap: startMap(attrs); break;
        case kTileset: startTileset(attrs); break;
        case kTile: startTile(attrs); break;
        case kLayer: startLayer(attrs); break;
        case kObjectGroup:
        case kPostionGroup: {
            // Group offsets are given in tiles and stored in pixels: x = 2 with 32-pixel tiles
            // gives 64. The map's tile size must already be known.
            const engine::Vec2 offset(toFloat(valueForKey2("x", attrs)) * m_tTileSize.width,
                                      toFloat(valueForKey2("y", attrs)) * m_tTileSize.height);
            if (element == kObjectGroup) {
                auto* group = new CTMXObjectGroup();
                group->setGroupName(valueForKey2("name", attrs));
                group->setPositionOffset(offset);
                m_pObjectGroups->add(group);
                group->release();
                m_nParentElement = TMX_PARENT_OBJECTGROUP;
            } else {
                auto* group = new CTMXPostionGroup();
                group->setGroupName(valueForKey2("name", attrs));
                group->setPositionOffset(offset);
                m_pPostionGroups->add(group);
                group->release();
                m_nParentElement = TMX_PARENT_POSTIONGROUP;
            }
            break;
        }
        case kImage: startImage(attrs); break;
        case kData: startData(attrs); break;
        case kObject: startObject(attrs); break;
        case kPostion: startPostion(attrs); break;
        case kProperty: startProperty(attrs); break;
        case kOther: break;
    }
    // startData leaves the flag set for base64 data of a layer that was not dropped. Otherwise the
    // depth of 1 covers this element's own end tag, so endData is not called for it.
    if (element == kData && !m_bStoringCharacters) {
        // Data that is not decoded (its layer is dropped) is skipped with its contents.
        m_bInData = false;
        m_nIgnoreDepth = 1;
        return;
    }
    // Pushed after the handler has run, so startTileset saves and restores a stack without this
    // element on it.
    m_vecOpenElements.push_back(element);
}

void CTMXMapInfo::startMap(const char** attrs) {
    const std::string version = valueForKey2("version", attrs);
    if (version != "1.0") engine::engineLog("%s: TMXFormat: Unsupported TMX version: %s", kLogWord, version.c_str());
    const std::string orientation = valueForKey2("orientation", attrs);
    // An unknown orientation leaves the current value in place and is logged with it.
    if (orientation == "orthogonal") m_nOrientation = TMX_ORIENTATION_ORTHOGONAL;
    else if (orientation == "isometric") m_nOrientation = TMX_ORIENTATION_ISOMETRIC;
    else if (orientation == "hexagonal") m_nOrientation = TMX_ORIENTATION_HEXAGONAL;
    else engine::engineLog("%s: TMXFomat: Unsupported orientation: %d", kLogWord, m_nOrientation);
    m_tMapSize = engine::Size(toFloat(valueForKey2("width", attrs)), toFloat(valueForKey2("height", attrs)));
    m_tTileSize = TileSize(attrs, "map");
    m_nParentElement = TMX_PARENT_MAP;
}

engine::Size CTMXMapInfo::TileSize(const char** attrs, const char* owner) const {
    engine::Size size(toFloat(valueForKey2("tilewidth", attrs)), toFloat(valueForKey2("tileheight", attrs)));
    // Tiles of no size or of a size no picture has make every position of the map absurd.
    const auto usable = [](float side) { return side >= 0.0f && side <= kMaxTileSide; };
    // NaN fails both comparisons and counts as unusable. The fallback turns NaN and negative sides
    // into 0 and 9000 into 4096; a side of 0 is within range.
    if (!usable(size.width) || !usable(size.height)) {
        engine::reportError("TMX '%s': %s tile size %gx%g out of range (0 to %g); kept within it",
                            m_strTMXFileName.c_str(), owner, static_cast<double>(size.width),
                            static_cast<double>(size.height), static_cast<double>(kMaxTileSide));
        const auto within = [](float side) { return side > 0.0f ? std::min(side, kMaxTileSide) : 0.0f; };
        size = engine::Size(within(size.width), within(size.height));
    }
    return size;
}

void CTMXMapInfo::startTileset(const char** attrs) {
    const std::string source = valueForKey2("source", attrs);
    if (source.empty()) {
        auto* tileset = new CTMXTilesetInfo();
        tileset->setName(valueForKey2("name", attrs));
        // An external tileset file normally has no first GID: the map's element gives it.
        const std::string firstGid = valueForKey2("firstgid", attrs);
        // When the map's element gives firstgid 65, the external file's tileset also starts at 65,
        // unless that file has a value of its own.
        tileset->setFirstGid(m_bInExternalTileset && firstGid.empty() ? m_uExternalFirstGid
                                                                      : static_cast<uint32_t>(toInt(firstGid)));
        tileset->setSpacing(static_cast<uint32_t>(toInt(valueForKey2("spacing", attrs))));
        tileset->setMargin(static_cast<uint32_t>(toInt(valueForKey2("margin", attrs))));
        tileset->setTileSize(TileSize(attrs, "tileset"));
        m_pTilesets->add(tileset);
        tileset->release();
        return;
    }
    // Limits nesting to one level, which also stops a tileset file that names itself from
    // recursing without end.
    if (m_bInExternalTileset) {
        engine::reportError("TMX '%s': external tileset '%s' inside an external tileset ignored",
                            m_strTMXFileName.c_str(), source.c_str());
        return;
    }
    const std::string path = resolvePath(source, "external tileset");
    if (path.empty()) return;

    // The external file is read into this same record, in the middle of the map file;
    // whatever it leaves open (a truncated file) must not leak into the map's reading.
    const std::vector<int> openElements = m_vecOpenElements;
    const bool inData = m_bInData, storing = m_bStoringCharacters;
    const int attribs = m_nLayerAttribs;
    std::string text;
    text.swap(m_strCurrentString);
    m_bInData = false;
    m_bStoringCharacters = false;
    m_bInExternalTileset = true;
    m_uExternalFirstGid = static_cast<uint32_t>(toInt(valueForKey2("firstgid", attrs)));
    m_strReadingFile = path;  // its image paths are relative to itself
    const bool ok = parseXMLFile(path);
    m_strReadingFile = m_strTMXFileName;
    m_bInExternalTileset = false;
    m_vecOpenElements = openElements;
    // This method runs while nothing is being skipped, so 0 is the value from before the read.
    m_nIgnoreDepth = 0;
    m_bInData = inData;
    m_bStoringCharacters = storing;
    m_nLayerAttribs = attribs;
    m_strCurrentString.swap(text);
    if (!ok)
        engine::reportError("TMX '%s': external tileset '%s' could not be read", m_strTMXFileName.c_str(),
                            path.c_str());
}

void CTMXMapInfo::startTile(const char** attrs) {
    auto* tileset = static_cast<CTMXTilesetInfo*>(m_pTilesets->last());
    if (!tileset) return;  // the external tileset it belongs to could not be read
    // Tile ids count from 0 within a tileset: id 3 in a tileset starting at 65 gives 68.
    // startProperty uses this GID to find the dictionary again.
    m_uParentGID = tileset->getFirstGid() + static_cast<uint32_t>(toInt(valueForKey2("id", attrs)));
    auto* dict = new engine::Dictionary();
    m_pTileProperties->setObject(dict, static_cast<long>(m_uParentGID));
    dict->release();
    m_nParentElement = TMX_PARENT_TILE;
}

void CTMXMapInfo::startLayer(const char** attrs) {
    auto* layer = new CTMXLayerInfo();
    layer->setName(valueForKey2("name", attrs));
    const std::string width = valueForKey2("width", attrs), height = valueForKey2("height", attrs);
    layer->setLayerSize(engine::Size(toFloat(width), toFloat(height)));
    // A missing attribute means visible; just the text "0" hides the layer.
    layer->setVisible(valueForKey2("visible", attrs) != "0");
    const std::string opacity = valueForKey2("opacity", attrs);
    if (!opacity.empty()) {
        double o = toReal(opacity);
        // Clamped to 0..1 before scaling, so the byte cannot wrap; 0.5 gives 127, as the fraction
        // is cut off. NaN becomes 0, while a missing attribute gives the full 255.
        o = std::isnan(o) ? 0.0 : std::min(1.0, std::max(0.0, o));
        layer->setOpacity(static_cast<uint8_t>(truncToInt(o * 255)));
    } else {
        layer->setOpacity(255);
    }
    layer->setOffset(engine::Vec2(toFloat(valueForKey2("x", attrs)), toFloat(valueForKey2("y", attrs))));
    m_pLayers->add(layer);
    layer->release();
    m_nParentElement = TMX_PARENT_LAYER;

    uint32_t cells = 0;
    // endData relies on this check: a layer with a bad size is marked here, so its data is not
    // decoded.
    if (!layerCells(layer->getLayerSize(), cells))
        dropLayer(layer, "bad size %s x %s (whole numbers of cells, at most %u cells)", width.c_str(), height.c_str(),
                  kMaxLayerCells);
}

void CTMXMapInfo::startImage(const char** attrs) {
    auto* tileset = static_cast<CTMXTilesetInfo*>(m_pTilesets->last());
    if (!tileset) return;
    // A refused or missing path leaves the picture empty; layers that use the tileset are then
    // dropped when the map node is built.
    tileset->setSourceImage(resolvePath(valueForKey2("source", attrs), "tileset image"));
}

void CTMXMapInfo::startData(const char** attrs) {
    // Every data element is read on its own: its encoding alone decides how.
    m_bInData = true;
    m_nLayerAttribs = TMX_LAYER_ATTRIB_NONE;
    m_strCurrentString.clear();
    m_bStoringCharacters = false;
    auto* layer = static_cast<CTMXLayerInfo*>(m_pLayers->last());
    const std::string encoding = valueForKey2("encoding", attrs);
    const std::string compression = valueForKey2("compression", attrs);
    if (encoding == "base64") {
        m_nLayerAttribs |= TMX_LAYER_ATTRIB_BASE64;
        m_bStoringCharacters = true;
        if (compression == "gzip") {
            m_nLayerAttribs |= TMX_LAYER_ATTRIB_GZIP;
        } else if (compression == "zlib") {
            m_nLayerAttribs |= TMX_LAYER_ATTRIB_ZLIB;
        } else if (!compression.empty()) {
            tmxAssert(false, __LINE__, "TMX: unsupported compression method");
            dropLayer(layer, "unsupported compression '%s'", compression.c_str());
        }
    }
    if (m_nLayerAttribs == TMX_LAYER_ATTRIB_NONE) {
        tmxAssert(false, __LINE__, "TMX tile map: Only base64 and/or gzip maps are supported");
        if (encoding.empty()) dropLayer(layer, "tile data without an encoding is not supported");
        else dropLayer(layer, "unsupported encoding '%s'", encoding.c_str());
    }
    // Covers a layer marked just above as well as one marked at its start tag for a bad size;
    // startElement then skips the data.
    if (m_setDroppedLayers.count(layer)) m_bStoringCharacters = false;
}

void CTMXMapInfo::startObject(const char** attrs) {
    auto* group = static_cast<CTMXObjectGroup*>(m_pObjectGroups->last());
    if (!group) return;
    const int P = pixelHeight();
    const engine::Vec2& offset = group->getPositionOffset();
    auto* dict = new engine::Dictionary();
    putString(dict, "name", valueForKey2("name", attrs));
    putString(dict, "type", valueForKey2("type", attrs));
    const long long x = static_cast<long long>(toInt(valueForKey2("x", attrs))) + truncToInt(offset.x);
    putString(dict, "x", std::to_string(clampToInt(x)));
    // File coordinates run down from the top, while the result runs up from the bottom and is
    // taken at the object's lower edge. With a map 640 high, y = 100, height 40 and no offset: 640
    // - 100 - 40 = 500.
    const long long y = static_cast<long long>(P) -
                        (static_cast<long long>(toInt(valueForKey2("y", attrs))) + truncToInt(offset.y)) -
                        toInt(valueForKey2("height", attrs));
    putString(dict, "y", std::to_string(clampToInt(y)));
    for (const char* key : {"width", "height", "top", "bottom", "left", "right"})
        putString(dict, key, valueForKey2(key, attrs));

    const int rectType = toInt(valueForKey2("rectType", attrs));
    // For a missing or zero rectType the point and rectangle keys are not stored at all, unlike
    // the keys above, which may hold empty text.
    if (rectType != 0) {
        putString(dict, "rectType", std::to_string(rectType));
        // The points are relative to the object, whose own "x" and "y" carry the group
        // offset already, so the offset does not move them.
        char key[8];
        // Five points, numbered 0 to 4; a key takes five of the eight bytes, end mark included.
        // Each y is flipped without a height: 30 on a map 640 high gives 610.
        for (int n = 0; n <= 4; ++n) {
            std::snprintf(key, sizeof key, "ptX%d", n);
            putString(dict, key, std::to_string(toInt(valueForKey2(key, attrs))));
            std::snprintf(key, sizeof key, "ptY%d", n);
            putString(dict, key,
                      std::to_string(clampToInt(static_cast<long long>(P) - toInt(valueForKey2(key, attrs)))));
        }
        putString(dict, "rectWidth", std::to_string(toInt(valueForKey2("rectWidth", attrs))));
        putString(dict, "rectHeight", std::to_string(toInt(valueForKey2("rectHeight", attrs))));
    }
    group->getObjects()->add(dict);
    dict->release();
    m_nParentElement = TMX_PARENT_OBJECT;
}

void CTMXMapInfo::startPostion(const char** attrs) {
    auto* group = static_cast<CTMXPostionGroup*>(m_pPostionGroups->last());
    if (!group) return;
    const engine::Vec2& offset = group->getPositionOffset();
    auto* dict = new engine::Dictionary();
    putString(dict, "name", valueForKey2("name", attrs));
    putString(dict, "type", valueForKey2("type", attrs));
    const long long x = static_cast<long long>(toInt(valueForKey2("x", attrs))) + truncToInt(offset.x);
    putString(dict, "x", std::to_string(clampToInt(x)));
    // Same flip as for objects, down to the lower edge, so spawn records and collision shapes
    // share one coordinate system.
    const long long y = static_cast<long long>(pixelHeight()) -
                        (static_cast<long long>(toInt(valueForKey2("y", attrs))) + truncToInt(offset.y)) -
                        toInt(valueForKey2("height", attrs));
    putString(dict, "y", std::to_string(clampToInt(y)));
    for (const char* key : {"width", "height", "ai", "aiType", "aiType2", "directionType", "monsterType"})
        putString(dict, key, valueForKey2(key, attrs));
    group->getObjects()->add(dict);
    dict->release();
    m_nParentElement = TMX_PARENT_POSTION;
}

void CTMXMapInfo::startProperty(const char** attrs) {
    const std::string name = valueForKey2("name", attrs);
    const std::string value = valueForKey2("value", attrs);
    engine::Dictionary* target = nullptr;
    // The target is the record whose start tag last set the parent kind, not the top of the
    // element stack. For objects and positions, properties land in the same dictionary as the
    // attributes.
    switch (m_nParentElement) {
        case TMX_PARENT_MAP: target = m_pProperties; break;
        case TMX_PARENT_LAYER:
            if (auto* layer = static_cast<CTMXLayerInfo*>(m_pLayers->last())) target = layer->getProperties();
            break;
        case TMX_PARENT_OBJECTGROUP:
            if (auto* group = static_cast<CTMXObjectGroup*>(m_pObjectGroups->last())) target = group->getProperties();
            break;
        case TMX_PARENT_POSTIONGROUP:
            if (auto* group = static_cast<CTMXPostionGroup*>(m_pPostionGroups->last())) target = group->getProperties();
            break;
        case TMX_PARENT_OBJECT:
            if (auto* group = static_cast<CTMXObjectGroup*>(m_pObjectGroups->last()))
                target = dynamic_cast<engine::Dictionary*>(group->getObjects()->last());
            break;
        case TMX_PARENT_POSTION:
            if (auto* group = static_cast<CTMXPostionGroup*>(m_pPostionGroups->last()))
                target = dynamic_cast<engine::Dictionary*>(group->getObjects()->last());
            break;
        case TMX_PARENT_TILE:
            target =
                dynamic_cast<engine::Dictionary*>(m_pTileProperties->objectForKey(static_cast<long>(m_uParentGID)));
            break;
        default: break;
    }
    if (!target) {
        engine::reportError(
            "TMX '%s': TMX tile map: Parent element is unsupported. Cannot add property named '%s' with value '%s'",
            m_strTMXFileName.c_str(), name.c_str(), value.c_str());
        return;
    }
    putString(target, name, value);
}

// --- end tags and text ---

void CTMXMapInfo::endElement(const char* name) {
    // The end tag that brings the count to 0 belongs to the refused element itself, which was not
    // pushed, so there is nothing to pop.
    if (m_nIgnoreDepth > 0) {
        --m_nIgnoreDepth;
        return;
    }
    if (!m_vecOpenElements.empty()) m_vecOpenElements.pop_back();
    switch (elementOf(name)) {
        case kData:
            if (m_bInData) endData();
            break;
        case kMap:
        case kLayer:
        case kObjectGroup:
        case kObject: m_nParentElement = TMX_PARENT_NONE; break;
        default: break;
    }
}

void CTMXMapInfo::endData() {
    // Flags and text are cleared before the early return, so no state carries over to the next
    // data element.
    m_bInData = false;
    const bool collected = m_bStoringCharacters;
    m_bStoringCharacters = false;
    auto* layer = static_cast<CTMXLayerInfo*>(m_pLayers->last());
    std::string text;
    text.swap(m_strCurrentString);
    if (!layer || !collected || !(m_nLayerAttribs & TMX_LAYER_ATTRIB_BASE64) || m_setDroppedLayers.count(layer)) return;

    uint32_t cells = 0;
    // The result can be ignored: a layer that failed the check was marked as dropped and has
    // already returned above.
    layerCells(layer->getLayerSize(), cells);  // checked when the layer began
    // Four bytes per cell: a layer of 100 x 15 has 1500 cells and needs 6000 bytes.
    const size_t expected = static_cast<size_t>(cells) * 4;
    std::vector<unsigned char> bytes;
    if (!decodeBase64Loosely(text, bytes)) {
        dropLayer(layer, "TiledMap: decode data error");
        return;
    }
    if (m_nLayerAttribs & (TMX_LAYER_ATTRIB_GZIP | TMX_LAYER_ATTRIB_ZLIB)) {
        // One capped inflater for both: the stream's own header tells gzip from zlib.
        std::vector<unsigned char> inflated;
        // The expected size is also the output limit, so a small stream cannot unpack into far
        // more memory than the layer needs.
        if (!engine::gzipInflate(bytes.data(), bytes.size(), expected, inflated)) {
            dropLayer(layer, "TiledMap: inflate data error (damaged, or more than the layer's %zu bytes)", expected);
            return;
        }
        bytes.swap(inflated);
    }
    // Applies to plain and inflated data alike. The exact match keeps the byte reads below within
    // the buffer.
    if (bytes.size() != expected) {
        dropLayer(layer, "tile data is %zu bytes, the layer needs %zu", bytes.size(), expected);
        return;
    }
    std::vector<uint32_t>& tiles = layer->getTiles();
    tiles.resize(cells);
    for (uint32_t i = 0; i < cells; ++i) {
        const unsigned char* b = &bytes[static_cast<size_t>(i) * 4];
        // Low byte first, whatever the machine's own byte order: bytes 2, 1, 0, 0 give 258. The
        // casts keep the shift of the top byte out of signed arithmetic.
        tiles[i] = static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
                   static_cast<uint32_t>(b[3]) << 24;
    }
}

void CTMXMapInfo::textHandler(const char* text, int len) {
    // Appends, since one element's text can arrive in several calls, and goes by the given length,
    // not by an end mark. Text outside data being gathered is discarded.
    if (m_bStoringCharacters && text && len > 0) m_strCurrentString.append(text, static_cast<size_t>(len));
}
