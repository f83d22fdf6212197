/*
 * Tints a dot's fill image to match a done flag that callers set and can read back later.
 */
#include "game/ui/ui_level.h"

#include "engine/data/type_builder.h"
#include "engine/ui/ui_image.h"

namespace game {

using namespace engine;

void UILevel::Describe(TypeBuilder<UILevel>& type)
{
    type.Field("_fillImage", &UILevel::_fillImage).Required();
}

void UILevel::SetDone(bool done)
{
    _isDone = done;
    _fillImage->SetColor(done ? DoneColor : ToDoColor);
}

}  // namespace game
