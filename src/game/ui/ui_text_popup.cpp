/*
 * Plays one text animation per Display and stays invisible in between. Spawning and unspawning
 * both go through SetPlaying(false), which stops the animator and clears the alpha; Display starts
 * the animator again and picks the state from the animation type. World popups also share a
 * counter of sorting orders, one per engine.
 */
#include "game/ui/ui_text_popup.h"

#include "battle/animator_hash.h"
#include "engine/animation/animator.h"
#include "engine/core/per_engine.h"
#include "engine/data/type_builder.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "library/fx/billboard.h"

namespace game {

using namespace engine;

namespace {

struct WorldSorting {
    int NextOrder = UITextPopup::SortingOrderBase;
};

// The names must match the states in the animator. A value outside the enumeration fails.
int StateOf(TextPopupAnimation animation)
{
    switch (animation) {
    case TextPopupAnimation::Damage: return AnimationId("Damage");
    case TextPopupAnimation::Soft: return AnimationId("Soft");
    case TextPopupAnimation::Block: return AnimationId("Block");
    }
    FailOutOfRange("animation", animation);
}

}  // namespace

void UITextPopup::Describe(TypeBuilder<UITextPopup>& type)
{
    type.Field("_text", &UITextPopup::_text).Required();
    type.Field("_canvas", &UITextPopup::_canvas).Required();
    type.Field("_animator", &UITextPopup::_animator).Required();
    type.Field("_animation", &UITextPopup::_animation);
    // Registered by name so that the animation's last event can call it.
    type.Method("Unspawn", &UITextPopup::Unspawn);
}

const std::string& UITextPopup::Text() const
{
    return _text->Text();
}
void UITextPopup::SetText(std::string_view text)
{
    _text->SetText(text);
}
float UITextPopup::FontSize() const
{
    return _text->FontSize();
}
void UITextPopup::SetFontSize(float size)
{
    _text->SetFontSize(size);
}
Color UITextPopup::TextColor() const
{
    return _text->GetColor();
}
void UITextPopup::SetTextColor(Color color)
{
    _text->SetColor(color);
}
float UITextPopup::Size() const
{
    return _animator->Speed();
}
void UITextPopup::SetSize(float size)
{
    // Separate from the speed given to Display, which goes to an animator parameter and leaves
    // this one alone.
    _animator->SetSpeed(size);
}

void UITextPopup::Display(float speed)
{
    // The first world popup gets 12, the next 13, and so on. One on the screen keeps its canvas's
    // own order.
    if (_billboard)
        _canvas->SetSortingOrder(PerEngine<WorldSorting>().NextOrder++);
    SetPlaying(true);
    _animator->SetFloat(battle::AnimatorHash::Speed, speed);
    _animator->Play(StateOf(_animation));
}

void UITextPopup::OnCreate()
{
    _canvasGroup = GetComponentInChildren<CanvasGroup>();
    _billboard = GetComponent<library::Billboard>();
}

void UITextPopup::SetPlaying(bool playing)
{
    if (_billboard)
        _billboard->SetEnabled(playing);
    _animator->SetEnabled(playing);
    // Starting does not set the alpha back to 1; the animation has to raise it.
    if (!playing)
        _canvasGroup->SetAlpha(0.0f);
}

}  // namespace game
