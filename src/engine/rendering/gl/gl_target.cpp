/*
 * Manages a framebuffer whose attachments depend on the target's kind. Bind creates the
 * framebuffer on first use and has Allocate replace the attachments whenever the size changes.
 * CopyTo gives the destination the same size and then blits into it.
 */
#include "engine/rendering/gl/gl_target.h"

#include "engine/core/error.h"
#include "engine/rendering/gl/gl_resources.h"

#include <utility>

namespace engine {
namespace {

constexpr int Samples = 4;  // the most that every ES 3.0 device has

}  // namespace

void GlTarget::Bind(Vector2Int size)
{
    // Created here and not in the constructor, so a target can be constructed before there is a GL
    // context.
    if (_framebuffer == 0)
        glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glViewport(0, 0, size.x, size.y);
    // The new size is stored before Allocate runs, which reads it from the member. Binding twice
    // at 800 x 600 allocates once.
    if (std::exchange(_size, size) != size)
        Allocate();
}

void GlTarget::CopyTo(GlTarget& destination, GLbitfield buffers) const
{
    // Bind sets both the read and the draw framebuffer, so the read side is pointed back at this
    // target afterwards. In the other order the destination would be copied onto itself.
    destination.Bind(_size);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
    // Equal rectangles are required to resolve multisampled buffers, and nearest filtering to copy
    // depth.
    glBlitFramebuffer(0, 0, _size.x, _size.y, 0, 0, _size.x, _size.y, buffers, GL_NEAREST);
}

void GlTarget::Allocate()
{
    // GL ignores the name 0, so this also works on the first call and for attachments that this
    // kind lacks.
    glDeleteTextures(1, &_texture);
    glDeleteRenderbuffers(1, &_colorBuffer);
    glDeleteRenderbuffers(1, &_depthBuffer);

    switch (_kind) {
    case Kind::Picture:
        AttachTexture(GL_COLOR_ATTACHMENT0, GL_RGBA8, GL_LINEAR);
        _depthBuffer = AttachBuffer(GL_DEPTH_STENCIL_ATTACHMENT, GL_DEPTH24_STENCIL8, 0);
        break;
    case Kind::Multisampled:
        _colorBuffer = AttachBuffer(GL_COLOR_ATTACHMENT0, GL_RGBA8, Samples);
        // Matches the depth format of Picture and Depth, without which GL would refuse to blit
        // depth between them.
        _depthBuffer = AttachBuffer(GL_DEPTH_STENCIL_ATTACHMENT, GL_DEPTH24_STENCIL8, Samples);
        break;
    case Kind::Depth: AttachTexture(GL_DEPTH_STENCIL_ATTACHMENT, GL_DEPTH24_STENCIL8, GL_NEAREST); break;
    case Kind::Shadow:
        AttachTexture(GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT16, GL_LINEAR);
        // Acts on the texture that AttachTexture left bound. Without comparison, ES 3.0 does not
        // allow linear filtering of a depth texture.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        break;
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Fail("the graphics device cannot draw a picture of {} x {}", _size.x, _size.y);
}

void GlTarget::AttachTexture(GLenum attachment, GLenum format, GLenum filter)
{
    _texture = MakeGlTexture(_size, format, filter);
    glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, _texture, 0);
}

GLuint GlTarget::AttachBuffer(GLenum attachment, GLenum format, int samples) const
{
    GLuint buffer = 0;
    glGenRenderbuffers(1, &buffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, _size.x, _size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
    return buffer;
}

}  // namespace engine
