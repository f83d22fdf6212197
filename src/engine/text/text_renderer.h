#pragma once

#include "engine/rendering/renderer.h"
#include "engine/text/flat_mesh.h"
#include "engine/text/text_block.h"

namespace engine {

/// Rich text that stands in the scene like a mesh, hidden by what is in front of it. It lies in its object's xy plane
/// and reads from the -z side; the font size is in the object's units.
class TextRenderer final : public Renderer, public TextBlock {
public:
    Color GetColor() const { return _color; }
    void SetColor(Color color);

    Bounds GetBounds() const override;
    void Submit(DrawList& list) override;

    static void Describe(TypeBuilder<TextRenderer>& type);

protected:
    std::string_view DefaultMaterialPath() const override { return "materials/text.json"; }
    void OnTextChanged() override;

private:
    Color _color = Colors::White;
    Vector2 _boxSize;  // centred on the object: what the text is aligned, wrapped and shrunk in

    FlatMesh _mesh;
    bool _isMeshStale = true;
    mutable std::optional<Bounds> _localBounds;
};

}  // namespace engine
