/*
 * Keeps one GL copy of each mesh and texture that gets bound, found by the source's instance id,
 * and brings it up to date at bind time. Bind creates the GL objects when it first meets a source,
 * then uploads only if the mesh's version differs or the texture reports changed rows. The helpers
 * work on GL's current bindings, so the vertex array or texture must be bound before an upload.
 * ReleaseUnused deletes the copies whose source is gone.
 */
#include "engine/rendering/gl/gl_resources.h"

#include "engine/rendering/mesh.h"
#include "engine/rendering/texture.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace engine {
namespace {

// One interleaved vertex as the buffer holds it. The defaults stand in for lists that a mesh
// leaves empty: normals point up and tints are white.
struct MeshVertex {
    Vector3 Position;
    Vector3 Normal = Vectors::Up;
    Vector2 UV;
    Color Tint = Colors::White;
    BoneWeights Skin;
};

// An empty list leaves the member's defaults in place. The index is not checked, so `values` must
// not be longer than `vertices`.
template <class T>
void Fill(std::vector<MeshVertex>& vertices, T MeshVertex::*member, const std::vector<T>& values)
{
    for (std::size_t i = 0; i < values.size(); ++i)
        vertices[i].*member = values[i];
}

// Leaves the new vertex array bound and its buffers without data. The version stays at -1, which
// makes Bind upload next.
void Create(GlMesh& mesh)
{
    glGenVertexArrays(1, &mesh.Layout);
    glGenBuffers(1, &mesh.Vertices);
    glGenBuffers(1, &mesh.Indices);
    glBindVertexArray(mesh.Layout);
    // Must come before the attributes, since each of them records the buffer that is bound here at
    // that moment.
    glBindBuffer(GL_ARRAY_BUFFER, mesh.Vertices);

    constexpr std::size_t Stride = sizeof(MeshVertex);
    SetAttribute(Attribute::Position, 3, GL_FLOAT, Stride, offsetof(MeshVertex, Position));
    SetAttribute(Attribute::Normal, 3, GL_FLOAT, Stride, offsetof(MeshVertex, Normal));
    SetAttribute(Attribute::UV, 2, GL_FLOAT, Stride, offsetof(MeshVertex, UV));
    SetAttribute(Attribute::Tint, 4, GL_FLOAT, Stride, offsetof(MeshVertex, Tint));
    // The bytes are not normalised, so bone 7 reaches the shader as 7.0 and not as 7/255.
    SetAttribute(Attribute::Custom, 4, GL_UNSIGNED_BYTE, Stride, offsetof(MeshVertex, Skin.Bones));
    SetAttribute(Attribute::Custom2, 4, GL_FLOAT, Stride, offsetof(MeshVertex, Skin.Weights));
    // The matrix takes three locations in a row, 6 to 8, which advance once per instance instead
    // of once per vertex. Only the divisor is set here, not where the rows are read from.
    for (GLuint row = 0; row < 3; ++row)
        glVertexAttribDivisor(Attribute::ToWorld + row, 1);
}

// The mesh's vertex array must be bound, because binding the element buffer below is recorded in
// it.
void Upload(const Mesh& source, GlMesh& mesh)
{
    std::vector<MeshVertex> vertices(source.Vertices().size());
    Fill(vertices, &MeshVertex::Position, source.Vertices());
    Fill(vertices, &MeshVertex::Normal, source.Normals());
    Fill(vertices, &MeshVertex::UV, source.UVs());
    Fill(vertices, &MeshVertex::Tint, source.Colors());
    Fill(vertices, &MeshVertex::Skin, source.Weights());

    const std::span<const int> indices = source.Triangles();
    glBindBuffer(GL_ARRAY_BUFFER, mesh.Vertices);
    glBufferData(GL_ARRAY_BUFFER, std::ssize(std::as_bytes(std::span(vertices))), vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.Indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::ssize(std::as_bytes(indices)), indices.data(), GL_STATIC_DRAW);
    mesh.Version = source.Version();
}

GLuint Create(const Texture& texture)
{
    const TextureSettings& settings = texture.Settings();
    const auto longerSide = static_cast<unsigned>(std::max(texture.Size().x, texture.Size().y));
    // A full chain has as many levels as the longer side has bits, and GL refuses more. At 256 x
    // 64 that is 9, so a setting of 3 gives 4 levels and a setting of 20 gives 9.
    const int levels = std::min(settings.MipLevels + 1, static_cast<int>(std::bit_width(longerSide)));
    const GLuint name = MakeGlTexture(texture.Size(), settings.SingleChannel ? GL_R8 : GL_RGBA8, GL_LINEAR, levels);
    // With a single level the texture keeps plain linear filtering.
    if (levels > 1)
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    if (settings.Repeats) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    }
    return name;
}

void Upload(const Texture& texture, Texture::Rows rows)
{
    const int width = texture.Size().x;
    // Rows lie without padding. At GL's default alignment of 4, a single-channel row of 5 pixels
    // would be read as 8 bytes and the picture would slant.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Sends rows from First up to but not including End. With one byte per pixel and a width of 5,
    // row 2 starts at byte 10.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rows.First, width, rows.End - rows.First,
                    texture.Settings().SingleChannel ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE,
                    &texture.Bytes()[static_cast<std::size_t>(rows.First) * width * texture.BytesPerPixel()]);
    // The smaller levels are derived from level 0 and would otherwise still show the old pixels.
    if (texture.Settings().MipLevels > 0)
        glGenerateMipmap(GL_TEXTURE_2D);
}

}  // namespace

void SetAttribute(GLuint location, int size, GLenum type, std::size_t stride, std::size_t offset)
{
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, type, GL_FALSE, static_cast<GLsizei>(stride),
                          reinterpret_cast<const void*>(offset));
}

GLuint MakeGlTexture(Vector2Int size, GLenum format, GLenum filter, int levels)
{
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // This storage is immutable, so another size or level count needs a new texture.
    glTexStorage2D(GL_TEXTURE_2D, levels, format, size.x, size.y);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(filter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(filter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return name;
}

// The reference stays valid while other meshes are added, until ReleaseUnused erases this entry.
const GlMesh& GlResources::Bind(const Mesh& source)
{
    GlMesh& mesh = _meshes[source.InstanceId()];
    if (mesh.Layout == 0) {
        mesh.Source = ObjectHandle(&source);
        Create(mesh);
    }
    glBindVertexArray(mesh.Layout);
    // A new entry has version -1, which no source may use itself, or its first upload would be
    // skipped.
    if (mesh.Version != source.Version())
        Upload(source, mesh);
    return mesh;
}

void GlResources::BindPositionsOnly(const Mesh& source)
{
    // Also makes sure that the entry exists, which `at` below relies on.
    Bind(source);
    GlMesh& mesh = _meshes.at(source.InstanceId());
    if (mesh.PositionIndices == 0)
        glGenBuffers(1, &mesh.PositionIndices);
    // The element buffer belongs to the vertex array, so every draw of the mesh binds its own.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.PositionIndices);
    // The exchange stores the new version while it compares the old one, so each version is
    // uploaded once. The buffer must already be bound.
    if (std::exchange(mesh.PositionVersion, source.Version()) != source.Version()) {
        const std::span<const int> indices = source.PositionTriangles();
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::ssize(std::as_bytes(indices)), indices.data(), GL_STATIC_DRAW);
    }
}

GLuint GlResources::Bind(const Texture& source)
{
    GlTexture& texture = _textures[source.InstanceId()];
    Texture::Rows changed = source.TakeChangedRows();
    if (texture.Name == 0) {
        texture = {ObjectHandle(&source), Create(source)};
        // New storage has undefined contents, so every row is sent, whatever the source reported
        // as changed.
        changed = {0, source.Size().y};
    }
    glBindTexture(GL_TEXTURE_2D, texture.Name);
    if (changed.First < changed.End)
        Upload(source, changed);
    return texture.Name;
}

void GlResources::ReleaseUnused()
{
    // The map holds bare GL names that nothing else frees, so the predicate deletes them before it
    // lets the entry go.
    std::erase_if(_meshes, [](const auto& entry) {
        const GlMesh& mesh = entry.second;
        if (mesh.Source)
            return false;
        glDeleteVertexArrays(1, &mesh.Layout);
        glDeleteBuffers(1, &mesh.Vertices);
        glDeleteBuffers(1, &mesh.Indices);
        if (mesh.PositionIndices != 0)
            glDeleteBuffers(1, &mesh.PositionIndices);
        return true;
    });
    std::erase_if(_textures, [](const auto& entry) {
        const GlTexture& texture = entry.second;
        if (texture.Source)
            return false;
        glDeleteTextures(1, &texture.Name);
        return true;
    });
}

}  // namespace engine
