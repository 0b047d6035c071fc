/*
 * Holds the process-wide registry of component classes and logs messages sent with a wrongly typed
 * argument.
 */
#include "engine/core/ComponentType.h"

#include "engine/core/Log.h"

namespace engine {

void MessageTable::ReportBadArgument(const std::string& name) {
    Log::Error("Message '" + name + "' was sent with an argument of the wrong type");
}

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    return registry;
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> out;
    // byName_ is an ordered map, so the names come out sorted.
    for (auto& [name, type] : byName_) out.push_back(name);
    return out;
}

}  // namespace engine
