#pragma once
// The player's mark on a monster (the monster view holds it): the heroes go for a marked
// monster, and a monster that heals itself back clears it.
namespace game {

class IMark {
   public:
    virtual ~IMark() = default;
    virtual bool Mark() const = 0;
    virtual void SetMark(bool mark) = 0;
};

}  // namespace game
