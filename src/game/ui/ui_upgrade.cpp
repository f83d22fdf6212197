/*
 * Passes a refresh on to every row of the panel and closes it by deactivating its object. Rows
 * decide for themselves whether they show, so hidden ones are refreshed too.
 */
#include "game/ui/ui_upgrade.h"

#include "engine/data/type_builder.h"
#include "engine/ui/button.h"
#include "game/ui/ui_upgrade_item.h"

namespace game {

using namespace engine;

void UIUpgrade::Describe(TypeBuilder<UIUpgrade>& type)
{
    type.Field("_closeButton", &UIUpgrade::_closeButton).Required();
    type.Field("_items", &UIUpgrade::_items).Required();
}

Button& UIUpgrade::CloseButton() const
{
    return *_closeButton;
}

void UIUpgrade::Refresh()
{
    for (const Ref<UIUpgradeItem>& row : _items)
        row->Refresh();
}

void UIUpgrade::OnCreate()
{
    _closeButton->Clicked.Add(*this, [this] { GetObject().SetActive(false); });
}

}  // namespace game
