#pragma once

#include "engine/math/vector.h"

#include <GLES3/gl3.h>

namespace engine {

/// Something to draw into. Resizing drops what it held.
class GlTarget {
public:
    enum class Kind {
        Picture,       ///< A colour texture, with depth and stencil.
        Multisampled,  ///< The same, to be resolved into a Picture.
        Depth,         ///< A depth texture that a Picture's depth can be copied to.
        Shadow,        ///< A depth texture that shaders compare with.
    };

    explicit GlTarget(Kind kind) : _kind(kind) {}

    /// Makes it the target of draws, at this size.
    void Bind(Vector2Int size);
    /// Leaves `destination` bound.
    void CopyTo(GlTarget& destination, GLbitfield buffers) const;

    GLuint Framebuffer() const { return _framebuffer; }
    GLuint TextureName() const { return _texture; }
    Vector2Int Size() const { return _size; }

private:
    void Allocate();
    void AttachTexture(GLenum attachment, GLenum format, GLenum filter);
    GLuint AttachBuffer(GLenum attachment, GLenum format, int samples) const;

    Kind _kind;
    Vector2Int _size;
    GLuint _framebuffer = 0;
    GLuint _texture = 0;
    GLuint _colorBuffer = 0;
    GLuint _depthBuffer = 0;
};

}  // namespace engine
