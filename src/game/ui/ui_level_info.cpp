/*
 * Passes the caption to a label and the progress to an image's fill amount, both unchanged, so
 * keeping the progress from 0 to 1 is up to the caller.
 */
#include "game/ui/ui_level_info.h"

#include "engine/data/type_builder.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"

namespace game {

using namespace engine;

void UILevelInfo::Describe(TypeBuilder<UILevelInfo>& type)
{
    type.Field("_text", &UILevelInfo::_text).Required();
    type.Field("_progress", &UILevelInfo::_progress).Required();
}

void UILevelInfo::SetText(std::string_view text)
{
    _text->SetText(text);
}

void UILevelInfo::SetProgress(float progress)
{
    _progress->SetFillAmount(progress);
}

}  // namespace game
