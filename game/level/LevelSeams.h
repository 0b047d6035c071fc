#pragma once
// Where the level's click dispatch reaches parts of the game that are built on top of it:
// towers and rocks. Those classes live in later subsystems, so the
// dispatch finds them on the pressed object (or its parents) by these small interfaces; until
// a class implements its interface it is never found, and the press falls through to the
// next rule.
//
//   Tower          implements ITowerClick
//   ObstacleView   implements IObstacleClick
namespace game {

// A tower: a press on it selects the tower's object.
class ITowerClick {
   public:
    virtual ~ITowerClick() = default;
};

// A rock: while its road is hidden, a press on it is dropped entirely.
class IObstacleClick {
   public:
    virtual ~IObstacleClick() = default;
    virtual bool RoadHidden() const = 0;  // its Road object is inactive
};

}  // namespace game
