/*
 * Answers configuration queries from a serialized table of texts. Both GetValue overloads go
 * through LookUp, which logs each hit, and fall back to the caller's default when the key is
 * absent.
 */
#include "backend/dummy_remote_config.h"

#include "engine/core/log.h"
#include "engine/data/type_builder.h"
#include "library/extenders/string_extender.h"

#include <algorithm>

namespace backend {

using namespace engine;

namespace {

std::string_view Trim(std::string_view text)
{
    constexpr std::string_view WhiteSpace = " \t\n\v\f\r";
    // Text of nothing but white space finds no position, and the minimum then removes it all. The
    // next line turns "not found" plus one into 0, which gives an empty result.
    text.remove_prefix(std::min(text.find_first_not_of(WhiteSpace), text.size()));
    return text.substr(0, text.find_last_not_of(WhiteSpace) + 1);
}

}  // namespace

void DummyRemoteConfig::Describe(TypeBuilder<DummyRemoteConfig>& type)
{
    type.Field("_testConfig", &DummyRemoteConfig::_testConfig);
}

bool DummyRemoteConfig::GetValue(std::string_view key, bool defaultValue) const
{
    const std::string* text = LookUp(key);
    if (!text)
        return defaultValue;

    // Case and outer spaces don't matter: " True " gives true. Other words, such as "yes" or "1",
    // log an error and give the default.
    const std::string word = library::ToUpper(Trim(*text));
    if (word == "TRUE" || word == "FALSE")
        return word == "TRUE";
    Log::Error("{}Error on {} value \"{}\": {}", LogPrefix, "bool", *text, "expected true or false");
    return defaultValue;
}

std::string DummyRemoteConfig::GetValue(std::string_view key, const std::string& defaultValue) const
{
    const std::string* text = LookUp(key);
    // The text is returned untrimmed, and an empty entry still wins over the default.
    return text ? *text : defaultValue;
}

// The pointer leads into the table itself; null means that the key is absent.
const std::string* DummyRemoteConfig::LookUp(std::string_view key) const
{
    const auto entry = _testConfig.find(key);
    if (entry == _testConfig.end())
        return nullptr;
    Log::Info("{}{} = \"{}\"", LogPrefix, key, entry->second);
    return &entry->second;
}

}  // namespace backend
