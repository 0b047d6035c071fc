#pragma once
// The install-attribution service: named events with text values. The game reaches the one
// in use through Services::Attribution().
#include <string>

#include "engine/services/ServiceCall.h"

namespace engine::services {

class IAttribution {
   public:
    virtual ~IAttribution() = default;
    virtual void InitSdk(const std::string& devKey) = 0;
    virtual void StartSdk() = 0;
    virtual void SendEvent(const std::string& name, const TextValues& values) = 0;
};

// Records every call to a sink (the local event file, or a test's journal).
class RecordedAttribution final : public IAttribution {
   public:
    explicit RecordedAttribution(ServiceCallSink& sink) : sink_(&sink) {}
    void InitSdk(const std::string& devKey) override;
    void StartSdk() override;
    void SendEvent(const std::string& name, const TextValues& values) override;

   private:
    ServiceCallSink* sink_;
};

}  // namespace engine::services
