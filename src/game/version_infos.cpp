/*
 * Writes the version, with a "v" before it, into the label on the first frame, then deactivates
 * the whole object unless the build is a debug one.
 */
#include "game/version_infos.h"

#include "engine/data/type_builder.h"
#include "engine/platform/application.h"
#include "engine/ui/label.h"

namespace game {

using namespace engine;

void VersionInfos::Describe(TypeBuilder<VersionInfos>& type)
{
    type.Field("_text", &VersionInfos::_text).Required();
}

std::string_view VersionInfos::Version()
{
    return Application::Version();
}

void VersionInfos::OnFirstFrame()
{
    _text->SetText(fmt::format("v{}", Version()));
    if (!Application::IsDebugBuild())
        GetObject().SetActive(false);
}

}  // namespace game
