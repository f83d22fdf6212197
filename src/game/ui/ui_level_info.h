#pragma once

#include "engine/scene/component.h"

#include <string_view>

namespace engine {
class Label;
class UIImage;
}  // namespace engine

namespace game {

/// The caption and the progress bar of the level being played.
class UILevelInfo final : public engine::Component {
public:
    void SetText(std::string_view text);
    /// From 0 to 1.
    void SetProgress(float progress);

    static void Describe(engine::TypeBuilder<UILevelInfo>& type);

private:
    engine::Ref<engine::Label> _text;
    engine::Ref<engine::UIImage> _progress;
};

}  // namespace game
