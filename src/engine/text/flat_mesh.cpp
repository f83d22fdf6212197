/*
 * Turns flat quads into one vertex list, divided into runs that each need at most one sprite
 * sheet. Add appends and may extend the last run; Submit then draws the runs in order, so the
 * order of adding is kept.
 */
#include "engine/text/flat_mesh.h"

#include "engine/rendering/sprite.h"

namespace engine {

void FlatMesh::Clear()
{
    _vertices.clear();
    _runs.clear();
}

void FlatMesh::Add(std::span<const FlatQuad> quads, Color color, const Matrix4& placement)
{
    const Vector3 right(placement[0]);
    const Vector3 up(placement[1]);
    const Vector3 origin(placement[3]);
    const Color alphaOnly(1.0f, 1.0f, 1.0f, color.a);

    for (const FlatQuad& quad : quads) {
        // Only two different sheets force a new run. Plain, sheet A, glyph, sheet B gives two
        // runs: the first three quads, then the last.
        if (_runs.empty() || (quad.Sheet.IsSet() && _runs.back().Sheet.IsSet() && quad.Sheet != _runs.back().Sheet))
            _runs.emplace_back();
        if (quad.Sheet.IsSet())
            _runs.back().Sheet = quad.Sheet;

        const Color tint = quad.OwnColor * (quad.TakesColor ? color : alphaOnly);
        const Vector4 shape(static_cast<float>(quad.Paint), quad.Edge, quad.Blur, 0.0f);
        for (const auto& [position, uv] : quad.Corners)
            _vertices.push_back({origin + right * position.x + up * position.y, uv, tint, shape});
        _runs.back().End = _vertices.size();
    }
}

void FlatMesh::Submit(DrawList& list, const Material& material, const Matrix4& toWorld) const
{
    // Runs store only their end, so each begins where the previous one ended.
    std::size_t begin = 0;
    for (const Run& run : _runs) {
        // A run without sprites names the usual page, and so can share a draw call with its neighbours.
        const Texture* sheet = run.Sheet ? run.Sheet.Get() : Sprite::WhiteRegion().Page;
        list.AddQuads(std::span(_vertices).subspan(begin, run.End - begin), material, sheet, &toWorld);
        begin = run.End;
    }
}

}  // namespace engine
