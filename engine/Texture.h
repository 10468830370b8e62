#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/Geometry.h"
#include "engine/Image.h"
#include "engine/Ref.h"

namespace engine {

// A picture loaded from the data tree. Its size is read at load; its pixels are
// decoded only when someone draws them (the host).
class Texture : public Ref {
public:
    // Loads the picture at a data-relative path; nullptr (and one log line) when it cannot.
    static Texture* createFromFile(const std::string& relativePath);
    // A texture of the given pixels, not backed by a file.
    static Texture* createFromImage(const std::string& key, Image image);

    const std::string& key() const { return m_key; }
    int pixelsWide() const { return m_width; }
    int pixelsHigh() const { return m_height; }
    Size contentSize() const { return {static_cast<float>(m_width), static_cast<float>(m_height)}; }
    void setAliasTexParameters() { m_aliased = true; }
    bool isAliased() const { return m_aliased; }
    // Decoded RGBA pixels, or nullptr when the file can no longer be decoded.
    const Image* pixels();
    // Forgets the decoded pixels of a picture read from a file, once whoever draws it
    // holds its own copy; pixels() decodes the file again if asked. Pixels not backed
    // by a file stay.
    void dropPixels();
    // Reads the file again (after the drawing surface was lost). False when it is gone.
    bool reload();
    unsigned generation() const { return m_generation; }

private:
    std::string m_key;
    std::string m_fullPath;
    int m_width = 0, m_height = 0;
    bool m_aliased = false;
    bool m_decodeFailed = false;
    unsigned m_generation = 0;
    std::unique_ptr<Image> m_image;
};

// Keeps one texture per picture path. The cache holds one reference; sprites hold
// their own, so removing textures from the cache never breaks a sprite on screen.
class TextureCache {
public:
    static TextureCache& shared();
    Texture* addImage(const std::string& relativePath);
    Texture* textureForKey(const std::string& relativePath) const;
    void removeTexture(Texture* tex);
    void removeTextureForKey(const std::string& relativePath);
    void removeAllTextures();
    void removeUnusedTextures();
    void reloadAllTextures();
    std::size_t count() const { return m_textures.size(); }

private:
    std::map<std::string, Texture*> m_textures;
};

}  // namespace engine
