#pragma once

#include "battle/ui/ability_cursor.h"

namespace library {
class Shape;
}

namespace battle {

/// A cursor of two shapes: the background, with its outline, on its own object, and the optional fill of a danger on
/// the child "Fill".
class AbilityShapeCursor : public AbilityCursor {
public:
    std::optional<engine::Color> CurrentBackgroundColor() const override;
    std::optional<engine::Color> CurrentOutlineColor() const override;
    std::optional<engine::Color> CurrentFillColor() const override;

    static void Describe(engine::TypeBuilder<AbilityShapeCursor>& type);

protected:
    /// Where the fill shape may be: on the child "Fill" itself, or also further down.
    enum class FillSearch { OnChild, UnderChild };

    /// For a subclass's OnCreate: finds whichever of its shapes is not set, and has them coloured from here on.
    template <class TShape>
    void AdoptShapes(engine::Ref<TShape>& background, engine::Ref<TShape>& fill,
                     FillSearch search = FillSearch::OnChild)
    {
        if (!background)
            background = GetOrAddComponent<TShape>();
        if (const engine::Transform* child = GetTransform().Find("Fill"); child && !fill) {
            engine::SceneObject& object = child->GetObject();
            fill =
                search == FillSearch::OnChild ? object.GetComponent<TShape>() : object.GetComponentInChildren<TShape>();
        }
        UseShapes(*background, fill.Get());
    }

    template <class T>
    T& GetOrAddComponent() const
    {
        T* found = GetComponent<T>();
        return found ? *found : GetObject().AddComponent<T>();
    }

    /// Makes the object's capsule the trigger of a round cursor.
    void SizeRoundTrigger(float radius) const;

    void SetCurrentBackgroundColor(engine::Color color) override;
    void SetCurrentOutlineColor(engine::Color color) override;
    void SetCurrentFillColor(engine::Color color) override;
    void ApplyAimColors(const AimColors& colors) override;
    void ApplyDangerColors(const DangerColors& colors) override;

private:
    void UseShapes(library::Shape& background, library::Shape* fill);

    engine::Ref<library::Shape> _background;
    engine::Ref<library::Shape> _fill;
};

}  // namespace battle
