/*
 * Reads lists of effect tags from data and folds them into a bit mask, which a filter compares
 * with another mask.
 */
#include "battle/effects/effect_tags.h"

#include "battle/effects/effect_tag.h"
#include "engine/data/type_builder.h"

namespace battle {

using namespace engine;

void EffectTags::Describe(TypeBuilder<EffectTags>& type)
{
    type.Field("_tags", &EffectTags::_tags);
}

void EffectTags::Read(const DataNode& node, DataReader& reader)
{
    ReadAs(TypeOf<EffectTags>(), this, node, reader);
}

void EffectTags::ReadAs(const TypeInfo& type, void* self, const DataNode& node, DataReader& reader)
{
    // The bare list fills only the tags, so a filter keeps its mode. The other form goes through
    // the caller's type, which lets a derived class read its own fields too.
    if (node.IsList())
        ReadValue(_tags, node, reader);
    else
        reader.ReadFields(type, self, node);

    for (const Ref<EffectTag>& tag : _tags) {
        if (!tag)
            Fail("a list of effect tags has an empty entry");
    }
}

std::uint32_t EffectTags::Mask() const
{
    if (!_mask) {
        std::uint32_t mask = 0;
        for (const Ref<EffectTag>& tag : _tags)
            mask |= tag->ID();
        _mask = mask;
    }
    return *_mask;
}

void MatchingEffectTags::Describe(TypeBuilder<MatchingEffectTags>& type)
{
    type.Base<EffectTags>();
    type.Field("_mode", &MatchingEffectTags::_mode);
}

void MatchingEffectTags::Read(const DataNode& node, DataReader& reader)
{
    ReadAs(TypeOf<MatchingEffectTags>(), this, node, reader);
}

bool MatchingEffectTags::Match(std::uint32_t mask, bool valueIfEmpty) const
{
    if (Count() == 0)
        return valueIfEmpty;
    const std::uint32_t common = Mask() & mask;
    // With tags 0101 against a mask of 0001, the common part is 0001: Any matches, All does not.
    return _mode == ModeType::Any ? common != 0 : common == Mask();
}

}  // namespace battle
