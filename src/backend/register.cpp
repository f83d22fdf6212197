/*
 * Registers the library's types first, then this layer's concrete ones. The abstract services are
 * represented by their dummy implementations.
 */
#include "backend/register.h"

#include "backend/ads_test.h"
#include "backend/dummy_ads.h"
#include "backend/dummy_analytics.h"
#include "backend/dummy_remote_config.h"
#include "backend/legal_constants.h"
#include "engine/data/type_registry.h"
#include "library/register.h"

namespace backend {

void RegisterBackend(engine::TypeRegistry& types)
{
    library::RegisterLibrary(types);
    types.Add<AdsTest, DummyAds, DummyAnalytics, DummyRemoteConfig, LegalConstants>();
}

}  // namespace backend
