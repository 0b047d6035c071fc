#pragma once
// What happens to a stack dropped into the world. A drop behaviour hears the broadcaster's drop
// events from when it is enabled until it is destroyed; the default one takes the dropped items
// out of their slot and leaves a DroppedItem in the world where they fell.
#include "engine/core/Component.h"
#include "game/inventory/InventoryHandler.h"

namespace Kervan {

class DropBehaviour : public engine::Component {
   public:
    void OnEnable() override;
    void OnDestroy() override;
    virtual void OnDropItem(engine::Ref<InventoryHandler> sender, const InventoryHandler::DropItemEventArgs* e);
};

class DefaultDropBehaviour : public DropBehaviour {
   public:
    engine::Ref<engine::GameObject> droppedItemObj;  // the world object's template

    void Describe(engine::Fields& f) override;
    void OnDropItem(engine::Ref<InventoryHandler> sender, const InventoryHandler::DropItemEventArgs* e) override;
};

}  // namespace Kervan
