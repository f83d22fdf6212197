#pragma once

#include "engine/ui/canvas_part.h"

namespace engine {

/// Gives its rectangle the size that the object's content asks for. It grows away from the pivot.
class ContentSizeFitter final : public CanvasPart {
public:
    void Fit(int axis);

    static void Describe(TypeBuilder<ContentSizeFitter>& type);

protected:
    void OnEnable() override;

private:
    bool _fitsWidth = false;
    bool _fitsHeight = false;
};

}  // namespace engine
