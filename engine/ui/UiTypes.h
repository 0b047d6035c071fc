#pragma once
// Registers the UI component types with content.
namespace engine {
void RegisterUiTypes();
}
