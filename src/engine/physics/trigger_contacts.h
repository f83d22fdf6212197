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
        /// Where the last step's list holds those that this trigger overlaps. Of two triggers, the older one keeps the
        /// pair.
        int FirstOverlap = 0;
        int OverlapCount = 0;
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
    // The overlaps of all triggers, of this step and of the last, so that they take no allocation once grown.
    std::vector<Party> _overlaps;
    std::vector<Party> _lastOverlaps;
    std::vector<Change> _changes;
    std::uint64_t _lastMark = 0;
};

}  // namespace engine
