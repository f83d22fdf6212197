#pragma once

#include "engine/text/text_block.h"
#include "engine/ui/graphic.h"

namespace engine {

/// Rich text in a rectangle of a canvas. Pointers pass through it unless it is told to take hits.
class Label final : public Graphic, public TextBlock {
public:
    Label() : Graphic(false) {}

    float PreferredLength(int axis) const override;

    static void Describe(TypeBuilder<Label>& type);

protected:
    void Build(const Rect& area, std::vector<FlatQuad>& quads) const override;
    void OnTextChanged() override;
};

}  // namespace engine
