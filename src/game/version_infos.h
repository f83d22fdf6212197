#pragma once

#include "engine/scene/component.h"

#include <string_view>

namespace engine {
class Label;
}

namespace game {

/// Shows the application's version in a debug build, and hides its object in any other.
class VersionInfos final : public engine::Component {
public:
    static std::string_view Version();

    static void Describe(engine::TypeBuilder<VersionInfos>& type);

protected:
    void OnFirstFrame() override;

private:
    engine::Ref<engine::Label> _text;
};

}  // namespace game
