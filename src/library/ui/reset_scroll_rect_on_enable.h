#pragma once

#include "engine/scene/component.h"
#include <optional>

namespace engine {
class ScrollView;
}

namespace library {

/// Opens the scroll view on its object at the same place each time: where it stood at the end of its first frame.
class ResetScrollRectOnEnable final : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<ResetScrollRectOnEnable>& type);

protected:
    void OnCreate() override;
    void OnEnable() override { StartRoutine(ResetScrollPosition(), engine::Segment::EndOfFrame); }

private:
    engine::Routine ResetScrollPosition();

    std::optional<engine::Vector2> _defaultScrollPosition;
    engine::Ref<engine::ScrollView> _scrollRect;
};

}  // namespace library
