#pragma once

#include <functional>
#include <memory>

#include "engine/assets/picture.h"
#include "engine/core/math.h"

namespace engine {

class AssetSource;

/// A picture that can be drawn, in the UI or on a mesh; as a sprite, one pixel is one canvas unit.
/// It needs no graphics context: the renderer makes its own copy when it first draws it, which the UI has at
/// about the size that it shows; mipmaps are made for meshes alone, which may show it at any size.
class Texture {
public:
    /// Applied to each decoding of a file, such as a rule about alpha that the pictures of a source keep.
    using Finish = std::function<void(Picture&)>;

    explicit Texture(Picture picture, bool mipmaps = true);
    /// A texture that a camera draws into. Its pixels live in the renderer alone, with a depth buffer
    /// unless what is drawn into it, such as the UI, needs none.
    static std::shared_ptr<Texture> RenderTarget(int width, int height, bool depth = true);
    /// The picture "art/<path>.png". Its size is read at once and its pixels when they are first asked
    /// for, so that the many pictures of templates that are loaded and not yet shown cost no decoding.
    /// The file is kept: once the pixels have been copied where they are drawn from, they can be let go
    /// and decoded again if they are asked for later.
    static std::shared_ptr<Texture> Load(AssetSource& source, std::string_view path);
    /// A picture that was decoded from that file. The file is kept, as by `Load`, so that the pixels can be
    /// let go once they are copied. `finish` is applied to these pixels and to those of each later decoding.
    static std::shared_ptr<Texture> FromFile(Bytes file, Picture decoded, bool mipmaps = true,
                                             Finish finish = {});

    Vec2 Size() const { return {picture_.width, picture_.height}; }
    bool IsRenderTarget() const { return target_; }
    bool HasDepth() const { return depth_; }
    bool HasMipmaps() const { return mipmaps_; }
    /// Whether every pixel is known to be opaque, so that what lies beneath it never shows. What draws into a
    /// render target tells it so; pictures are not searched for it.
    bool IsOpaque() const { return opaque_; }
    void SetOpaque(bool opaque) { opaque_ = opaque; }

    const Picture& Pixels() const {
        if (picture_.pixels.empty() && !encoded_.empty()) Decode();
        return picture_;
    }
    void SetPixels(Picture picture);
    /// Frees the decoded pixels of a picture that was loaded from a file, once the renderer or the atlas
    /// holds its copy; `Pixels` decodes the file again. Pictures made in memory keep their pixels.
    void ReleasePixels() const;
    bool HoldsPixels() const { return !picture_.pixels.empty(); }

    /// Changes with the content, and no two textures ever share a value.
    std::uint64_t Stamp() const { return stamp_; }
    /// The renderer calls this after drawing into a render target.
    void MarkChanged();

private:
    Texture(Bytes encoded, Picture extent, bool mipmaps);
    void Decode() const;

    mutable Picture picture_;
    Bytes encoded_;  ///< The file, for pictures that were loaded.
    Finish finish_;
    bool mipmaps_;
    bool target_ = false;
    bool depth_ = false;
    bool opaque_ = false;
    std::uint64_t stamp_ = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
