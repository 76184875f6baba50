#pragma once
// Scenes: builder functions registered under an index and a name. Loading happens at the end
// of the frame: every root object not kept on scene loads is destroyed, the level clock
// restarts and the builder creates the new scene's content inside a SceneBuild, so that the
// content wakes once the builder has set its fields.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneManager {
public:
    using Builder = std::function<void()>;

    void Register(int index, std::string name, Builder builder);
    bool Has(int index) const;
    std::optional<int> IndexOf(std::string_view name) const;

    // Asks for a scene to be loaded at the end of this frame (the last request wins).
    void Load(int index);
    void Load(std::string_view name);
    bool loadPending() const { return pending_.has_value(); }

    // The scene that is loaded now; -1 before the first load.
    int activeIndex() const { return active_; }
    std::string activeName() const;
    // How many scenes have been loaded so far.
    int loadCount() const { return loads_; }

    static SceneManager& current();

private:
    friend class Engine;
    // Carries out a pending load; returns true if one happened.
    bool ApplyPending();

    struct Entry {
        int index;
        std::string name;
        Builder builder;
    };
    std::vector<Entry> scenes_;
    std::optional<int> pending_;
    int active_ = -1;
    int loads_ = 0;
};

}  // namespace engine
