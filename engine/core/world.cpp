/*
 * Keeps scene objects in one owning table and drives components through waking, enabling,
 * starting, updating and destruction. Creation, copying and reparenting feed RefreshActive, which
 * recomputes whether an object is active and runs hooks only where that answer flips. Enabling a
 * behaviour puts it in the active list that the update phases walk and queues its Start, and the
 * phases skip it until RunStarts has handled that queue. Hooks may call back into the world at
 * nearly any point, so flags are set before a hook runs and conditions are tested again after it.
 * Deferred destruction waits in a queue for FlushDestroys.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <cassert>
#include <typeinfo>

#include "engine/core/callback_guard.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

namespace {
World* currentWorld = nullptr;

// Parents come before their children and siblings keep their order; Instantiate and DestroyNow
// both depend on this.
void CollectPreorder(const SceneObject& object, std::vector<const SceneObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object.transform().children()) CollectPreorder(child->sceneObject(), out);
}

void CollectPreorder(SceneObject& object, std::vector<SceneObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object.transform().children()) CollectPreorder(child->sceneObject(), out);
}
}  // namespace

World::World() {
    // The first world stays current; another one made while it exists does not take its place.
    if (!currentWorld) currentWorld = this;
    RoutineScheduler::SetCurrent(&routines_);
}

World::~World() {
    // Runs while this world can still be reached through current(), because the OnDisable and
    // OnDestroy hooks it triggers may ask for it.
    Clear();
    if (currentWorld == this) currentWorld = nullptr;
    RoutineScheduler::SetCurrent(nullptr);
}

World& World::current() {
    assert(currentWorld && "no engine world exists");
    return *currentWorld;
}

bool World::exists() { return currentWorld != nullptr; }

std::size_t World::objectCount() const { return objects_.size(); }

// --- creation ---

SceneObject& World::CreateObject(std::string name, Transform* parent) {
    std::unique_ptr<SceneObject> object(new SceneObject(*this, std::move(name)));
    SceneObject& ref = *object;
    // slot_ mirrors the object's index in objects_, which lets Free remove it without a search.
    ref.slot_ = static_cast<int>(objects_.size());
    objects_.push_back(std::move(object));
    if (parent) {
        ref.transform_.parent_ = parent;
        parent->children_.push_back(&ref.transform_);
    } else {
        roots_.push_back(&ref.transform_);
    }
    RefreshActive(ref);
    return ref;
}

void World::AttachComponent(SceneObject& object, std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner_ = &object;
    // The component is in the list before its hooks run, so Awake already finds it on the object.
    // On an inactive object it just waits there until BecomeActive reaches it.
    object.components_.push_back(std::move(component));
    if (!object.activeInHierarchy_ || object.destroying_) return;
    if (HoldWake(object)) return;
    Wake(c);
    // Tested afresh because Awake may have disabled or destroyed the component, deactivated the
    // object, or already caused the enabling.
    if (c.enabled_ && !c.enabledState_ && object.activeInHierarchy_ && !c.destroying_) Enable(c);
}

void World::Wake(Component& c) {
    if (c.awoken_) return;
    // Set before the hook, so that activity caused by Awake itself cannot run Awake a second time.
    c.awoken_ = true;
    detail::RunGuarded(c, "Awake", [&] { c.Awake(); });
}

// --- building ---

bool World::HoldWake(SceneObject& object) {
    if (buildDepth_ == 0) return false;
    // The flag keeps an object in the list once, at its first position, however many of its
    // components ask to wake during the build.
    if (!object.wakeHeld_) {
        object.wakeHeld_ = true;
        held_.emplace_back(&object);
    }
    return true;
}

void World::BeginBuild() { ++buildDepth_; }

void World::EndBuild() {
    assert(buildDepth_ > 0 && "a build ends that never began");
    // Builds nest: only the outermost end wakes anything.
    if (--buildDepth_ > 0) return;
    // Hooks run below may start another build; it keeps its own list.
    std::vector<Ref<SceneObject>> held = std::move(held_);
    // A moved-from vector has unspecified contents, so it is emptied explicitly before hooks can
    // add to it.
    held_.clear();
    // All flags are cleared before the first hook runs; otherwise a build opened by a hook could
    // not hold an object that is still waiting in this list.
    for (auto& ref : held)
        if (SceneObject* o = ref.get()) o->wakeHeld_ = false;
    for (auto& ref : held)
        if (SceneObject* o = ref.get(); o && o->activeInHierarchy_ && !o->destroying_) BecomeActive(*o);
}

SceneObject& World::Instantiate(const SceneObject& original, Transform* parent, bool keepWorld) {
    std::vector<const SceneObject*> nodes;
    CollectPreorder(original, nodes);

    // Every object, transform and component of the tree gets the cell its copy will use, so
    // that Refs copied along with the components point inside the copy.
    detail::HandleMap map;
    // Room for two entries per node (object and transform) plus two components on average: 3 nodes
    // reserve 12.
    map.reserve(nodes.size() * 4);
    for (const SceneObject* node : nodes) {
        map.emplace(node->handle().get(), std::make_shared<detail::Handle>());
        map.emplace(node->transform().handle().get(), std::make_shared<detail::Handle>());
        for (auto& c : node->components_)
            if (c && !c->destroying_) map.emplace(c->handle().get(), std::make_shared<detail::Handle>());
    }

    std::vector<SceneObject*> copies;
    copies.reserve(nodes.size());
    // The previous map is put back after the loop instead of being cleared, so a copy made during
    // another copy does not disturb the outer one.
    detail::HandleMap* previous = detail::ActiveHandleMap();
    detail::SetActiveHandleMap(&map);
    for (const SceneObject* node : nodes) {
        std::unique_ptr<SceneObject> copy(new SceneObject(*this, *node));
        SceneObject& ref = *copy;
        ref.slot_ = static_cast<int>(objects_.size());
        objects_.push_back(std::move(copy));
        if (node != &original) {
            // The parent was copied earlier in pre-order.
            const SceneObject& originalParent = node->transform().parent()->sceneObject();
            // nodes and copies run in parallel, so an index in one is valid in the other. For a
            // root with children P and Q, where P has a child R, the order is root, P, R, Q: R
            // finds its parent P at index 1, and copies[1] is P's copy.
            auto it = std::find(nodes.begin(), nodes.end(), &originalParent);
            Transform& parentCopy = copies[static_cast<std::size_t>(it - nodes.begin())]->transform_;
            ref.transform_.parent_ = &parentCopy;
            parentCopy.children_.push_back(&ref.transform_);
        }
        for (auto& c : node->components_) {
            // The same test as when the map was filled, so the components copied here are those
            // that were given a handle.
            if (!c || c->destroying_) continue;
            std::unique_ptr<Component> cc = c->Clone();
            // Catches a class that inherits its base's Clone and would be copied as the base type.
            // The check disappears when NDEBUG is defined.
            assert(typeid(*cc) == typeid(*c) && "a component type lacks its ENGINE_COMPONENT");
            cc->owner_ = &ref;
            ref.components_.push_back(std::move(cc));
        }
        copies.push_back(&ref);
    }
    detail::SetActiveHandleMap(previous);

    // The whole copy exists: components remap what Refs do not remap by themselves.
    const CloneMap clones(map);
    // Indexed with the size read again each time, since OnCopied may add components and reallocate
    // the vector.
    for (SceneObject* copy : copies)
        for (std::size_t i = 0; i < copy->components_.size(); ++i) {
            Component& c = *copy->components_[i];
            detail::RunGuarded(c, "OnCopied", [&] { c.OnCopied(clones); });
        }

    SceneObject& root = *copies.front();
    const Transform& source = original.transform();
    root.transform_.parent_ = parent;
    if (parent) parent->children_.push_back(&root.transform_);
    else roots_.push_back(&root.transform_);
    // Without a parent the copy always takes the original's world placement; with a parent and no
    // keepWorld the copied local values stand.
    if (!parent || keepWorld) {
        Vector3 scale = source.lossyScale();
        if (parent) {
            Vector3 parentScale = parent->lossyScale();
            // Turns the world scale into a local one: a source scale of 6 under a parent scale of
            // 2 gives 3. A zero parent scale has no quotient, so the source value is kept as it
            // is.
            auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
            scale = Vector3(divide(scale.x, parentScale.x), divide(scale.y, parentScale.y), divide(scale.z, parentScale.z));
        }
        root.transform_.localScale_ = scale;
        root.transform_.SetPositionAndRotation(source.position(), source.rotation());
    }
    // The parent and scale were written straight into the fields, so the change is recorded here,
    // also when no placement was set above.
    root.transform_.MarkChanged();
    // Activation walks the tree top-down: Awake and OnEnable run in pre-order.
    RefreshActive(root);
    return root;
}

// --- activation ---

void World::RefreshActive(SceneObject& object) {
    Transform* parent = object.transform_.parent_;
    bool parentActive = parent ? parent->owner_->activeInHierarchy_ : true;
    // An object is active only if it is switched on itself, its parent is active and it is not
    // being destroyed; a root counts as having an active parent.
    bool now = object.activeSelf_ && parentActive && !object.destroying_;
    if (now != object.activeInHierarchy_) {
        object.activeInHierarchy_ = now;
        if (now) BecomeActive(object);
        else BecomeInactive(object);
    }
    // Children follow; a hook above may already have changed some of them.
    std::vector<Transform*> children = object.transform_.children_;
    for (Transform* child : children) {
        SceneObject& c = *child->owner_;
        // Only children whose stored state disagrees are visited. When the parent goes inactive, a
        // child that was switched off itself is already inactive, so its whole subtree is left
        // alone.
        bool expected = c.activeSelf_ && object.activeInHierarchy_ && !c.destroying_;
        if (expected != c.activeInHierarchy_) RefreshActive(c);
    }
}

void World::BecomeActive(SceneObject& object) {
    if (HoldWake(object)) return;
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        // A hook of an earlier component may have deactivated the object; the remaining components
        // then wait for the next activation.
        if (!object.activeInHierarchy_) return;
        Component* c = object.components_[i].get();
        if (!c || c->destroying_) continue;
        // Awake and OnEnable of one component both run before the next component's Awake.
        Wake(*c);
        if (c->enabled_ && !c->enabledState_ && object.activeInHierarchy_ && !c->destroying_) Enable(*c);
    }
}

void World::BecomeInactive(SceneObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component* c = object.components_[i].get();
        if (!c) continue;
        // enabled_ is left untouched, so the component is enabled again when the object comes
        // back.
        if (c->enabledState_) Disable(*c);
        // Routines stop here even for behaviours that were disabled already. Disable does not stop
        // them, so switching off just the component takes a different path from deactivating its
        // object.
        if (auto* b = dynamic_cast<Behaviour*>(c)) b->routines_.StopAll();
    }
}

// enabled_ is the requested setting and enabledState_ records whether enabling was carried out;
// this brings the second in line with the first. On an inactive object nothing happens, as
// BecomeActive reads enabled_ later.
void World::ComponentEnabledChanged(Component& c) {
    if (c.destroying_ || !c.owner_->activeInHierarchy_) return;
    if (c.enabled_ && !c.enabledState_) {
        if (HoldWake(*c.owner_)) return;
        Wake(c);
        if (c.enabled_ && !c.enabledState_ && c.owner_->activeInHierarchy_) Enable(c);
    } else if (!c.enabled_ && c.enabledState_) {
        Disable(c);
    }
}

void World::Enable(Component& c) {
    c.enabledState_ = true;
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        AddActive(*b);
        // Start is queued once per behaviour: disabling and enabling it again before RunStarts
        // finds startPending_ still set and adds no second entry.
        if (!b->started_ && !b->startPending_) {
            b->startPending_ = true;
            pendingStarts_.emplace_back(b);
        }
    }
    detail::RunGuarded(c, "OnEnable", [&] { c.OnEnable(); });
}

void World::Disable(Component& c) {
    c.enabledState_ = false;
    if (auto* b = dynamic_cast<Behaviour*>(&c)) RemoveActive(*b);
    detail::RunGuarded(c, "OnDisable", [&] { c.OnDisable(); });
}

void World::AddActive(Behaviour& b) {
    if (b.activeSlot_ >= 0) return;
    b.activeSlot_ = static_cast<int>(active_.size());
    active_.push_back(&b);
}

void World::RemoveActive(Behaviour& b) {
    if (b.activeSlot_ < 0) return;
    // Leaves a hole instead of erasing, because a phase may be walking the list by index and a
    // shift would make it skip a behaviour.
    active_[static_cast<std::size_t>(b.activeSlot_)] = nullptr;
    b.activeSlot_ = -1;
    activeHoles_ = true;
}

void World::CompactActive() {
    if (!activeHoles_) return;
    std::size_t out = 0;
    for (Behaviour* b : active_) {
        if (!b) continue;
        // Survivors move down in order and learn their new slot: with slot 1 of three empty, the
        // behaviour in slot 2 moves to slot 1 and the size becomes 2.
        b->activeSlot_ = static_cast<int>(out);
        active_[out++] = b;
    }
    active_.resize(out);
    activeHoles_ = false;
}

// --- phases ---

void World::RunStarts() {
    // Starts may enable further behaviours; those start in this pass too.
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
        Behaviour* b = pendingStarts_[i].get();
        if (!b || b->started_) continue;
        if (!b->enabledState_) {
            // Not enabled any more: it starts when it is enabled again.
            b->startPending_ = false;
            continue;
        }
        // Marked before the call, so a Start that disables and re-enables its own behaviour does
        // not queue another one.
        b->started_ = true;
        b->startPending_ = false;
        detail::RunGuarded(*b, "Start", [&] { b->Start(); });
    }
    pendingStarts_.clear();
}

void World::RunFixedUpdates() {
    // The count is fixed on entry: behaviours enabled during the pass are first considered in the
    // next one, while those disabled during it read as null and are skipped.
    for (std::size_t i = 0, n = active_.size(); i < n; ++i)
        if (Behaviour* b = active_[i]; b && b->started_) detail::RunGuarded(*b, "FixedUpdate", [&] { b->FixedUpdate(); });
    CompactActive();
}

void World::RunUpdates() {
    for (std::size_t i = 0, n = active_.size(); i < n; ++i)
        if (Behaviour* b = active_[i]; b && b->started_) detail::RunGuarded(*b, "Update", [&] { b->Update(); });
    CompactActive();
}

void World::RunLateUpdates() {
    for (std::size_t i = 0, n = active_.size(); i < n; ++i)
        if (Behaviour* b = active_[i]; b && b->started_) detail::RunGuarded(*b, "LateUpdate", [&] { b->LateUpdate(); });
    CompactActive();
}

void World::SendApplicationQuit() {
    // Works on a snapshot, so hooks can enable or disable behaviours without disturbing the walk.
    // Behaviours whose Start has not run are included.
    std::vector<Ref<Behaviour>> targets(active_.begin(), active_.end());
    for (auto& b : targets)
        if (Behaviour* target = b.get()) detail::RunGuarded(*target, "OnApplicationQuit", [&] { target->OnApplicationQuit(); });
}

// --- destruction ---

void World::Destroy(SceneObject& object, float delay) {
    if (object.destroying_) return;
    // A negative delay counts as zero: at time 10, a delay of 2.5 is due at 12.5 and a delay of -1
    // at 10. Even then the target keeps running until FlushDestroys, since destroying_ is not set
    // here.
    pendingDestroys_.push_back({Ref<Object>(&object), Time::time + std::max(0.0f, delay), true});
}

void World::Destroy(Component& component, float delay) {
    if (component.destroying_) return;
    pendingDestroys_.push_back({Ref<Object>(&component), Time::time + std::max(0.0f, delay), false});
}

void World::DestroyImmediate(SceneObject& object) { DestroyNow(object); }
void World::DestroyImmediate(Component& component) { DestroyNow(component); }

void World::FlushDestroys() {
    // Destroying may ask for more destruction; those due now are carried out in this pass.
    for (int pass = 0; pass < 16; ++pass) {
        // The passes end once one finds nothing to destroy. The limit of 16 stops hooks that keep
        // requesting destruction from holding up the frame; what remains waits for the next flush.
        bool any = false;
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (auto& p : pendingDestroys_) {
            if (!p.target) continue;
            (p.dueTime <= Time::time ? due : later).push_back(std::move(p));
        }
        // Put back before any hook runs, so that requests made by the hooks join this queue and
        // are not overwritten.
        pendingDestroys_ = std::move(later);
        for (auto& p : due) {
            if (!p.target) continue;
            any = true;
            if (p.isObject) DestroyNow(*static_cast<SceneObject*>(p.target.get()));
            else DestroyNow(*static_cast<Component*>(p.target.get()));
        }
        if (!any) break;
    }
    // Freed only now, so a component destroyed from within its own hook stays in memory while that
    // hook returns.
    graveyard_.clear();
}

void World::DestroyNow(Component& c) {
    if (c.destroying_) return;
    // Marked first, so that a hook below that destroys the component again does nothing.
    c.destroying_ = true;
    SceneObject& owner = *c.owner_;
    if (c.enabledState_) Disable(c);
    if (auto* b = dynamic_cast<Behaviour*>(&c)) b->routines_.StopAll();
    // OnDestroy is paired with Awake: a component that never woke is removed silently.
    if (c.awoken_) detail::RunGuarded(c, "OnDestroy", [&] { c.OnDestroy(); });
    for (auto& slot : owner.components_) {
        if (slot.get() == &c) {
            graveyard_.push_back(std::move(slot));
            break;
        }
    }
    owner.components_.erase(std::remove(owner.components_.begin(), owner.components_.end(), nullptr),
                            owner.components_.end());
}

void World::DestroyNow(SceneObject& object) {
    if (object.destroying_) return;
    std::vector<SceneObject*> nodes;
    CollectPreorder(object, nodes);
    std::vector<Ref<SceneObject>> refs(nodes.begin(), nodes.end());
    // The whole tree is marked before any hook, so a hook that destroys one of these objects again
    // has no effect.
    for (SceneObject* node : nodes) node->destroying_ = true;

    for (auto& node : refs) {
        if (!node) continue;
        if (node->activeInHierarchy_) {
            node->activeInHierarchy_ = false;
            BecomeInactive(*node);
        }
        // Covers objects that were already inactive, which the branch above passes over, and
        // routines begun by the OnDisable hooks.
        for (auto& c : node->components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) b->routines_.StopAll();
    }
    // A separate loop, so the OnDisable hooks of the whole tree come before the first OnDestroy.
    for (auto& node : refs) {
        if (!node) continue;
        for (std::size_t i = 0; i < node->components_.size(); ++i) {
            Component* c = node->components_[i].get();
            if (!c || c->destroying_) continue;
            c->destroying_ = true;
            if (c->awoken_) detail::RunGuarded(*c, "OnDestroy", [&] { c->OnDestroy(); });
        }
    }

    // Detach the tree, then free it leaves first.
    if (object.transform_.parent_ || std::find(roots_.begin(), roots_.end(), &object.transform_) != roots_.end()) {
        auto& list = object.transform_.SiblingList();
        list.erase(std::remove(list.begin(), list.end(), &object.transform_), list.end());
        object.transform_.parent_ = nullptr;
    }
    // Reverse pre-order reaches children before their parents.
    for (auto it = refs.rbegin(); it != refs.rend(); ++it)
        if (*it) Free(**it);
}

void World::Free(SceneObject& object) {
    Transform* parent = object.transform_.parent_;
    if (parent) {
        auto& list = parent->children_;
        list.erase(std::remove(list.begin(), list.end(), &object.transform_), list.end());
    }
    for (Transform* child : object.transform_.children_) child->parent_ = nullptr;
    std::size_t slot = static_cast<std::size_t>(object.slot_);
    std::unique_ptr<SceneObject> owned = std::move(objects_[slot]);
    // The last object fills the gap: freeing slot 1 of 5 moves the object from slot 4 to slot 1
    // and updates its slot_. For the last slot itself there is nothing to move.
    if (slot + 1 != objects_.size()) {
        objects_[slot] = std::move(objects_.back());
        objects_[slot]->slot_ = static_cast<int>(slot);
    }
    objects_.pop_back();
    // The destructor runs only after the table is consistent again.
    owned.reset();
}

void World::ClearScene() {
    // Collected first, because DestroyNow removes entries from roots_. Only the root's flag
    // counts; descendants share its fate.
    std::vector<Ref<SceneObject>> doomed;
    for (Transform* root : roots_)
        if (!root->owner_->survivesSceneLoad_) doomed.emplace_back(root->owner_);
    for (auto& o : doomed)
        if (o) DestroyNow(*o);
    pendingStarts_.erase(std::remove_if(pendingStarts_.begin(), pendingStarts_.end(), [](auto& r) { return !r; }),
                         pendingStarts_.end());
    graveyard_.clear();
}

void World::Clear() {
    while (!roots_.empty()) DestroyNow(*roots_.back()->owner_);
    while (!objects_.empty()) {  // anything left detached
        SceneObject& o = *objects_.back();
        // DestroyNow returns at once for an object already marked, so such an object is freed
        // directly; otherwise this loop would never end.
        if (o.destroying_) Free(o);
        else DestroyNow(o);
    }
    pendingDestroys_.clear();
    pendingStarts_.clear();
    graveyard_.clear();
    CompactActive();
}

// Searches root by root in list order, parents before children, and returns null if no active
// object matches.
SceneObject* World::Find(std::string_view name) const {
    std::vector<const SceneObject*> nodes;
    for (Transform* root : roots_) {
        nodes.clear();
        CollectPreorder(root->sceneObject(), nodes);
        for (const SceneObject* n : nodes)
            if (n->activeInHierarchy_ && n->name == name) return const_cast<SceneObject*>(n);
    }
    return nullptr;
}

}  // namespace engine
