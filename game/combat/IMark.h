#pragma once
// Something the player can mark as the heroes' target. Monsters implement it with their target
// marker and huts with theirs; the mark controller keeps at most one of them marked, and a
// monster that heals itself back after a quiet spell clears its own.
namespace game {

class IMark {
   public:
    virtual ~IMark() = default;
    virtual bool Mark() const = 0;
    virtual void SetMark(bool flag) = 0;
};

}  // namespace game
