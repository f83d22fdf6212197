#pragma once

#include "engine/core/ref.h"
#include "engine/math/vector.h"

#include <GLES3/gl3.h>

#include <unordered_map>

namespace engine {

class Mesh;
class Texture;

/// The attribute locations that shaders/include/common.glsl declares.
namespace Attribute {
enum : GLuint { Position, Normal, UV, Tint, Custom, Custom2, ToWorld };
}

void SetAttribute(GLuint location, int size, GLenum type, std::size_t stride, std::size_t offset);
/// Makes an empty texture that is clamped at its edges, and leaves it bound.
GLuint MakeGlTexture(Vector2Int size, GLenum format, GLenum filter, int levels = 1);

struct GlMesh {
    ObjectHandle Source;
    int Version = -1;
    GLuint Layout = 0;
    GLuint Vertices = 0;
    GLuint Indices = 0;
    /// The mesh's PositionTriangles(), made on first use.
    GLuint PositionIndices = 0;
    int PositionVersion = -1;
};

/// The device's copies of meshes and textures, which follow their sources' changes and die after them.
class GlResources {
public:
    /// Binds the mesh's vertex array.
    const GlMesh& Bind(const Mesh& mesh);
    /// Binds the mesh's vertex array, and its PositionTriangles() as the element buffer.
    void BindPositionsOnly(const Mesh& mesh);
    /// Binds it to the active unit.
    GLuint Bind(const Texture& texture);
    void ReleaseUnused();

private:
    struct GlTexture {
        ObjectHandle Source;
        GLuint Name = 0;
    };

    // By instance id.
    std::unordered_map<int, GlMesh> _meshes;
    std::unordered_map<int, GlTexture> _textures;
};

}  // namespace engine
