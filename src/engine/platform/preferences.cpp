/*
 * Keeps the preferences in memory as one JSON map per engine. Load fills it from the file, the
 * setters change it and mark it, and Flush or Save writes the whole map back through
 * Files::Replace. Two flags decide whether a write is due, so Load has to come before the setters,
 * or it would replace what they stored.
 */
#include "engine/platform/preferences.h"

#include "engine/core/error.h"
#include "engine/core/log.h"
#include "engine/core/per_engine.h"
#include "engine/data/data_node.h"
#include "engine/math/scalar.h"
#include "engine/platform/application.h"
#include "engine/platform/files.h"

namespace engine::Preferences {
namespace {

// IsChanged means a change since the last try at writing, and HasFailed that the last try did not
// succeed.
struct Store {
    DataNode Values = DataNode::MakeMap();
    bool IsChanged = false;
    bool HasFailed = false;
};

// Null stands for both a missing key and a value of another kind, so the getters need only one
// test for their fallback.
const DataNode* Find(std::string_view key, DataNode::Kind kind)
{
    const DataNode* value = PerEngine<Store>().Values.Find(key);
    return value && value->GetKind() == kind ? value : nullptr;
}

void Set(std::string_view key, DataNode value)
{
    Store& store = PerEngine<Store>();
    const DataNode* old = store.Values.Find(key);
    // Storing an equal value again does not mark the store, which spares a write of the file.
    if (old && old->ToJson() == value.ToJson())
        return;
    store.Values.Set(key, std::move(value));
    store.IsChanged = true;
}

// Allows only numbers and texts at the top level. The results of AsInt and AsFloat are dropped; an
// exception from them would stop the load here instead of in a later getter.
void Validate(const DataNode& values)
{
    for (const auto& [key, value] : values.Members()) {
        if (value.GetKind() == DataNode::Kind::Integer)
            value.AsInt();
        else if (value.IsNumber())
            value.AsFloat();
        else if (!value.IsText())
            Fail("\"{}\" is neither a number nor a text", key);
    }
}

void Write(Store& store)
{
    // Both flags are set as for a failure, and HasFailed is cleared only after the file has been
    // replaced. After an exception Flush therefore rests until the next change, while Save tries
    // again.
    store.IsChanged = false;
    store.HasFailed = true;
    try {
        std::filesystem::create_directories(Application::DataFolder());
        Files::Replace(FilePath(), store.Values.ToJson(2) + '\n');
        store.HasFailed = false;
    } catch (const std::exception& error) {
        Log::Error("The preferences were not saved. {}", error.what());
    }
}

}  // namespace

bool Has(std::string_view key)
{
    return PerEngine<Store>().Values.Find(key) != nullptr;
}

int GetInt(std::string_view key, int fallback)
{
    const DataNode* value = Find(key, DataNode::Kind::Integer);
    return value ? value->AsInt() : fallback;
}

float GetFloat(std::string_view key, float fallback)
{
    const DataNode* value = Find(key, DataNode::Kind::Number);
    return value ? value->AsFloat() : fallback;
}

std::string GetString(std::string_view key, std::string_view fallback)
{
    const DataNode* value = Find(key, DataNode::Kind::Text);
    return value ? value->AsText() : std::string(fallback);
}

void SetInt(std::string_view key, int value)
{
    Set(key, value);
}
void SetFloat(std::string_view key, float value)
{
    Set(key, static_cast<double>(value));
}
void SetString(std::string_view key, std::string_view value)
{
    Set(key, std::string(value));
}

void Delete(std::string_view key)
{
    Store& store = PerEngine<Store>();
    // Has must be asked before the removal, and a key that was not there leaves the store
    // unmarked.
    store.IsChanged |= Has(key);
    store.Values.Remove(key);
}

void DeleteAll()
{
    // The other members take their defaults: an empty map and no failure.
    PerEngine<Store>() = {.IsChanged = true};
}

std::string FilePath()
{
    return (Application::DataFolder() / "preferences.json").string();
}

void Load()
{
    // A folder that cannot be made is no reason to stop: each write reports it.
    std::error_code ignored;
    std::filesystem::create_directories(Application::DataFolder(), ignored);
    try {
        if (!std::filesystem::exists(FilePath()))
            return;
        DataNode values = DataNode::Parse(Files::Read(FilePath()));
        // Comes before the assignment, so a file that is refused leaves the store as it was.
        Validate(values);
        // Both flags start out false, so loading alone causes no write.
        PerEngine<Store>() = {std::move(values)};
    } catch (const std::exception& error) {
        Fail("The preferences in {} cannot be read: {}", FilePath(), error.what());
    }
}

void Flush()
{
    if (Store& store = PerEngine<Store>(); store.IsChanged)
        Write(store);
}

void Save()
{
    if (Store& store = PerEngine<Store>(); store.IsChanged || store.HasFailed)
        Write(store);
}

}  // namespace engine::Preferences
