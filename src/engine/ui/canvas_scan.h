#pragma once

#include "engine/core/ref.h"
#include "engine/math/geometry.h"

#include <optional>
#include <vector>

namespace engine {

class Canvas;
class Graphic;
class Transform;

struct CanvasSorting {
    int Layer = 0;
    int Order = 0;

    friend auto operator<=>(const CanvasSorting&, const CanvasSorting&) = default;
};

/// What an object inherits from those above it, in its root canvas's space.
struct CanvasPlace {
    Matrix4 ToRoot{1.0f};
    std::optional<Rect> Clip;
    CanvasSorting Sorting;
    float Alpha = 1.0f;

    friend bool operator==(const CanvasPlace&, const CanvasPlace&) = default;
};

/// Lists the graphics under a root canvas in tree order. Drawing and hit testing both start here, and so agree.
class CanvasScan {
public:
    /// Drawing passes over what groups have faded out, and hit testing over what they let pointers through.
    enum class Purpose { Drawing, Hits };

    struct Entry {
        Graphic* Found = nullptr;
        Rect Area;
        CanvasPlace Place;
    };

    /// The list lasts until the next run, and its graphics until game code runs.
    const std::vector<Entry>& Run(const Canvas& root, Purpose purpose);

private:
    void Visit(const Transform& transform, CanvasPlace place);

    Purpose _purpose = Purpose::Drawing;
    const Transform* _root = nullptr;
    std::vector<Entry> _entries;
};

}  // namespace engine
