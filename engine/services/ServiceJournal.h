#pragma once
// The in-memory stand-in for the outside services: keeps every call in order, across the
// three services, for tests to read. It also keeps the keys the services were initialised
// with, so a test can tell that the configured key arrived.
#include <map>
#include <string>
#include <vector>

#include "engine/services/ServiceCall.h"

namespace engine::services {

class ServiceJournal final : public ServiceCallSink {
   public:
    void Record(const ServiceCall& call) override { calls.push_back(call); }
    void KeyGiven(std::string_view service, const std::string& key) override { keys[std::string(service)] = key; }

    // The calls as ToText lines, optionally of one service only.
    std::vector<std::string> Texts(std::string_view service = {}) const;
    void Clear() { calls.clear(); }

    std::vector<ServiceCall> calls;
    std::map<std::string, std::string> keys;
};

}  // namespace engine::services
