#pragma once
// Where the level's click dispatch reaches parts of the game that are built on top of it:
// towers. That class lives in a later subsystem, so the dispatch finds it on the pressed object
// (or its parents) by this small interface; until the class implements it, it is never found,
// and the press falls through to the next rule.
//
//   Tower          implements ITowerClick
namespace game {

// A tower: a press on it selects the tower's object.
class ITowerClick {
   public:
    virtual ~ITowerClick() = default;
};

}  // namespace game
