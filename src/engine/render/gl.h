#pragma once

#include <GLES3/gl3.h>

#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "engine/assets/texture.h"
#include "engine/ui/paint/draw_list.h"

// Thin owners of OpenGL objects, for the files of this folder alone.
namespace engine::gl {

class Program {
public:
    /// The sources come without their version and precision lines. Throws when they do not compile.
    Program(std::string_view vertexSource, std::string_view fragmentSource);
    ~Program() { glDeleteProgram(id_); }
    Program(const Program&) = delete;

    void Use() const { glUseProgram(id_); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_;
};

/// The context's copies of textures, premultiplied. Pictures have their top row at v = 0, render targets at v
/// = 1.
class TextureStore {
public:
    ~TextureStore();

    /// Binds the texture to the active unit for a mesh, which samples it no finer than that many halvings
    /// of it: a copy of that size with the mipmaps below it, when it asks for mipmaps, unless a finer one is
    /// there already; whole otherwise. Uploads it if it changed.
    void Bind(const TexturePtr& texture, int halvings = 0);
    /// Binds it for the UI, which shows it at about its size once halved that often: a copy of that size,
    /// without mipmaps, is enough, unless a larger one is there already.
    void BindHalved(const TexturePtr& texture, int halvings);
    /// Makes a render target, with its depth buffer if it has one, the framebuffer and sets the viewport to
    /// it.
    void DrawInto(const TexturePtr& target);
    /// Frees the copies of textures that are gone.
    void Sweep();
    /// Frees the copies that only the UI draws from and that `shown`, what the screen shows at `now`, has
    /// not drawn for a while, such as the pictures of a screen that another covers. One drawn again is
    /// uploaded again.
    void LetGoUnshown(const DrawList& shown, double now);
    /// How many times the copy of a picture that is held was halved, or -1 when none is.
    int Halvings(const Texture& texture) const;

private:
    struct Copy {
        std::weak_ptr<Texture> original;
        std::uint64_t stamp = 0;
        int halvings = 0;
        bool mipmaps = false;
        bool onMesh = false;              ///< A mesh draws from it, which the UI's list does not tell of.
        std::optional<double> lastShown;  ///< When the screen last showed it, for copies of the UI's alone.
        GLuint texture = 0, framebuffer = 0, depth = 0;

        void Free();
    };
    Copy& BindCopy(const TexturePtr& texture);
    void Bind(const TexturePtr& texture, int halvings, bool mipmaps);
    /// Gives a render target's copy its storage, its depth buffer and a framebuffer.
    static void MakeTarget(Copy& copy, const Texture& target);

    std::unordered_map<const Texture*, Copy> copies_;
};

/// Makes and binds a texture with linear filtering and clamped edges.
GLuint NewTexture();
/// Reads the bound framebuffer.
Picture ReadPixels(int width, int height);

}  // namespace engine::gl
