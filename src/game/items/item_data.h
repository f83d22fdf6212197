#pragma once

#include "engine/core/enum_names.h"
#include "engine/core/ref.h"
#include "engine/data/asset.h"
#include "engine/data/type_info.h"
#include "engine/math/color.h"

#include <functional>
#include <string>

namespace engine {
class SceneObject;
class Sprite;
}  // namespace engine

namespace game {

/// A kind of thing that a player can own. Everything that refers to the kind shares this one asset.
class ItemData final : public engine::Asset {
public:
    enum class ItemType { Unspecified = 0, Food = 1, Slime = 2, SlimeBall = 3 };

    /// While set, it is asked for the actual price at every read.
    std::function<int(const ItemData&)> PriceGetterOverride;

    /// The asset's name, unless the data overrides it.
    const std::string& Id() const { return _overrideId.empty() ? Name() : _overrideId; }
    engine::Sprite* Icon() const;
    /// The original that shows the item in the world.
    engine::SceneObject* Model() const;
    bool ModelCanRotate() const { return _modelCanRotate; }
    ItemType Type() const { return _type; }
    const std::string& DisplayedName() const { return _displayedName; }
    engine::Color UIColor() const { return _uiColor; }
    engine::Color BoxColor() const { return _boxColor; }
    int BasePrice() const { return _price; }
    int ActualPrice() const { return PriceGetterOverride ? PriceGetterOverride(*this) : _price; }
    float CollectDelay() const { return _collectDelay; }

    static void Describe(engine::TypeBuilder<ItemData>& type);

private:
    std::string _overrideId;
    engine::Ref<engine::Sprite> _icon;
    std::string _displayedName;
    int _price = 0;
    float _collectDelay = -1.0f;
    engine::Ref<engine::SceneObject> _model;
    bool _modelCanRotate = false;
    ItemType _type = ItemType::Unspecified;
    engine::Color _uiColor{0.5f, 0.5f, 0.5f};
    engine::Color _boxColor{0.5f, 0.5f, 0.5f};
};

using ItemDataType = ItemData::ItemType;
ENUM_NAMES(ItemDataType, Unspecified, Food, Slime, SlimeBall)

}  // namespace game
