/*
 * Fades a material property at a constant rate. FadeFloat stores the target and enables the
 * component; each late frame then takes one step and disables it on arrival. OnCreate has to come
 * before the first step, as it makes the material copy and the property id. A new target given
 * during a fade takes over from the current value.
 */
#include "library/animations/material_property_animator.h"

#include "engine/core/time.h"
#include "engine/data/type_builder.h"
#include "engine/ui/ui_image.h"

namespace library {

using namespace engine;

void MaterialPropertyAnimator::Describe(TypeBuilder<MaterialPropertyAnimator>& type)
{
    type.Field("_fadeSpeed", &MaterialPropertyAnimator::_fadeSpeed);
    type.Field("_propertyName", &MaterialPropertyAnimator::_propertyName).Required();
    type.Method("FadeFloat", &MaterialPropertyAnimator::FadeFloat);
}

void MaterialPropertyAnimator::FadeFloat(float target)
{
    _targetFloat = target;
    SetEnabled(true);
}

void MaterialPropertyAnimator::OnCreate()
{
    if (UIImage* image = GetComponent<UIImage>()) {
        // A copy, so that the fade leaves other users of the same material alone.
        _material = std::make_unique<Material>(image->GetMaterial());
        image->SetMaterial(_material.get());
    }
    _propertyID.emplace(_propertyName);
    SetEnabled(false);
}

void MaterialPropertyAnimator::OnLateFrame()
{
    if (!_material) {
        // Disabled before failing, so that one request reports the error once and not on every
        // frame.
        SetEnabled(false);
        Fail("\"{}\" has no image whose material could be faded", GetObject().Path());
    }

    const float current = _material->GetFloat(*_propertyID);
    const float next = MoveTowards(current, _targetFloat, _fadeSpeed * Time::Delta());
    if (next != current)
        _material->SetFloat(*_propertyID, next);
    // MoveTowards stops exactly on the target and never passes it, so an exact comparison is
    // enough to end the fade.
    if (next == _targetFloat)
        SetEnabled(false);
}

}  // namespace library
