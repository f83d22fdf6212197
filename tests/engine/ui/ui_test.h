#pragma once

#include "engine/platform/screen.h"
#include "engine/ui/rect_transform.h"
#include "support/engine_test.h"
#include "support/finger.h"

namespace engine {

/// A screen of 400 x 400 with one overlay canvas, on which a unit is a pixel.
class UITest : public support::EngineTest {
protected:
    UITest() { Screen::SetResolution(400, 400); }

    /// Builds the canvas round its "children", and runs a frame.
    void Show(std::string_view children)
    {
        _canvas = Build(fmt::format(R"({{"components": {{"Canvas": {{}}}}, "children": {}}})", children));
        Step();
    }

    SceneObject& ObjectAt(std::string_view path) const
    {
        const Transform* found = _canvas->GetTransform().Find(path);
        if (!found)
            Fail("The canvas has no {}", path);
        return found->GetObject();
    }

    template <class T = RectTransform>
    T& Get(std::string_view path) const
    {
        return ObjectAt(path).RequireComponent<T>();
    }

    /// `edges` are left, bottom, right and top on the screen.
    testing::AssertionResult Covers(std::string_view path, Vector4 edges) const
    {
        const auto corners = Get(path).WorldCorners();
        const Vector4 actual(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
        if (glm::distance(actual, edges) < 0.1f)
            return testing::AssertionSuccess();
        return testing::AssertionFailure()
               << fmt::format("{} covers {}, {}, {}, {}", path, actual.x, actual.y, actual.z, actual.w);
    }

    Ref<SceneObject> _canvas;
};

}  // namespace engine
