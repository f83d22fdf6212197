/*
 * Gives each tag name one bit of a 32-bit mask.
 */
#include "battle/effects/effect_tag.h"

#include "engine/core/error.h"
#include "engine/core/log.h"
#include "engine/core/per_engine.h"

#include <map>

namespace battle {
namespace {

struct TagTable {
    std::map<std::string, std::uint32_t> NameToID;
};

}  // namespace

void EffectTag::OnLoad()
{
    auto& nameToID = engine::PerEngine<TagTable>().NameToID;
    // The count is taken before the insertion: the first name gets 1, the second 2, and the 33rd
    // wraps round to 1.
    const auto [entry, isNew] = nameToID.try_emplace(Name(), 1u << (engine::Count(nameToID) % MaxCount));
    _id = entry->second;
    if (isNew && engine::Count(nameToID) > MaxCount)
        engine::Log::Error("Can't have more than 32 EffectTag asset in the project.");
}

}  // namespace battle
