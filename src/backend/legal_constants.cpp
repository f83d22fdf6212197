/*
 * Reads both legal addresses from one settings asset, which each accessor requests from Assets
 * anew, so no instance is kept here.
 */
#include "backend/legal_constants.h"

#include "engine/data/assets.h"
#include "engine/data/type_builder.h"

namespace backend {

using namespace engine;

namespace {

constexpr std::string_view AssetPath = "settings/legal.json";

}  // namespace

void LegalConstants::Describe(TypeBuilder<LegalConstants>& type)
{
    type.Field("_termsOfServiceUrl", &LegalConstants::_termsOfServiceUrl).Required();
    type.Field("_privacyPolicyUrl", &LegalConstants::_privacyPolicyUrl).Required();
}

const std::string& LegalConstants::TermsOfServiceUrl()
{
    // The reference points into the loaded asset and is valid only as long as that asset lives.
    return Assets::Load<LegalConstants>(AssetPath)._termsOfServiceUrl;
}

const std::string& LegalConstants::PrivacyPolicyUrl()
{
    return Assets::Load<LegalConstants>(AssetPath)._privacyPolicyUrl;
}

}  // namespace backend
