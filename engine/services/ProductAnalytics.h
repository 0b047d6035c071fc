#pragma once
// The product-analytics service: named events with typed properties, sessions, and a device
// identifier. The game reaches the one in use through Services::ProductAnalytics().
#include <string>

#include "engine/services/ServiceCall.h"

namespace engine::services {

class IProductAnalytics {
   public:
    virtual ~IProductAnalytics() = default;
    virtual void EnableLogging(bool on) = 0;
    virtual void TrackSessionEvents(bool on) = 0;
    virtual void UseAdvertisingIdForDeviceId(bool on) = 0;
    virtual void Initialize(const std::string& apiKey) = 0;
    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const Properties& properties) = 0;
};

// Records every call to a sink (the local event file, or a test's journal).
class RecordedProductAnalytics final : public IProductAnalytics {
   public:
    explicit RecordedProductAnalytics(ServiceCallSink& sink) : sink_(&sink) {}
    void EnableLogging(bool on) override;
    void TrackSessionEvents(bool on) override;
    void UseAdvertisingIdForDeviceId(bool on) override;
    void Initialize(const std::string& apiKey) override;
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const Properties& properties) override;

   private:
    ServiceCallSink* sink_;
};

}  // namespace engine::services
