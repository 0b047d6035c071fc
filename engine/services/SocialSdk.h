#pragma once
// The social platform's SDK: initialised once with a completion callback, then told that the
// app was activated. The game reaches the one in use through Services::Social().
#include <functional>

#include "engine/services/ServiceCall.h"

namespace engine::services {

class ISocialSdk {
   public:
    virtual ~ISocialSdk() = default;
    virtual bool IsInitialized() const = 0;
    // `onInitComplete` runs once initialisation has finished, successfully or not.
    virtual void Init(std::function<void()> onInitComplete) = 0;
    virtual void ActivateApp() = 0;
};

// Records every call to a sink. Initialisation succeeds and completes at once unless told
// otherwise, so a test can take the slow and the failing roads too.
class RecordedSocialSdk final : public ISocialSdk {
   public:
    explicit RecordedSocialSdk(ServiceCallSink& sink) : sink_(&sink) {}
    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> onInitComplete) override;
    void ActivateApp() override;

    bool initSucceeds = true;
    bool completeAtOnce = true;
    // Finishes an initialisation held back by completeAtOnce = false.
    void CompleteInit();
    void SetInitialized(bool on) { initialized_ = on; }

   private:
    ServiceCallSink* sink_;
    bool initialized_ = false;
    std::function<void()> pending_;
};

}  // namespace engine::services
