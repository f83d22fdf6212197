#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace engine {

/// A set of layers. In data: a list of layer names, or "Everything".
struct LayerMask {
    std::uint32_t Bits = 0;

    static constexpr LayerMask All() { return {~0u}; }
    static constexpr LayerMask Of(int layer) { return {1u << (layer & 31)}; }

    constexpr bool Contains(int layer) const { return (Bits & Of(layer).Bits) != 0; }

    friend constexpr bool operator==(LayerMask, LayerMask) = default;
    friend constexpr LayerMask operator|(LayerMask a, LayerMask b) { return {a.Bits | b.Bits}; }
    friend constexpr LayerMask operator&(LayerMask a, LayerMask b) { return {a.Bits & b.Bits}; }
    friend constexpr LayerMask operator~(LayerMask a) { return {~a.Bits}; }
};

/// The named layers and which of them touch, read from the asset "settings/layers.json" on first use:
///
///     {"names": ["Default", "Water", ...], "collisions": {"Default": ["Default", "Water"], ...}}
///
/// A name's place in the list is its layer. A pair touches when either side lists the other.
namespace Layers {

inline constexpr int Count = 32;

/// Throws for an unknown name.
int IndexOf(std::string_view name);
/// Empty for a layer without a name.
std::string_view NameOf(int layer);
LayerMask MaskOf(std::initializer_list<std::string_view> names);
/// The layers that `layer` touches.
LayerMask CollisionMask(int layer);

}  // namespace Layers
}  // namespace engine
