/*
 * Loads pictures as textures and keeps one per path. Creating a texture from a file reads only its
 * size; the pixels are decoded on the first call to pixels() and can be dropped and decoded again.
 * A non-empty m_fullPath marks a texture as backed by a file, and dropping and reloading both
 * depend on it.
 */
#include "engine/Texture.h"

#include "engine/FileSystem.h"
#include "engine/Log.h"

namespace engine {

Texture* Texture::createFromFile(const std::string& relativePath) {
    std::string full = FileSystem::shared().fullPath(relativePath);
    if (full.empty()) return nullptr;  // the file system has said why
    int w = 0, h = 0;
    if (!readPngSize(full, w, h)) {
        reportError("texture: cannot read picture \"%s\"", relativePath.c_str());
        return nullptr;
    }
    auto* t = new Texture();
    t->m_key = relativePath;
    t->m_fullPath = full;
    t->m_width = w;
    t->m_height = h;
    return autoreleased(t);
}

Texture* Texture::createFromImage(const std::string& key, Image image) {
    // m_fullPath stays empty, so these pixels are the only copy and neither dropPixels nor reload
    // discards them.
    auto* t = new Texture();
    t->m_key = key;
    t->m_width = image.width;
    t->m_height = image.height;
    t->m_image = std::make_unique<Image>(std::move(image));
    return autoreleased(t);
}

const Image* Texture::pixels() {
    if (m_image) return m_image.get();
    // A failed decode is remembered, so a broken file is not read again on each draw; reload
    // clears the mark. The returned pointer lasts only until the pixels are dropped or reloaded.
    if (m_decodeFailed || m_fullPath.empty()) return nullptr;
    auto img = std::make_unique<Image>();
    if (!loadPng(m_fullPath, *img)) {
        m_decodeFailed = true;
        return nullptr;
    }
    m_image = std::move(img);
    return m_image.get();
}

void Texture::dropPixels() {
    if (!m_fullPath.empty()) m_image.reset();
}

bool Texture::reload() {
    // Counts every attempt, even a failed one, so a copy made under an earlier number can be
    // recognised as old.
    ++m_generation;
    if (m_fullPath.empty()) return m_image != nullptr;
    m_image.reset();
    m_decodeFailed = false;
    int w = 0, h = 0;
    if (!readPngSize(m_fullPath, w, h)) {
        reportError("texture: cannot reload picture \"%s\"", m_key.c_str());
        // The old size stays, but pixels() returns nullptr until a later reload succeeds.
        m_decodeFailed = true;
        return false;
    }
    m_width = w;
    m_height = h;
    return true;
}

TextureCache& TextureCache::shared() {
    static TextureCache* cache = new TextureCache();
    return *cache;
}

Texture* TextureCache::addImage(const std::string& relativePath) {
    auto it = m_textures.find(relativePath);
    // The key is the path exactly as passed, so two spellings of one file give two textures.
    if (it != m_textures.end()) return it->second;
    Texture* t = Texture::createFromFile(relativePath);
    // Failures are not stored, so the next request tries the file again.
    if (!t) return nullptr;
    // The cache's own reference, which outlasts the autoreleased one.
    t->retain();
    m_textures[relativePath] = t;
    return t;
}

Texture* TextureCache::textureForKey(const std::string& relativePath) const {
    auto it = m_textures.find(relativePath);
    return it == m_textures.end() ? nullptr : it->second;
}

// Searches by pointer; a texture the cache does not hold is left alone and not released.
void TextureCache::removeTexture(Texture* tex) {
    for (auto it = m_textures.begin(); it != m_textures.end(); ++it)
        if (it->second == tex) {
            m_textures.erase(it);
            tex->release();
            return;
        }
}

void TextureCache::removeTextureForKey(const std::string& relativePath) {
    auto it = m_textures.find(relativePath);
    if (it == m_textures.end()) return;
    Texture* t = it->second;
    m_textures.erase(it);
    t->release();
}

void TextureCache::removeAllTextures() {
    std::map<std::string, Texture*> old;
    old.swap(m_textures);
    for (auto& kv : old) kv.second->release();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        // Only the cache holds such a texture; one still retained by a sprite frame or an atlas
        // has a higher count and stays.
        if (it->second->refCount() == 1) {
            Texture* t = it->second;
            it = m_textures.erase(it);
            t->release();
        } else {
            ++it;
        }
    }
}

void TextureCache::reloadAllTextures() {
    // A texture that fails to reload remains in the cache under its path.
    for (auto& kv : m_textures) kv.second->reload();
}

}  // namespace engine
