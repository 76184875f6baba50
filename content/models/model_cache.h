#pragma once
// Generated meshes and clips are made once per process and shared by every template that
// shows them (they are never changed after they are made), so building a scene's stock again
// costs only the scene objects.

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>

namespace content {

class ModelCache {
public:
    template <class T, class Make>
    static std::shared_ptr<T> Get(const std::string& key, Make&& make) {
        const std::string slot = std::string(typeid(T).name()) + "/" + key;
        {
            std::lock_guard lock(Mutex());
            auto found = Entries().find(slot);
            if (found != Entries().end()) return std::static_pointer_cast<T>(found->second);
        }
        std::shared_ptr<T> made = make();
        std::lock_guard lock(Mutex());
        return std::static_pointer_cast<T>(Entries().emplace(slot, made).first->second);
    }

private:
    static std::map<std::string, std::shared_ptr<void>>& Entries() {
        static std::map<std::string, std::shared_ptr<void>> entries;
        return entries;
    }
    static std::mutex& Mutex() {
        static std::mutex mutex;
        return mutex;
    }
};

}  // namespace content
