#pragma once

#include "engine/math/color.h"
#include "engine/math/geometry.h"
#include "engine/rendering/shader.h"

#include <optional>
#include <span>
#include <vector>

namespace engine {

class Material;
class Mesh;
class Renderer;

/// A corner of geometry that is handed over anew in every frame. Shaders read aPosition, aUV, aColor, aCustom,
/// aCustom2.
struct Vertex {
    Vector3 Position;
    Vector2 UV;
    Color Tint = Colors::White;
    Vector4 Custom;
    Vector4 Custom2;
};

/// The eye that a list is drawn for, in world space.
struct View {
    Matrix4 WorldToClip{1.0f};
    Vector3 Position;
    Vector3 Right = Vectors::Right;
    Vector3 Up = Vectors::Up;
    Vector3 Forward = Vectors::Forward;
};

/// What one pass draws: a camera's renderers, or the overlay. The engine keeps the lists and hands them to be filled.
///
/// Geometry is copied inside the call; materials, textures and meshes must last until the frame is drawn. Neighbouring
/// draws with the same material, texture, properties and clip rectangle become one draw call.
class DrawList {
public:
    enum class Kind { Triangles, Mesh, SkinnedMesh, CombinedMesh };

    struct Item {
        Kind Type = Kind::Triangles;
        const Material* Surface = nullptr;
        RenderState State;
        const Texture* MainTexture = nullptr;
        const PropertyBlock* Properties = nullptr;
        const Mesh* Shape = nullptr;
        /// A range of the mesh's indices, or of the list's own.
        int FirstIndex = 0;
        int IndexCount = 0;
        /// A range of Matrices(): the placement, or the bones.
        int FirstMatrix = 0;
        int MatrixCount = 0;
        std::optional<Rect> Clip;
        bool IsMirrored = false;
        bool ReceivesShadows = false;
        /// Its shader reads nothing of a vertex but its place and skin.
        bool UsesPositionsOnly = false;
        int SortingLayer = 0;
        int SortingOrder = 0;
        float Depth = 0.0f;
    };

    const View& GetView() const { return _view; }

    /// `texture` stands in for the material's "_MainTex". Without `toWorld` the vertices are in world space, which for
    /// the overlay is screen pixels from the bottom left.
    void AddTriangles(std::span<const Vertex> vertices, std::span<const int> indices, const Material& material,
                      const Texture* texture = nullptr, const Matrix4* toWorld = nullptr);
    /// Four vertices a quad: bottom left, top left, top right, bottom right.
    void AddQuads(std::span<const Vertex> vertices, const Material& material, const Texture* texture = nullptr,
                  const Matrix4* toWorld = nullptr);
    void AddMesh(const Mesh& mesh, int part, const Material& material, const Matrix4& toWorld);
    /// `bones` lead from the mesh's space to the world.
    void AddSkinnedMesh(const Mesh& mesh, int part, const Material& material, std::span<const Matrix4> bones);
    /// A range of a mesh's indices; the ranges of one mesh are joined into one draw call.
    void AddCombinedMesh(const Mesh& mesh, int firstIndex, int indexCount, const Material& material,
                         const Matrix4& toWorld);

    /// Cuts what is added from now on to a rectangle in screen pixels.
    void SetClip(std::optional<Rect> clip) { _next.Clip = clip; }
    /// Replaces the renderer's own sorting for what it adds from now on.
    void SetSorting(int layer, int order);

    // The rest is for the frame's planner and the back end.

    void Reset(const View& view);
    /// What follows takes this renderer's properties, sorting and shadows.
    void BeginRenderer(const Renderer& renderer, const Bounds& bounds);
    void SetReceivesShadows(bool receives) { _next.ReceivesShadows = receives; }
    /// Drops what is not opaque and gives the rest one material, so that any two with the same mesh share a draw call.
    /// That material must read only the vertices' places and skins.
    void ReduceToCasters(const Material& material);
    /// Orders the items as a camera draws them. The overlay is not sorted.
    void Sort();

    /// In drawing order.
    const Item& ItemAt(int position) const { return _items[static_cast<std::size_t>(_order[position])]; }
    int ItemCount() const { return static_cast<int>(_order.size()); }
    std::span<const Vertex> Vertices() const { return _vertices; }
    std::span<const int> Indices() const { return _indices; }
    std::span<const Matrix4> Matrices() const { return _matrices; }

private:
    Item& Add(Kind kind, const Material& material);
    void AddRange(Kind kind, const Mesh& mesh, std::span<const int> indices, const Material& material,
                  std::span<const Matrix4> matrices);
    void FinishTriangles(std::span<const Vertex> vertices, int firstIndex, const Material& material,
                         const Texture* texture, const Matrix4* toWorld);

    View _view;
    Item _next;
    std::vector<Item> _items;
    std::vector<int> _order;
    std::vector<Vertex> _vertices;
    std::vector<int> _indices;
    std::vector<Matrix4> _matrices;
};

}  // namespace engine
