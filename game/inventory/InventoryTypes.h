#pragma once
// Registers the slot inventory's component and data asset types with content.
namespace Kervan {
void RegisterInventoryTypes();
}
