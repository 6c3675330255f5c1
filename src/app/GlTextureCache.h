// Textures on the GPU: the material textures by name (image files under the asset folder,
// read with stb_image, and "builtin:checker"), and the glyph and sprite atlases, uploaded
// again when their contents change.
#pragma once

#include "app/GlApi.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace rollworks {

class GlTextureCache {
public:
    explicit GlTextureCache(std::string assetRoot) : assetRoot_(std::move(assetRoot)) {}
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // The texture of a material; a white texel for "" and, after one error message naming the
    // file, for an image that cannot be read.
    GLuint Material(std::string_view name);
    // A single-channel atlas, uploaded when `version` differs from the last upload.
    GLuint Atlas(int slot, const std::vector<std::uint8_t>& pixels, int size, std::uint64_t version);

private:
    GLuint Upload(int width, int height, const std::uint8_t* rgba, bool repeat);

    std::string assetRoot_;
    std::map<std::string, GLuint, std::less<>> materials_;
    struct AtlasTexture {
        GLuint id = 0;
        std::uint64_t version = 0;
    };
    std::map<int, AtlasTexture> atlases_;
};

}  // namespace rollworks
