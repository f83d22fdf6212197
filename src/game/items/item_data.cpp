/*
 * Binds the asset's members to their names in stored data, and hands out its icon and model as
 * plain pointers.
 */
#include "game/items/item_data.h"

#include "engine/data/type_builder.h"
#include "engine/rendering/sprite.h"

namespace game {

using namespace engine;

void ItemData::Describe(TypeBuilder<ItemData>& type)
{
    // The strings are the keys in the data, so a member can be renamed as long as its string
    // stays.
    type.Field("_overrideId", &ItemData::_overrideId);
    type.Field("_icon", &ItemData::_icon);
    type.Field("_displayedName", &ItemData::_displayedName);
    type.Field("_price", &ItemData::_price);
    type.Field("_collectDelay", &ItemData::_collectDelay);
    type.Field("_model", &ItemData::_model);
    type.Field("_modelCanRotate", &ItemData::_modelCanRotate);
    type.Field("_type", &ItemData::_type);
    type.Field("_uiColor", &ItemData::_uiColor);
    type.Field("_boxColor", &ItemData::_boxColor);
}

Sprite* ItemData::Icon() const
{
    return _icon.Get();
}
SceneObject* ItemData::Model() const
{
    return _model.Get();
}

}  // namespace game
