#pragma once

#include <vector>

#include "engine/math/color.h"
#include "engine/rendering/sprite.h"
#include "engine/scene/component.h"

namespace game {

/// Gives its renderer a material of its own, in a colour between two. The alpha is blended too.
class RandomizeRendererColor final : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<RandomizeRendererColor>& type);

protected:
    void OnCreate() override;

private:
    engine::Color _color1{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Color _color2{0.0f, 0.0f, 0.0f, 0.0f};
};

/// Gives a tile one of several sprites, turns every second tile round, and removes itself.
class RandomizeTile final : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<RandomizeTile>& type);

protected:
    void OnCreate() override;

private:
    std::vector<engine::Ref<engine::Sprite>> _tileSprites;
};

}  // namespace game
