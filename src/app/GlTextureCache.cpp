/*
 * Creates GL textures on first request and hands back the same id afterwards. Materials are looked
 * up by name and become mipmapped, repeating RGBA textures through one upload path; atlases are
 * looked up by slot and keep one id while their pixels are replaced. The cache owns these ids
 * until its destructor deletes them, so a GL context must be current whenever it uploads and when
 * it is destroyed.
 */
#include "app/GlTextureCache.h"

#include <stb_image.h>

#include <iostream>

namespace rollworks {

GlTextureCache::~GlTextureCache() {
    for (auto& [name, id] : materials_) glDeleteTextures(1, &id);
    for (auto& [slot, atlas] : atlases_) glDeleteTextures(1, &atlas.id);
}

GLuint GlTextureCache::Upload(int width, int height, const std::uint8_t* rgba, bool repeat) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // The minifying filter below reads mipmaps; without the full chain the texture would be
    // incomplete and sample as black.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return id;
}

GLuint GlTextureCache::Material(std::string_view name) {
    if (const auto found = materials_.find(name); found != materials_.end()) return found->second;
    GLuint id = 0;
    if (name == "builtin:checker") {
        std::vector<std::uint8_t> pixels(64 * 64 * 4);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                // Squares of 32 texels: (40, 10) gives 1 ^ 0, so 255, while (40, 40) gives 1 ^ 1,
                // so 222.
                const std::uint8_t v = ((x / 32) ^ (y / 32)) ? 255 : 222;
                std::uint8_t* p = &pixels[static_cast<std::size_t>(y * 64 + x) * 4];
                p[0] = p[1] = p[2] = v;
                p[3] = 255;
            }
        id = Upload(64, 64, pixels.data(), true);
    } else if (!name.empty()) {
        const std::string path = assetRoot_ + "/" + std::string(name);
        int width = 0, height = 0, channels = 0;
        // The last argument makes stb_image convert any file to four channels, the layout Upload
        // expects.
        stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
        if (pixels) {
            id = Upload(width, height, pixels, true);
            stbi_image_free(pixels);
        } else {
            std::cerr << "rollworks: " << path << ": cannot read the texture (" << stbi_failure_reason()
                      << "); drawing it white\n";
        }
    }
    if (!id) {
        const std::uint8_t white[4] = {255, 255, 255, 255};
        id = Upload(1, 1, white, true);
    }
    // Fallbacks are stored too, so a bad file is read and reported once per name.
    materials_.emplace(std::string(name), id);
    return id;
}

GLuint GlTextureCache::Atlas(int slot, const std::vector<std::uint8_t>& pixels, int size, std::uint64_t version) {
    AtlasTexture& atlas = atlases_[slot];
    if (!atlas.id) {
        glGenTextures(1, &atlas.id);
        glBindTexture(GL_TEXTURE_2D, atlas.id);
        // Atlases have no mipmaps, and GL's default minifying filter would need them.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    if (atlas.version != version) {
        glBindTexture(GL_TEXTURE_2D, atlas.id);
        // Rows are one byte per texel without padding; at the default alignment of 4, a 510-wide
        // row would be read as 512 bytes.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
        atlas.version = version;
    }
    return atlas.id;
}

}  // namespace rollworks
