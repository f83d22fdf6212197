#pragma once

#include "engine/data/asset.h"

#include <cstdint>

namespace battle {

/// Names a class of effects, and owns one bit of a tag mask. Tags of the same name share their bit.
///
/// Bits go by the order of loading, so nothing may store them.
class EffectTag final : public engine::Asset {
public:
    static constexpr int MaxCount = 32;

    /// 0 until the tag has been loaded.
    std::uint32_t ID() const { return _id; }
    operator std::uint32_t() const { return _id; }

    void OnLoad() override;

private:
    std::uint32_t _id = 0;
};

}  // namespace battle
