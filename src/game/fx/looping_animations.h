#pragma once

#include "engine/scene/component.h"
#include "engine/tweens/tween.h"

namespace game {

/// Sweeps its object from where it began towards a point, over and over, like a glint that crosses a surface.
class ReflectionAnimation final : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<ReflectionAnimation>& type);

protected:
    void OnCreate() override;
    void OnLateFrame() override;

private:
    engine::Vector3 _endPosition = engine::Vectors::Zero;
    float _duration = 0.0f;
    float _delay = 0.0f;  // a whole cycle, in durations: above 1 the object travels on past the end
    engine::Vector3 _startPosition = engine::Vectors::Zero;
};

/// Makes its object breathe between two factors of its first scale.
class ScaleYoyoAnimation final : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<ScaleYoyoAnimation>& type);

protected:
    void OnCreate() override;
    void OnLateFrame() override;

private:
    float _minScale = 1.0f;
    float _maxScale = 1.2f;
    float _loopDuration = 1.0f;  // one way
    engine::Vector3 _startScale = engine::Vectors::One;
};

/// Bobs its object between two heights of the world.
class TileArrowAnimation final : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<TileArrowAnimation>& type);

protected:
    void OnEnable() override;
    void OnDisable() override { _tween.Kill(); }

private:
    void SetHeight(float y) const;

    float _maxY = 0.0f;
    float _minY = 0.0f;
    float _duration = 0.0f;  // one way
    engine::Tween _tween;
};

}  // namespace game
