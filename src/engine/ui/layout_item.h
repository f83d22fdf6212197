#pragma once

#include "engine/ui/canvas_part.h"

namespace engine {

/// Tells the layout group above how to treat this object.
class LayoutItem final : public CanvasPart {
public:
    bool IsIgnored() const { return _isIgnored; }
    /// Below 0 on an axis leaves it to the content.
    Vector2 PreferredSize() const { return _preferredSize; }
    void SetPreferredSize(Vector2 size);
    /// Its share of the room that is left over along a row or column that controls its length.
    float Flex() const { return _flex; }

    static void Describe(TypeBuilder<LayoutItem>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _isIgnored = false;
    Vector2 _preferredSize{-1.0f};
    float _flex = 0.0f;
};

}  // namespace engine
