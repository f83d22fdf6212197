/*
 * Separates an item's true count from the number on screen. A change of two or more writes the
 * item at once and lets a tween run the number after it; smaller changes, and those before the
 * game is initialised, are shown directly. Both ways set the time at which others may take the
 * display as finished.
 */
#include "game/ui/ui_item.h"

#include "engine/core/time.h"
#include "engine/data/type_builder.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "game/game.h"
#include "game/items/item.h"
#include "library/extenders/number_extenders.h"
#include "library/ui/repeat_button.h"

#include <algorithm>

namespace game {

using namespace engine;

void UIItem::Describe(TypeBuilder<UIItem>& type)
{
    type.Field("_icon", &UIItem::_icon).Required();
    type.Field("_countText", &UIItem::_countText).Required();
    type.Field("_repeatButton", &UIItem::_repeatButton);
}

void UIItem::SetItem(std::shared_ptr<IItem> item)
{
    if (item == _item)
        return;
    // Stored before the object is activated, because OnCreate deactivates a counter that has no
    // item.
    _item = std::move(item);
    GetObject().SetActive(_item != nullptr);
    if (!_item)
        return;

    _icon->SetSprite(_item->Icon());
    _countText->SetEnabled(_item->IsStackable());
    if (_repeatButton)
        _repeatButton->SetEnabled(_item->IsStackable());
}

int UIItem::Count() const
{
    return _item ? _item->Count() : 0;
}

void UIItem::SetCount(int count)
{
    if (!_item)
        Fail("The counter {} has no item to count", GetObject().Path());
    count = std::max(count, 0);
    // Measured from the item's count, not the number on screen, and in double so that the
    // difference cannot overflow an int.
    const double change = std::abs(static_cast<double>(count) - _item->Count());
    if (change < 1.0)
        return;
    if (change < 2.0 || !Game::Instance().IsInitialized()) {
        SetCountInstant(count);
        return;
    }

    _item->SetCount(count);
    const float duration = GetAnimationDuration(change);
    AnimationEndTime = Time::Now() + duration;
    // A count that is aimed anew deliberately keeps the duration with which it began.
    if (!_tween.IsActive())
        _tweenDuration = duration;
    _tween.Kill();
    // Starts from the number now on screen, so a new aim in mid-run causes no jump.
    _tween = Tweens::Between(*this, _count, count, _tweenDuration, [this](int number) {
                 ShowNumber(number);
             }).SetEase(Ease::OutSine);
}

void UIItem::SetCountInstant(int count)
{
    count = std::max(count, 0);
    // A tween left running would overwrite the number shown below.
    _tween.Kill();
    if (_item && _item->IsStackable())
        _item->SetCount(count);
    ShowNumber(count);
    AnimationEndTime = Time::Now();
}

float UIItem::GetAnimationDuration(double countDifference)
{
    // The first step is free: a change of 11 takes 10 * 0.07 = 0.7 seconds, and from 23 on the
    // limit of 1.5 applies.
    return std::min(static_cast<float>(std::max(countDifference - 1.0, 0.0)) * TimePerItem, MaxAnimationDuration);
}

library::RepeatButton* UIItem::GetRepeatButton() const
{
    return _repeatButton.Get();
}

Transform& UIItem::IconTransform() const
{
    return _icon->GetTransform();
}

Transform& UIItem::TextTransform() const
{
    return _countText->GetTransform();
}

void UIItem::OnCreate()
{
    // Writes the number on screen into a stackable item too, so a count meant to last must be set
    // through this counter.
    SetCountInstant(_count);
    if (!_item)
        GetObject().SetActive(false);
}

void UIItem::ShowNumber(int number)
{
    _count = number;
    _countText->SetText(library::ToShortString(number));
}

}  // namespace game
