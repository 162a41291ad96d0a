/*
 * Maps full names to factories, with scripts and untyped objects in separate tables, so one name
 * can stand in both.
 */
#include "engine/Registry.h"

#include "engine/Script.h"

namespace mw {

Registry& Registry::instance() {
    // Built on first use, so even a call during static initialisation finds it ready.
    static Registry r;
    return r;
}

// Adding a name again replaces its factory.
void Registry::add(const std::string& fullName, ScriptFactory f) { factories_[fullName] = std::move(f); }
bool Registry::has(const std::string& fullName) const { return factories_.count(fullName) != 0; }

std::shared_ptr<Script> Registry::create(const std::string& fullName, Engine* e, ActorPtr actor) const {
    auto it = factories_.find(fullName);
    // An unknown name gives null, which callers must check for.
    if (it == factories_.end()) return nullptr;
    return it->second(e, std::move(actor));
}

std::vector<std::string> Registry::names() const {
    std::vector<std::string> out;
    for (const auto& [k, v] : factories_) out.push_back(k);
    return out;
}

void Registry::addObject(const std::string& fullName, ObjectFactory f) { objects_[fullName] = std::move(f); }
// The void pointer carries no type: the caller must know what to cast it to.
std::shared_ptr<void> Registry::createObject(const std::string& fullName, Engine* e) const {
    auto it = objects_.find(fullName);
    return it == objects_.end() ? nullptr : it->second(e);
}

}  // namespace mw
