/*
 * Loads a script file and plays it on a world whose clock is moved by hand. LoadScript yields the
 * checked actions; PlayScript gives them to a Player, which carries them out in order until one
 * fails, a quit or the end. Time passes through Player's Step, which runs one frame, or moves just
 * the clock while paused. An EventCounter counts raises on the game's bus, and waits for events
 * compare those counts. Waits on the save write the Saver out as JSON and look a path up in it.
 */
#include "ScriptRunner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>

#include "engine/camera/Camera.h"
#include "engine/content/FieldsJson.h"
#include "engine/physics/Collider2D.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRaycast.h"
#include "game/foundation/Data.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/Saver.h"
#include "game/foundation/Tags.h"

namespace app {

bool LoadScript(const std::string& file, Script& script, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read the script '" + file + "'";
        return false;
    }
    std::string text;
    char buffer[4096];
    // A last chunk shorter than the buffer makes read fail, yet its bytes have arrived; the gcount
    // test keeps them, and the next try gets 0 bytes and ends the loop. A 5000-byte file comes in
    // as 4096 and then 904.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        // Stops soon after the limit, so a huge file is not taken into memory whole: at most one
        // chunk beyond kScriptMaxText is held.
        if (text.size() > kScriptMaxText) break;
    }
    if (in.bad()) {
        error = "cannot read the script '" + file + "'";
        return false;
    }
    ScriptError bad;
    auto actions = ParseScript(text, GameVocabulary(), bad);
    if (!actions) {
        error = "script " + file + (bad.line > 0 ? " line " + std::to_string(bad.line) : std::string()) + ": " +
                bad.message;
        return false;
    }
    script.file = file;
    script.actions = std::move(*actions);
    return true;
}

namespace {

// Counts the raises of the named events on the bus, from the moment there is a bus. The bus
// tells listeners apart by their target and handler, so each name has a listener object.
class EventCounter {
   public:
    // Names must be distinct, since Count stops at the first match; Player::EventNames sorts them
    // and drops repeats. The listeners are on the heap because the bus is given their raw
    // pointers, so they have to stay put.
    explicit EventCounter(const std::vector<std::string>& names) {
        for (const std::string& name : names) listeners_.push_back(std::make_unique<Named>(name));
    }
    ~EventCounter() { Listen(false); }
    EventCounter(const EventCounter&) = delete;
    EventCounter& operator=(const EventCounter&) = delete;

    // Registers on the bus once there is one, and again on a new one.
    void Follow() {
        // Cheap when nothing changed, so it can be called after each frame. On a new bus the
        // counts carry on from where they were, which keeps earlier snapshots comparable.
        if (game::EventManager::instance == bus_) return;
        Listen(false);
        bus_ = game::EventManager::instance;
        Listen(true);
    }
    std::int64_t Count(const std::string& name) const {
        for (const auto& l : listeners_)
            if (l->name == name) return l->count;
        return 0;
    }

   private:
    struct Named final : engine::Object {
        explicit Named(std::string n) : name(std::move(n)) {}
        void Heard(game::EventObject, const std::string*) { ++count; }
        std::string name;
        std::int64_t count = 0;
    };

    void Listen(bool on) {
        if (!bus_) return;
        for (const auto& l : listeners_) {
            if (on)
                game::EventManager::StartListening(l->name, l.get(), &Named::Heard);
            else
                game::EventManager::StopListening(l->name, l.get(), &Named::Heard);
        }
    }

    engine::Ref<game::EventManager> bus_;
    std::vector<std::unique_ptr<Named>> listeners_;
};

// The saved game as its "Save" document.
engine::Json Document(const game::Saver& saver) {
    engine::WriteContext ctx;
    return engine::WriteFields(saver, ctx);
}

// A member of the saved game's document by its path, or null.
const engine::Json* Member(const engine::Json& doc, const std::vector<std::string>& path, engine::Json& scratch) {
    // The result points into doc or scratch, so both must outlive its use. For "heroes.0.level"
    // the walk goes from the object to its list, to entry 0 and to that entry's field.
    const engine::Json* at = &doc;
    for (const std::string& part : path) {
        if (at->is_object()) {
            auto it = at->find(part);
            if (it == at->end()) return nullptr;
            at = &*it;
        } else if (at->is_array()) {
            // A list's length is no node of the document, so it is put in scratch. A further part
            // after it meets a number, neither object nor list, and gives null.
            if (part == "length") {
                scratch = at->size();
                at = &scratch;
                continue;
            }
            std::size_t index = 0;
            // The whole part must be digits to count as an index: "3rd" reads as 3 but leaves text
            // over, so it is looked up as an entry's name. An entry named "0" is reached by its
            // index, not by its name.
            auto [p, ec] = std::from_chars(part.data(), part.data() + part.size(), index);
            if (ec == std::errc() && p == part.data() + part.size()) {
                if (index >= at->size()) return nullptr;
                at = &(*at)[index];
                continue;
            }
            const engine::Json* named = nullptr;
            for (const engine::Json& entry : *at)
                if (entry.is_object() && entry.contains("name") && entry["name"] == part) {
                    named = &entry;
                    break;
                }
            if (!named) return nullptr;
            at = named;
        } else {
            return nullptr;
        }
    }
    return at;
}

// Tells whether the member satisfies the action's comparison. Where the value's kind and the
// member's type don't fit, nothing but != holds. For a soft of 12 and "soft >= 50", order is -1
// and the result false.
bool Holds(const engine::Json& member, const ScriptAction& a) {
    using K = ScriptValue::Kind;
    const ScriptValue& v = a.value;
    if (a.compare == ScriptCompare::Has) {
        if (!member.is_array()) return false;
        // Text entries are compared with the value as written, whatever its kind, so "has 12"
        // finds both the text 12 and the number 12.
        for (const engine::Json& e : member)
            if ((e.is_string() && e.get<std::string>() == v.text) ||
                (v.kind == K::Number && e.is_number() && e.get<double>() == v.number))
                return true;
        return false;
    }
    int order = 0;  // <0, 0, >0: the member against the value
    bool comparable = false;
    if (v.kind == K::Number && member.is_number()) {
        double m = member.get<double>();
        order = m < v.number ? -1 : (m > v.number ? 1 : 0);
        comparable = true;
    } else if (v.kind == K::Bool && member.is_boolean()) {
        order = member.get<bool>() == v.flag ? 0 : 1;
        comparable = true;
    } else if (member.is_string()) {
        // A text member is matched against the value as written, so the saved text "50" equals a
        // script's 50 though that was read as a number.
        order = member.get<std::string>() == v.text ? 0 : 1;
        comparable = true;
    }
    switch (a.compare) {
        case ScriptCompare::Equal:
            return comparable && order == 0;
        case ScriptCompare::NotEqual:
            return !comparable || order != 0;
        case ScriptCompare::Less:
            return comparable && order < 0;
        case ScriptCompare::LessEqual:
            return comparable && order <= 0;
        case ScriptCompare::Greater:
            return comparable && order > 0;
        case ScriptCompare::GreaterEqual:
            return comparable && order >= 0;
        case ScriptCompare::Has:
            break;
    }
    return false;
}

// Carries out one script on one world. It keeps references to what it is given, afterFrame
// included, so those must outlive it.
class Player {
   public:
    Player(const Script& script, engine::World& world, engine::InputDevice& device, double frameSeconds,
           const std::function<void()>& afterFrame, std::ostream& out, std::ostream& err)
        : script_(script),
          world_(world),
          device_(device),
          frame_(frameSeconds),
          afterFrame_(afterFrame),
          out_(out),
          err_(err),
          events_(EventNames(script)) {}

    ScriptRun Run() {
        if (!world_.manualClock()) {
            err_ << "hearthold: script " << script_.file << ": a script runs on the headless clock only\n";
            run_.exitCode = 2;
            return run_;
        }
        // Sets the zero so that Clock() starts at the world's realtime, not at 0. With the manual
        // clock at 105 and a realtime of 5, the start is 100 and Clock() reads 5, so "at 12" lets
        // 7 s pass.
        clockStart_ = world_.manualClock()->Now() - world_.time().realtime;
        events_.Follow();
        std::map<std::string, std::int64_t> before;  // counts when the line before began
        for (const ScriptAction& a : script_.actions) {
            Note(a.line, a.source);
            // Counts are taken before the line runs and handed to the next line as "before", so a
            // raise in between is not missed. If UnitKilled stands at 3 when a press begins and
            // the press makes it 4, the following wait sees 4 > 3 and ends at once.
            std::map<std::string, std::int64_t> now;
            for (const ScriptAction& b : script_.actions)
                if (b.verb == ScriptVerb::WaitEvent) now[b.name] = events_.Count(b.name);
            if (!Do(a, before)) {
                run_.exitCode = 1;
                return run_;
            }
            before = std::move(now);
            if (a.verb == ScriptVerb::Quit) break;
        }
        return run_;
    }

   private:
    static std::vector<std::string> EventNames(const Script& script) {
        std::vector<std::string> names;
        for (const ScriptAction& a : script.actions)
            if (a.verb == ScriptVerb::WaitEvent) names.push_back(a.name);
        std::sort(names.begin(), names.end());
        names.erase(std::unique(names.begin(), names.end()), names.end());
        return names;
    }

    // The run's clock, which goes on while the application is paused and no frame reads it.
    double Clock() const { return world_.manualClock()->Now() - clockStart_; }

    void Note(int line, const std::string& what) {
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "[%7.2f s] ", Clock());
        out_ << stamp << "script " << line << ": " << what << '\n';
        out_.flush();
    }
    bool Fail(const ScriptAction& a, const std::string& why) {
        err_ << "hearthold: script " << script_.file << " line " << a.line << ": " << why << '\n';
        return false;
    }

    // One frame, or while the application is paused only the clock's time.
    void Step() {
        if (paused_) {
            world_.manualClock()->Advance(frame_);
            return;
        }
        world_.Advance(frame_);
        ++run_.frames;
        // The frame may have made or replaced the bus; following it right away keeps the uncounted
        // time down to that frame.
        events_.Follow();
        if (afterFrame_) afterFrame_();
    }
    // Runs whole steps, so it may end up to one step late, and returns at once for a time already
    // past. The 1e-9 absorbs rounding: ten steps of 0.1 add up to slightly under 1 and would
    // otherwise cost an eleventh.
    void Until(double clock) {
        while (Clock() + 1e-9 < clock) Step();
    }

    bool Do(const ScriptAction& a, const std::map<std::string, std::int64_t>& before) {
        switch (a.verb) {
            case ScriptVerb::Wait:
                Until(Clock() + a.seconds);
                return true;
            case ScriptVerb::At:
                Until(a.seconds);
                return true;
            case ScriptVerb::PressWorld:
            case ScriptVerb::PressObject:
            case ScriptVerb::PressButton:
                return Press(a);
            case ScriptVerb::Drag:
                return Drag(a);
            case ScriptVerb::Pause:
                // Pausing comes first so that what the game writes in answer to it is part of the
                // flush.
                world_.Pause(true);
                // The phone's store is flushed as the application goes to the background.
                engine::Preferences::Flush();
                paused_ = true;
                return true;
            case ScriptVerb::Resume:
                paused_ = false;
                world_.Pause(false);
                return true;
            case ScriptVerb::Quit:
                return true;
            case ScriptVerb::WaitEvent:
            case ScriptVerb::WaitObject:
            case ScriptVerb::WaitSave:
                return WaitUntil(a, before);
        }
        return true;
    }

    bool OnScreen(engine::Vec2 at) const {
        return at.x >= 0 && at.y >= 0 && at.x <= static_cast<float>(engine::Screen::width()) &&
               at.y <= static_cast<float>(engine::Screen::height());
    }

    // Finds the screen point in one of three ways, then taps it over two frames. An object that is
    // missing or out of view fails the action, so a script waits for it or drags to it first.
    bool Press(const ScriptAction& a) {
        engine::Vec2 at;
        const engine::Camera* camera = engine::Camera::main();
        if (a.verb == ScriptVerb::PressButton) {
            engine::GameObject* go = world_.Find(a.name);
            if (!go) return Fail(a, "there is no active object '" + a.name + "'");
            if (!go->GetComponent<engine::Button>()) return Fail(a, "'" + a.name + "' is not a button");
            if (!engine::UiScreenPoint(*go, at)) return Fail(a, "'" + a.name + "' is not on the screen");
        } else {
            // Buttons are placed without the camera, so its absence matters to world and object
            // presses alone.
            if (!camera) return Fail(a, "there is no camera to see the world through");
            engine::Vec3 point;
            if (a.verb == ScriptVerb::PressObject) {
                engine::GameObject* go = world_.Find(a.name);
                if (!go) return Fail(a, "there is no active object '" + a.name + "'");
                point = go->transform().position();
                // A finger taps what it sees: the middle of the object's tap area, not its feet.
                if (auto collider = go->GetComponent<engine::Collider2D>(); collider && collider->isActiveAndEnabled())
                    point = engine::Vec3(collider->worldCenter().x, collider->worldCenter().y, point.z);
            } else {
                point = engine::Vec3(a.point);
            }
            at = camera->WorldToScreenPoint(point).xy();
        }
        if (!OnScreen(at)) {
            char where[64];
            std::snprintf(where, sizeof where, "(%.0f, %.0f)", at.x, at.y);
            return Fail(a, "the press lands off the screen, at " + std::string(where) + ": drag the view there first");
        }
        // Down and up fall in different frames, so the game gets to run with the pointer held
        // before it is let go.
        device_.PressPointer(0, at);
        Step();
        device_.ReleasePointer(0, at);
        Step();
        return true;
    }

    // The move is in shares of the screen: on one 540 wide and 960 high, "drag 0.3 0" goes from
    // (270, 480) to (432, 480). A press frame and a release frame come on top of the hold.
    bool Drag(const ScriptAction& a) {
        const engine::Vec2 middle{static_cast<float>(engine::Screen::width()) * 0.5f,
                                  static_cast<float>(engine::Screen::height()) * 0.5f};
        const engine::Vec2 to = middle + engine::Vec2{a.point.x * static_cast<float>(engine::Screen::width()),
                                                      a.point.y * static_cast<float>(engine::Screen::height())};
        device_.PressPointer(0, middle);
        Step();
        device_.MovePointer(to);
        const double end = Clock() + a.seconds;
        // The loop tests at its end, so the moved pointer gets at least one frame even with a hold
        // of 0 s.
        do {
            Step();
        } while (Clock() + 1e-9 < end);
        device_.ReleasePointer(0, to);
        Step();
        return true;
    }

    bool Met(const ScriptAction& a, const std::map<std::string, std::int64_t>& before) const {
        switch (a.verb) {
            case ScriptVerb::WaitEvent: {
                auto it = before.find(a.name);
                // A name absent from "before" means this is the script's first line, so any raise
                // counted so far is enough.
                return events_.Count(a.name) > (it == before.end() ? 0 : it->second);
            }
            case ScriptVerb::WaitObject:
                return world_.Find(a.name) != nullptr;
            case ScriptVerb::WaitSave: {
                game::Saver* saver = game::Game::Data::saver.Get();
                if (!saver) return false;
                engine::Json scratch;
                // The document is written anew for each test, so the current state is compared.
                // Both doc and scratch must stay alive until Holds is done, as member points into
                // one of them.
                const engine::Json doc = Document(*saver);
                const engine::Json* member = Member(doc, a.path, scratch);
                return member && Holds(*member, a);
            }
            default:
                return true;
        }
    }

    // The condition is tested before the time, so one that already holds costs no frame, and one
    // that comes true in the last step still counts.
    bool WaitUntil(const ScriptAction& a, const std::map<std::string, std::int64_t>& before) {
        const double start = Clock();
        while (!Met(a, before)) {
            if (Clock() - start + 1e-9 >= a.seconds) {
                char waited[32];
                std::snprintf(waited, sizeof waited, "%g", a.seconds);
                std::string what = a.condition;
                if (a.verb == ScriptVerb::WaitSave) what += Now(a);
                return Fail(a, "gave up after " + std::string(waited) + " s waiting for " + what);
            }
            Step();
        }
        return true;
    }

    // ", it is 12": what the member holds now.
    std::string Now(const ScriptAction& a) const {
        game::Saver* saver = game::Game::Data::saver.Get();
        if (!saver) return " (there is no saved game)";
        engine::Json scratch;
        const engine::Json doc = Document(*saver);
        const engine::Json* member = Member(doc, a.path, scratch);
        return member ? " (" + a.name + " is " + member->dump() + ")" : " (the saved game has no " + a.name + ")";
    }

    const Script& script_;
    engine::World& world_;
    engine::InputDevice& device_;
    double frame_;
    const std::function<void()>& afterFrame_;
    std::ostream& out_;
    std::ostream& err_;
    EventCounter events_;
    ScriptRun run_;
    bool paused_ = false;
    double clockStart_ = 0;
};

}  // namespace

ScriptRun PlayScript(const Script& script, engine::World& world, engine::InputDevice& device, double frameSeconds,
                     const std::function<void()>& afterFrame, std::ostream& out, std::ostream& err) {
    // The player dies with this call, which takes its listeners off the bus before the caller
    // quits the world.
    Player player(script, world, device, frameSeconds, afterFrame, out, err);
    return player.Run();
}

}  // namespace app
