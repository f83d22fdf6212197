#include "library/animations/auto_rotate.h"

#include "engine/core/time.h"
#include "engine/data/type_builder.h"

namespace library {

using namespace engine;

void AutoRotate::Describe(TypeBuilder<AutoRotate>& type)
{
    type.Field("RotationSpeed", &AutoRotate::RotationSpeed);
}

void AutoRotate::OnFrame()
{
    // Normalised, or rounding would add up over the frames and skew the object.
    Transform& transform = GetTransform();
    transform.SetLocalRotation(glm::normalize(transform.LocalRotation() * FromEuler(RotationSpeed * Time::Delta())));
}

}  // namespace library
