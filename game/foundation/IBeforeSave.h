#pragma once
// A component that holds progress the saved game does not have yet (loot lying on the
// ground): the game state calls it right before it writes the state on a pause or a quit,
// so a game closed at any moment loses nothing. Inactive ones are called too.
namespace game {

class IBeforeSave {
   public:
    virtual ~IBeforeSave() = default;
    // Moves what it holds into the saved game.
    virtual void BeforeSave() = 0;
};

}  // namespace game
