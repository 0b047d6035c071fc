/*
 * Holds the single asset registry, built on the first call to Instance.
 */
#include "engine/content/Asset.h"

namespace engine {

AssetRegistry& AssetRegistry::Instance() {
    static AssetRegistry registry;
    return registry;
}

}  // namespace engine
