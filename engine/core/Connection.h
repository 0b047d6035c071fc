#pragma once
// A connection to an event or to one of the container's signals, and the scoped kind that cuts
// itself when it goes. A connection names its source by Ref: once the source is gone (the object
// that offered the event was destroyed, the bus went with its scene) the connection reads cut and
// disconnecting it does nothing.
#include <cstdint>
#include <utility>

#include "engine/core/Object.h"

namespace engine {

class Connection;

// What a connection leads back to: an event's handler list, the signal bus.
class ConnectionSource : public Object {
   protected:
    Connection MakeConnection(std::uint64_t id);
    // The id `c` has here; 0 when it leads elsewhere or nowhere.
    std::uint64_t IdOf(const Connection& c) const;

   private:
    friend class Connection;
    // Not disconnected, and a bound handler's target is still there.
    virtual bool Holds(std::uint64_t id) const = 0;
    virtual void Cut(std::uint64_t id) = 0;
};

class Connection {
   public:
    Connection() = default;

    bool connected() const {
        const ConnectionSource* s = source_.Get();
        return id_ != 0 && s && s->Holds(id_);
    }
    // Harmless when already cut, or when the source is gone.
    void Disconnect() {
        if (ConnectionSource* s = source_.Get(); s && id_ != 0) s->Cut(id_);
        source_.Reset();
        id_ = 0;
    }

   private:
    friend class ConnectionSource;
    Connection(ConnectionSource* source, std::uint64_t id) : source_(source), id_(id) {}
    Ref<ConnectionSource> source_;
    std::uint64_t id_ = 0;
};

// Cuts its connection when it goes: for a handler that is not bound to an engine Object, or a
// listener that wants to leave before it is destroyed.
class ScopedConnection {
   public:
    ScopedConnection() = default;
    ScopedConnection(Connection connection) : connection_(connection) {}  // NOLINT(google-explicit-constructor)
    ~ScopedConnection() { connection_.Disconnect(); }
    ScopedConnection(ScopedConnection&& other) noexcept : connection_(std::exchange(other.connection_, {})) {}
    ScopedConnection& operator=(ScopedConnection&& other) noexcept {
        if (this != &other) {
            connection_.Disconnect();
            connection_ = std::exchange(other.connection_, {});
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;

    bool connected() const { return connection_.connected(); }
    void Disconnect() { connection_.Disconnect(); }

   private:
    Connection connection_;
};

inline Connection ConnectionSource::MakeConnection(std::uint64_t id) { return Connection(this, id); }

inline std::uint64_t ConnectionSource::IdOf(const Connection& c) const { return c.source_.Get() == this ? c.id_ : 0; }

}  // namespace engine
