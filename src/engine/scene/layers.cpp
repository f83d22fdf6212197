/*
 * Answers questions about layer names and collisions from a table that its constructor fills, from
 * the asset if there is one; the free functions only read it. Names must be stored before the
 * collision lists are read, because those refer to layers by name.
 */
#include "engine/scene/layers.h"

#include "engine/core/per_engine.h"
#include "engine/data/assets.h"

#include <algorithm>

namespace engine::Layers {
namespace {

constexpr std::string_view TablePath = "settings/layers.json";

struct LayerTable {
    LayerTable()
    {
        if (!Assets::Exists(TablePath)) {
            // The other names stay empty, and with the line below every layer touches every layer,
            // itself included.
            Names[0] = "Default";
            Collisions.fill(LayerMask::All());
            return;
        }
        DataReader(std::string(TablePath)).Guard([this] { Read(DataNode::Parse(Assets::ReadFile(TablePath))); });
    }

    void Read(const DataNode& table)
    {
        table.RefuseOtherKeys({"names", "collisions"});
        const std::vector<DataNode>& names = table.Require("names").Items();
        if (names.size() > Count)
            Fail("there can be only {} layers", Count);
        std::ranges::transform(names, Names.begin(), &DataNode::AsText);

        for (const auto& [name, others] : table.Require("collisions").Members()) {
            for (const DataNode& other : others.Items())
                Connect(IndexOf(name), IndexOf(other.AsText()));
        }
    }

    // Sets both sides, so one listing is enough: Connect(0, 4) puts bit 4 in mask 0 and bit 0 in
    // mask 4.
    void Connect(int a, int b)
    {
        Collisions[a] = Collisions[a] | LayerMask::Of(b);
        Collisions[b] = Collisions[b] | LayerMask::Of(a);
    }

    int IndexOf(std::string_view name) const
    {
        const auto place = std::ranges::find(Names, name);
        // Unnamed layers hold empty strings, so without the first test an empty name would match
        // one of them.
        if (name.empty() || place == Names.end())
            Fail("there is no layer \"{}\"", name);
        return static_cast<int>(place - Names.begin());
    }

    std::array<std::string, Count> Names;
    std::array<LayerMask, Count> Collisions;
};

}  // namespace

int IndexOf(std::string_view name)
{
    return PerEngine<LayerTable>().IndexOf(name);
}
std::string_view NameOf(int layer)
{
    return At(PerEngine<LayerTable>().Names, layer);
}

LayerMask MaskOf(std::initializer_list<std::string_view> names)
{
    // Starts without any layer; names at places 0 and 2 give binary 101.
    LayerMask mask;
    for (std::string_view name : names)
        mask = mask | LayerMask::Of(IndexOf(name));
    return mask;
}

LayerMask CollisionMask(int layer)
{
    return At(PerEngine<LayerTable>().Collisions, layer);
}

}  // namespace engine::Layers
