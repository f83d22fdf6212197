/*
 * Keeps one current host per engine in a shared slot: a waking host takes the slot, and Current
 * and Quitted read it.
 */
#include "battle/battle_host.h"

#include "engine/core/per_engine.h"
#include "engine/core/ref.h"

namespace battle {
namespace {

engine::Ref<BattleHost>& CurrentHost()
{
    struct Registration {
        engine::Ref<BattleHost> Host;
    };
    return engine::PerEngine<Registration>().Host;
}

}  // namespace

BattleHost* BattleHost::Current()
{
    return CurrentHost().Get();
}

bool BattleHost::Quitted()
{
    const BattleHost* host = Current();
    return host && host->HasQuitted();
}

void BattleHost::BeginHosting()
{
    CurrentHost() = this;
}

void BattleHost::EndHosting()
{
    // A host that another has already replaced must not clear its successor's registration.
    if (Current() == this)
        CurrentHost().Reset();
}

}  // namespace battle
