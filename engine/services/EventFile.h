#pragma once
// The local stand-in for the outside services: every call is appended as one JSON line to
// a file in the application's data folder, so a designer can read what the game reported.
// Each line is written and closed at once, so a killed game keeps every line before it.
//
//   {"utc":"2025-03-01T10:15:02.317Z","service":"attribution","call":"SendEvent","event":"timer",
//    "values":{"time":"1","session_n":"1"}}
#include <filesystem>

#include "engine/services/ServiceCall.h"

namespace engine::services {

class EventFile final : public ServiceCallSink {
   public:
    static constexpr const char* FileName = "analytics.jsonl";

    // Empty: FileName in the data folder of the moment of each write.
    explicit EventFile(std::filesystem::path file = {}) : file_(std::move(file)) {}
    void Record(const ServiceCall& call) override;
    std::filesystem::path file() const;

   private:
    std::filesystem::path file_;
    bool reported_ = false;  // a write failure is logged once, not on every event
};

}  // namespace engine::services
