#pragma once

#include "engine/scene/component.h"

namespace library {

/// A marker that scene data may carry; it has no behaviour.
class TimeScaler final : public engine::Component {};

}  // namespace library
