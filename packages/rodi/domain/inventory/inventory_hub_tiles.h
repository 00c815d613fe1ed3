#pragma once

#include <vector>

namespace rodi {

// The inventory hub's six tiles in the order they stand, two a row. A tile
// with a guarded action asks the permission gate with that action's key and
// message (`guardedAction`) at every tap; the others open at once.
struct InventoryHubTile {
    const char* title;          // catalogue key
    const char* titleEnglish;
    const char* icon;           // name in the shared icon set
    const char* guardedAction;  // row of guardedActions(), or null
    const char* opens;          // the route of the form or list it opens
};

const std::vector<InventoryHubTile>& inventoryHubTiles();

}  // namespace rodi
