#pragma once
// What an advert button needs of the advert player: whether an advert is ready, and playing it
// with what to run once its reward is earned. The callback may come long after the call, from
// a later frame: a caller that can be destroyed meanwhile binds a Ref and checks it.
#include <functional>

namespace game {

class IRewardVideo {
   public:
    virtual ~IRewardVideo() = default;
    virtual bool IsLoaded() const = 0;
    virtual void Play(std::function<void()> callback) = 0;
};

}  // namespace game
