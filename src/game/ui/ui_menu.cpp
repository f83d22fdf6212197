/*
 * Reports its own enabling and disabling to GameUI, the latter only while GameUI still exists.
 */
#include "game/ui/ui_menu.h"

#include "game/ui/game_ui.h"

namespace game {

void UIMenu::OnEnable()
{
    GameUI::Instance().SetMenuActive(*this, true);
}

void UIMenu::OnDisable()
{
    if (GameUI::HasInstance())
        GameUI::Instance().SetMenuActive(*this, false);
}

}  // namespace game
