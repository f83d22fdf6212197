#pragma once

#include "engine/data/asset.h"

#include <map>

namespace engine {

class Sprite;

/// The sprites that a text can show by name. A game has one such asset, at AssetPath.
class InlineSprites final : public Asset {
public:
    static constexpr std::string_view AssetPath = "sprites/inline.json";

    /// Null, with a warning, for a name that is not there.
    static const Sprite* Find(std::string_view name);

    static void Describe(TypeBuilder<InlineSprites>& type);

private:
    std::map<std::string, Ref<Sprite>, std::less<>> _sprites;
};

}  // namespace engine
