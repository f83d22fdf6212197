#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class CollisionWorld;
struct Proxy;

/// Remembers what overlaps each trigger, and reports the changes once in each physics step.
class TriggerContacts {
public:
    void Step();

private:
    /// A collider for as long as it stays in the world.
    struct Party {
        std::uint64_t Serial = 0;
        int Index = 0;
    };

    /// What is known of the collider at one place of the world.
    struct Record {
        std::uint64_t Serial = 0;
        /// Those that this trigger overlaps. Of two triggers, the older one keeps the pair.
        std::vector<Party> Overlaps;
        std::uint64_t Mark = 0;
    };

    struct Change {
        bool IsEnter;
        Party Trigger;
        Party Other;
    };

    void Collect(const Proxy& trigger, CollisionWorld& world);
    static void Deliver(const Change& change, const CollisionWorld& world);

    std::vector<Record> _records;
    std::vector<Party> _previous;
    std::vector<Change> _changes;
    std::uint64_t _lastMark = 0;
};

}  // namespace engine
