/*
 * Turns the contacts of one step into enter, stay and exit events and calls the behaviours
 * concerned. EndStep sorts and groups the contacts, updates pairs_, queues the events and starts
 * Deliver, which looks each pair up again by key because a callback may have erased it. Ref
 * handles let delivery notice colliders and behaviours that a callback destroyed. EndPairsOf and
 * EndPairsChangingKind erase pairs without queuing anything.
 */
#include "engine/physics/internal/contact_tracker.h"

#include <algorithm>
#include <cassert>

#include "engine/core/scene_object.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"

namespace engine::detail {

namespace {
// Asked right before each call, since an earlier receiver of the same report may have deactivated
// or begun destroying this one.
bool CanReceive(const Behaviour* b) {
    return b && !b->isDestroying() && b->sceneObject().activeInHierarchy() && !b->sceneObject().isDestroying();
}
// One side must have a non-kinematic body, so a kinematic body against a static collider or
// another kinematic body sends no collision report. Trigger pairs do not depend on this.
bool ReportsCollision(const ColliderProxy& a, const ColliderProxy& b) {
    auto dynamic = [](const ColliderProxy& c) { return c.body() && !c.body()->kinematic; };
    return dynamic(a) || dynamic(b);
}
}  // namespace

void ContactTracker::EndStep(const std::vector<RawContact>& contacts) {
    // A nested step would overwrite events_ and receivers_ while Deliver is still walking through
    // them.
    assert(!delivering_ && "a physics step cannot run inside a contact report");
    ++step_;
    sorted_.clear();
    for (const RawContact& c : contacts) sorted_.push_back(&c);
    // Sorting by both ids puts the contacts of a pair side by side for the grouping below and
    // makes the order of reports independent of Bullet's. Within a pair the deepest contact comes
    // first.
    std::sort(sorted_.begin(), sorted_.end(), [](const RawContact* x, const RawContact* y) {
        if (x->a->id != y->a->id) return x->a->id < y->a->id;
        if (x->b->id != y->b->id) return x->b->id < y->b->id;
        return x->distance < y->distance;
    });

    events_.clear();
    enters_.clear();
    stays_.clear();
    for (std::size_t i = 0; i < sorted_.size();) {
        const RawContact& first = *sorted_[i];
        const std::uint64_t key = Key(first.a->id, first.b->id);
        std::size_t end = i;
        while (end < sorted_.size() && sorted_[end]->a == first.a && sorted_[end]->b == first.b) ++end;

        // A pair counts as new when it has no entry, which includes one that was forgotten without
        // a report and touches again.
        auto [it, inserted] = pairs_.try_emplace(key);
        Pair& pair = it->second;
        pair.lastStep = step_;
        if (inserted) {
            pair.a = Ref<Collider>(first.a->collider);
            pair.b = Ref<Collider>(first.b->collider);
            // The kind is settled on entry and later steps reuse it, so the stays and the exit
            // match the enter.
            pair.trigger = first.a->trigger || first.b->trigger;
            pair.reportsCollision = !pair.trigger && ReportsCollision(*first.a, *first.b);
            if (pair.reportsCollision) {
                for (std::size_t k = i; k < end; ++k) {
                    const RawContact& c = *sorted_[k];
                    // The reported point lies halfway between the two surfaces: heights 0.8 and
                    // 1.0 give 0.9.
                    pair.contacts.push_back({(c.pointOnA + c.pointOnB) * 0.5f, c.normal, c.distance});
                }
            }
            if (pair.trigger || pair.reportsCollision) enters_.push_back({key, Kind::Enter});
        }
        // This also runs in the step of the enter, so a new trigger pair hears enter and then stay
        // in the same step.
        if (pair.trigger) stays_.push_back({key, Kind::Stay});
        i = end;
    }

    ending_.clear();
    // Pairs seen in this step carry the current step_; an older number means that they stopped
    // touching.
    for (auto& [key, pair] : pairs_)
        if (pair.lastStep != step_) ending_.push_back(key);
    // The hash map has no defined order, so sorting by key keeps the order of exits repeatable.
    std::sort(ending_.begin(), ending_.end());
    // Exits go out before enters and enters before stays, so an object passing from one trigger
    // into another hears the leaving first.
    for (std::uint64_t key : ending_) events_.push_back({key, Kind::Exit});
    events_.insert(events_.end(), enters_.begin(), enters_.end());
    events_.insert(events_.end(), stays_.begin(), stays_.end());
    Deliver();
}

void ContactTracker::Deliver() {
    delivering_ = true;
    for (std::size_t i = 0; i < events_.size(); ++i) {
        const Event event = events_[i];
        auto it = pairs_.find(event.key);
        if (it == pairs_.end()) continue;  // ended by an earlier callback
        switch (event.kind) {
            case Kind::Exit: {
                // The pair leaves the map before its callbacks run, so nothing they do to pairs_
                // can disturb the handles in use.
                Pair pair = std::move(it->second);
                pairs_.erase(it);
                DeliverExit(pair);
                break;
            }
            case Kind::Enter: {
                if (it->second.trigger) {
                    // Set before sending, because the callbacks may erase the pair and invalidate
                    // the iterator. The flag later decides whether this side hears stay and exit.
                    it->second.enteredA = true;
                    Ref<Collider> a = it->second.a, b = it->second.b;
                    if (!SendTrigger(Hook::Enter, a, b)) break;
                    it = pairs_.find(event.key);
                    if (it == pairs_.end()) break;
                    it->second.enteredB = true;
                    SendTrigger(Hook::Enter, b, a);
                } else {
                    Pair pair = it->second;  // the contacts stay valid whatever the callbacks do
                    it->second.contacts.clear();
                    if (!SendCollision(pair, true)) break;
                    // When the first side's callbacks have ended the pair, the second side is not
                    // told.
                    if (pairs_.count(event.key)) SendCollision(pair, false);
                }
                break;
            }
            case Kind::Stay: {
                Ref<Collider> a = it->second.a, b = it->second.b;
                if (it->second.enteredA && !SendTrigger(Hook::Stay, a, b)) break;
                it = pairs_.find(event.key);
                if (it != pairs_.end() && it->second.enteredB) SendTrigger(Hook::Stay, b, a);
                break;
            }
        }
    }
    events_.clear();
    delivering_ = false;
}

template <class Ends>
void ContactTracker::EndPairsWhere(std::uint32_t colliderId, Ends ends) {
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        // The key holds a's id in the upper 32 bits and b's in the lower: ids 3 and 7 give
        // 0x0000000300000007.
        const bool isA = std::uint32_t(it->first >> 32) == colliderId;
        const bool mine = isA || std::uint32_t(it->first) == colliderId;
        if (mine && ends(it->second, isA)) it = pairs_.erase(it);
        else ++it;
    }
}

void ContactTracker::EndPairsOf(std::uint32_t colliderId) {
    EndPairsWhere(colliderId, [](const Pair&, bool) { return true; });
}

void ContactTracker::EndPairsChangingKind(std::uint32_t colliderId) {
    EndPairsWhere(colliderId, [](const Pair& pair, bool colliderIsA) {
        // A pair whose other collider no longer exists is dropped as well.
        const Collider* other = colliderIsA ? pair.b.get() : pair.a.get();
        return !other || !other->isTrigger();
    });
}

void ContactTracker::DeliverExit(Pair& pair) {
    if (!pair.trigger) return;
    // A side hears the exit only if its enter was started, which keeps the two matched even when
    // delivery broke off between the sides.
    if (pair.enteredA && !SendTrigger(Hook::Exit, pair.a, pair.b)) return;
    if (pair.enteredB) SendTrigger(Hook::Exit, pair.b, pair.a);
}

void ContactTracker::CollectReceivers(Collider& collider, std::vector<Ref<Behaviour>>& out) {
    scratch_.clear();
    SceneObject& object = collider.sceneObject();
    object.GetComponents<Behaviour>(scratch_);
    // The body's object is added only when it differs from the collider's own; otherwise its
    // behaviours would hear the report twice.
    if (Rigidbody* body = collider.attachedRigidbody(); body && &body->sceneObject() != &object)
        body->sceneObject().GetComponents<Behaviour>(scratch_);
    for (Behaviour* b : scratch_) out.emplace_back(b);
}

// The receivers are gathered as handles before the first call, so components added by a callback
// are left out and destroyed ones read as null. Callers must pass a live `self`, which is
// dereferenced at once. The last check catches a collider that the final receiver destroyed.
template <class Send>
bool ContactTracker::Deliver(const Ref<Collider>& self, const Ref<Collider>& other, Send send) {
    receivers_.clear();
    CollectReceivers(*self, receivers_);
    touched_ = self;
    bool alive = true;
    for (const Ref<Behaviour>& r : receivers_) {
        if (!self || !other) {
            alive = false;
            break;
        }
        Behaviour* b = r.get();
        if (CanReceive(b)) send(*b);
    }
    touched_ = nullptr;
    return alive && self && other;
}

bool ContactTracker::SendTrigger(Hook hook, const Ref<Collider>& selfRef, const Ref<Collider>& otherRef) {
    if (!selfRef || !otherRef) return false;
    // Keep our own handles: the pair that lent these may be erased by a callback.
    Ref<Collider> self = selfRef, other = otherRef;
    return Deliver(self, other, [&](Behaviour& b) {
        switch (hook) {
            case Hook::Enter: BehaviourHooks::TriggerEnter(b, *other); break;
            case Hook::Stay: BehaviourHooks::TriggerStay(b, *other); break;
            case Hook::Exit: BehaviourHooks::TriggerExit(b, *other); break;
        }
    });
}

bool ContactTracker::SendCollision(const Pair& pair, bool toA) {
    Ref<Collider> self = toA ? pair.a : pair.b;
    Ref<Collider> other = toA ? pair.b : pair.a;
    if (!self || !other) return false;
    Collision collision;
    collision.thisCollider = self.get();
    collision.collider = other.get();
    collision.rigidbody = other->attachedRigidbody();
    collision.contacts.reserve(pair.contacts.size());
    for (const StoredContact& c : pair.contacts)
        collision.contacts.push_back({c.point, toA ? c.normal : -c.normal, c.separation, self.get(), other.get()});

    return Deliver(self, other, [&](Behaviour& b) {
        // Looked up again for each receiver, since an earlier one may have disabled or removed the
        // other side's body.
        collision.rigidbody = other->attachedRigidbody();
        BehaviourHooks::CollisionEnter(b, collision);
    });
}

}  // namespace engine::detail
