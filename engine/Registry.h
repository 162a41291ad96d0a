// The name-to-factory registry: the engine creates every script by its full class name.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Value.h"

namespace mw {

class Engine;
class Script;

// For actor scripts `actor` is the owner; scene scripts get a null actor.
using ScriptFactory = std::function<std::shared_ptr<Script>(Engine*, ActorPtr)>;

class Registry {
public:
    static Registry& instance();
    void add(const std::string& fullName, ScriptFactory f);
    bool has(const std::string& fullName) const;
    std::shared_ptr<Script> create(const std::string& fullName, Engine* e, ActorPtr actor) const;
    std::vector<std::string> names() const;
    // Other objects created by name for an engine ("scripts.MyAssets").
    using ObjectFactory = std::function<std::shared_ptr<void>(Engine*)>;
    void addObject(const std::string& fullName, ObjectFactory f);
    std::shared_ptr<void> createObject(const std::string& fullName, Engine* e) const;

private:
    std::map<std::string, ScriptFactory> factories_;
    std::map<std::string, ObjectFactory> objects_;
};

template <class T>
void registerScript(const std::string& fullName) {
    Registry::instance().add(fullName, [](Engine* e, ActorPtr a) -> std::shared_ptr<Script> {
        return std::make_shared<T>(e, std::move(a));
    });
}

}  // namespace mw
