#pragma once

#include "engine/core/enum_names.h"
#include "engine/scene/component.h"

namespace engine {
class ScrollView;
}

namespace library {

/// Takes the elastic overshoot off chosen edges of the scroll view on its object.
class UIClampScrolling final : public engine::Component {
public:
    /// Flags.
    enum class Side { None = 0, Top = 2, Bottom = 4, Left = 8, Right = 16, All = 30 };

    Side Clamp() const;
    void SetClamp(Side sides) { _clamp = {sides}; }

    static void Describe(engine::TypeBuilder<UIClampScrolling>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool Clamps(Side side) const { return (static_cast<int>(Clamp()) & static_cast<int>(side)) != 0; }
    void OnScroll(engine::Vector2 scroll);

    std::vector<Side> _clamp;  // a list, so that data can name several
    engine::Ref<engine::ScrollView> _scrollRect;
};

using ClampSide = UIClampScrolling::Side;
ENUM_NAMES(ClampSide, None, Top, Bottom, Left, Right, All)

constexpr ClampSide operator|(ClampSide a, ClampSide b)
{
    return static_cast<ClampSide>(static_cast<int>(a) | static_cast<int>(b));
}

}  // namespace library
