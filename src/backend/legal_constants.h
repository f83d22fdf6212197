#pragma once

#include "engine/data/asset.h"
#include "engine/data/type_info.h"

namespace backend {

/// The addresses of the publisher's legal pages, which "settings/legal.json" holds.
class LegalConstants final : public engine::Asset {
public:
    static const std::string& TermsOfServiceUrl();
    static const std::string& PrivacyPolicyUrl();

    static void Describe(engine::TypeBuilder<LegalConstants>& type);

private:
    std::string _termsOfServiceUrl;
    std::string _privacyPolicyUrl;
};

}  // namespace backend
