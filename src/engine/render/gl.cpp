#include "engine/render/gl.h"

#include <fmt/core.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <unordered_set>

#include "engine/ui/paint/atlas.h"

namespace engine::gl {
namespace {

/// How long a copy that the UI alone draws from is kept once the screen no longer shows it: longer than a
/// screen takes to slide over another and back, so that going there and back uploads nothing.
constexpr double kUnshownSeconds = 1;

GLuint Compile(GLenum kind, std::string_view body) {
    // Positions are in pixels of large screens, so vertices keep full precision.
    const char* precision = kind == GL_VERTEX_SHADER ? "highp" : "mediump";
    const std::string source = fmt::format("#version 300 es\nprecision {} float;\n{}", precision, body);
    const char* text = source.c_str();
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char message[1024] = {};
        glGetShaderInfoLog(shader, sizeof message, nullptr, message);
        glDeleteShader(shader);
        throw std::runtime_error(fmt::format("a shader does not compile: {}", message));
    }
    return shader;
}

/// The next mipmap level, of the size that OpenGL expects: each side halved and rounded down.
Picture NextLevel(const Picture& level) {
    Picture next(std::max(level.width / 2, 1), std::max(level.height / 2, 1));
    for (int y = 0; y < next.height; ++y) {
        const int top = std::min(2 * y, level.height - 1), below = std::min(2 * y + 1, level.height - 1);
        for (int x = 0; x < next.width; ++x) {
            const int left = std::min(2 * x, level.width - 1), right = std::min(2 * x + 1, level.width - 1);
            const Pixel a = level.At(left, top), b = level.At(right, top), c = level.At(left, below),
                        d = level.At(right, below);
            const auto mean = [&](auto channel) {
                return std::uint8_t((a.*channel + b.*channel + c.*channel + d.*channel + 2) / 4);
            };
            next.At(x, y) = {mean(&Pixel::r), mean(&Pixel::g), mean(&Pixel::b), mean(&Pixel::a)};
        }
    }
    return next;
}

bool IsOpaque(const Picture& picture) {
    return std::all_of(picture.pixels.begin(), picture.pixels.end(),
                       [](Pixel pixel) { return pixel.a == 255; });
}

/// The levels are made here rather than by glGenerateMipmap: a software rasteriser first compiles a shader
/// for that, which costs far more than the halving, and the first picture with mipmaps is on the first frame.
/// An opaque picture is the same premultiplied, so it is uploaded as it is rather than copied first.
void Upload(const Picture& picture, int halvings, bool mipmaps) {
    const Picture premultiplied = IsOpaque(picture) ? Picture() : Premultiplied(picture);
    const Picture* level = premultiplied.pixels.empty() ? &picture : &premultiplied;
    Picture smaller;
    for (; halvings > 0 && (level->width > 1 || level->height > 1); --halvings) {
        smaller = NextLevel(*level);
        level = &smaller;
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int index = 0;; ++index) {
        glTexImage2D(GL_TEXTURE_2D, index, GL_RGBA8, level->width, level->height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, level->pixels.data());
        if (!mipmaps || (level->width == 1 && level->height == 1)) break;
        smaller = NextLevel(*level);
        level = &smaller;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
}

}  // namespace

Program::Program(std::string_view vertexSource, std::string_view fragmentSource) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    id_ = glCreateProgram();
    glAttachShader(id_, vertex);
    glAttachShader(id_, fragment);
    glLinkProgram(id_);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        glDeleteProgram(id_);
        throw std::runtime_error("a shader program does not link");
    }
}

GLuint NewTexture() {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

Picture ReadPixels(int width, int height) {
    Picture picture(width, height);
    std::vector<Pixel> bottomUp(picture.pixels.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    for (int y = 0; y < height; ++y) {
        std::copy_n(bottomUp.begin() + size_t(height - 1 - y) * width, width,
                    picture.pixels.begin() + size_t(y) * width);
    }
    // What was drawn is premultiplied; a picture is not.
    for (Pixel& pixel : picture.pixels) {
        if (pixel.a == 0 || pixel.a == 255) continue;
        for (std::uint8_t* channel : {&pixel.r, &pixel.g, &pixel.b})
            *channel = static_cast<std::uint8_t>(std::min(255, (*channel * 255 + pixel.a / 2) / pixel.a));
    }
    return picture;
}

void TextureStore::Copy::Free() {
    glDeleteTextures(1, &texture);
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    if (depth) glDeleteRenderbuffers(1, &depth);
    texture = framebuffer = depth = 0;
}

TextureStore::~TextureStore() {
    for (auto& entry : copies_) entry.second.Free();
}

TextureStore::Copy& TextureStore::BindCopy(const TexturePtr& texture) {
    Copy& copy = copies_[texture.get()];
    if (copy.original.lock() != texture) {
        // The address was reused by a texture that is not the one this copy was made of.
        if (copy.texture) copy.Free();
        copy.original = texture;
    }
    if (!copy.texture)
        copy.texture = NewTexture();
    else
        glBindTexture(GL_TEXTURE_2D, copy.texture);
    return copy;
}

void TextureStore::Bind(const TexturePtr& texture, int halvings) {
    // Without mipmaps every pixel samples the picture itself.
    Bind(texture, texture->HasMipmaps() ? halvings : 0, texture->HasMipmaps());
    copies_.at(texture.get()).onMesh = true;
}

void TextureStore::BindHalved(const TexturePtr& texture, int halvings) {
    Bind(texture, halvings, false);
}

void TextureStore::Bind(const TexturePtr& texture, int halvings, bool mipmaps) {
    Copy& copy = BindCopy(texture);
    if (texture->IsRenderTarget()) {
        if (!copy.framebuffer) MakeTarget(copy, *texture);
        return;
    }
    if (copy.stamp == texture->Stamp()) {
        if (copy.halvings <= halvings && (copy.mipmaps || !mipmaps)) return;
        // Shown larger than its copy, or on a mesh too: the new copy serves every use seen so far.
        halvings = std::min(halvings, copy.halvings);
        mipmaps |= copy.mipmaps;
    }
    copy.stamp = texture->Stamp();
    copy.halvings = halvings;
    copy.mipmaps = mipmaps;
    Upload(texture->Pixels(), halvings, mipmaps);
    texture->ReleasePixels();
}

void TextureStore::DrawInto(const TexturePtr& target) {
    Copy& copy = BindCopy(target);
    if (!copy.framebuffer) MakeTarget(copy, *target);
    glBindFramebuffer(GL_FRAMEBUFFER, copy.framebuffer);
    glViewport(0, 0, target->Pixels().width, target->Pixels().height);
}

void TextureStore::MakeTarget(Copy& copy, const Texture& target) {
    const int width = target.Pixels().width, height = target.Pixels().height;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    if (target.HasDepth()) {
        glGenRenderbuffers(1, &copy.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, copy.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    }

    GLint drawing = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &drawing);
    glGenFramebuffers(1, &copy.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, copy.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, copy.texture, 0);
    if (copy.depth)
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, copy.depth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(drawing));
    if (!complete) throw std::runtime_error("cannot draw into a texture");
}

void TextureStore::Sweep() {
    for (auto entry = copies_.begin(); entry != copies_.end();) {
        if (!entry->second.original.expired()) {
            ++entry;
            continue;
        }
        entry->second.Free();
        entry = copies_.erase(entry);
    }
}

void TextureStore::LetGoUnshown(const DrawList& shown, double now) {
    std::unordered_set<const Texture*> drawn;
    for (const DrawList::Batch& batch : shown.batches) drawn.insert(batch.texture.get());
    for (auto entry = copies_.begin(); entry != copies_.end();) {
        Copy& copy = entry->second;
        const bool uiAlone = !copy.onMesh && !copy.framebuffer;
        if (uiAlone && (drawn.contains(entry->first) || !copy.lastShown)) copy.lastShown = now;
        if (!uiAlone || now - *copy.lastShown <= kUnshownSeconds) {
            ++entry;
            continue;
        }
        copy.Free();
        entry = copies_.erase(entry);
    }
}

int TextureStore::Halvings(const Texture& texture) const {
    const auto copy = copies_.find(&texture);
    return copy == copies_.end() || !copy->second.texture ? -1 : copy->second.halvings;
}

}  // namespace engine::gl
