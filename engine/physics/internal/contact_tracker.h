#pragma once
// Follows every touching pair of colliders from step to step and reports to the behaviours
// concerned: trigger enter, stay and exit, and collision enter. An exit means the pair stopped
// touching; a pair ended because one of its colliders went away or changed kind is forgotten
// without a report. Every report is checked against the pairs as they are just before it is
// delivered, because any callback may end pairs (destroying an object, disabling a collider,
// switching a trigger flag).

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/physics/internal/contact_collector.h"

namespace engine::detail {

class ContactTracker {
public:
    // Turns the contacts of the step just taken into pairs and delivers what changed.
    void EndStep(const std::vector<RawContact>& contacts);
    // Forgets every pair of the collider with this id, without reports.
    void EndPairsOf(std::uint32_t colliderId);
    // Forgets, without reports, the pairs of the collider with this id whose kind changes with
    // its trigger flag: those with a solid collider. Its pairs with triggers stay trigger pairs.
    void EndPairsChangingKind(std::uint32_t colliderId);

    std::size_t pairCount() const { return pairs_.size(); }
    // The receiver's own collider of the report being delivered; null between reports and once
    // a callback has destroyed it.
    Collider* touched() const {
        Collider* c = touched_.get();
        return c && !c->isDestroying() ? c : nullptr;
    }

private:
    struct StoredContact {
        Vector3 point;
        Vector3 normal;  // from b towards a
        float separation;
    };
    struct Pair {
        Ref<Collider> a, b;
        bool trigger = false;
        bool reportsCollision = false;
        bool enteredA = false, enteredB = false;
        std::uint64_t lastStep = 0;
        std::vector<StoredContact> contacts;  // of the step of the collision enter
    };
    enum class Kind { Exit, Enter, Stay };
    struct Event {
        std::uint64_t key;
        Kind kind;
    };
    enum class Hook { Enter, Stay, Exit };

    static std::uint64_t Key(std::uint32_t a, std::uint32_t b) { return (std::uint64_t(a) << 32) | b; }
    void Deliver();
    void DeliverExit(Pair& pair);
    template <class Ends>
    void EndPairsWhere(std::uint32_t colliderId, Ends ends);
    // Calls the trigger hook on every receiver of `self`'s side; false once either collider is gone.
    bool SendTrigger(Hook hook, const Ref<Collider>& self, const Ref<Collider>& other);
    bool SendCollision(const Pair& pair, bool toA);
    // Hands `send` every behaviour that hears `self`'s contacts, while both colliders live;
    // false when one of them went away on the way.
    template <class Send>
    bool Deliver(const Ref<Collider>& self, const Ref<Collider>& other, Send send);
    // The behaviours that hear about contacts of `collider`: on its object and on its body's.
    void CollectReceivers(Collider& collider, std::vector<Ref<Behaviour>>& out);

    std::unordered_map<std::uint64_t, Pair> pairs_;
    std::vector<Event> events_, enters_, stays_;
    std::vector<const RawContact*> sorted_;
    std::vector<std::uint64_t> ending_;
    std::uint64_t step_ = 0;
    // Reports never nest: callbacks that end pairs end them without reports.
    std::vector<Ref<Behaviour>> receivers_;
    std::vector<Behaviour*> scratch_;
    bool delivering_ = false;
    Ref<Collider> touched_;
};

}  // namespace engine::detail
