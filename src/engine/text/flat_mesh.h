#pragma once

#include "engine/rendering/draw_list.h"
#include "engine/text/flat_quad.h"

namespace engine {

/// Flat quads as the vertices that the text and UI shader reads, in as few runs as their sprites' sheets allow.
class FlatMesh {
public:
    void Clear();
    void Add(std::span<const FlatQuad> quads, Color color, const Matrix4& placement = Matrix4(1.0f));
    void Submit(DrawList& list, const Material& material, const Matrix4& toWorld) const;

private:
    struct Run {
        Ref<const Texture> Sheet;  // unset while the run holds no sprite
        std::size_t End = 0;
    };

    std::vector<Vertex> _vertices;
    std::vector<Run> _runs;
};

}  // namespace engine
