/*
 * Turns a request for a type into one shared instance, using an index from types to bindings.
 * GetObject and GetAll look the type up, Obtain makes, finds or checks the instance, and Took
 * records it with the tick pointer that Tick reads later. While an instance is constructed, a
 * component injected or a signal's handler resolved, an entry on the asker stack tells Report what
 * wanted it. A class bound with Single after Build has run is made on request, not in advance.
 */
#include "engine/di/Container.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine::di {

// The bus is bound as an existing instance, so bus_ keeps ownership and the binding holds just a
// Ref to it.
Container::Container(Scene* scene) : scene_(scene), bus_(std::make_unique<SignalBus>()) { Instance(*bus_); }

Container::~Container() {
    // Later instances may lean on earlier ones (their constructor arguments): they go first.
    for (auto it = madeOrder_.rbegin(); it != madeOrder_.rend(); ++it) (*it)->owned.reset();
    madeOrder_.clear();
    byType_.clear();
    bindings_.clear();
    bus_.reset();
}

// ---------------------------------------------------------------- contracts

void Container::AddContract(Binding& b, std::type_index type) {
    // Without this check a repeated As would list the binding twice, and GetObject would report
    // one binding as bound twice.
    if (std::find(b.contracts.begin(), b.contracts.end(), type) != b.contracts.end()) return;
    b.contracts.push_back(type);
    byType_[type].push_back(&b);
}

void Container::RemoveContract(Binding& b, std::type_index type) {
    std::erase(b.contracts, type);
    auto it = byType_.find(type);
    if (it == byType_.end()) return;
    std::erase(it->second, &b);
    if (it->second.empty()) byType_.erase(it);
}

// ---------------------------------------------------------------- getting instances

bool Container::Live(const Binding& b) { return b.instance && !(b.component && b.component->destroyed()); }

// The component pointer is kept beside the Ref so that Live can see a destroyed component that has
// not been deleted yet. Live tests the Ref first, so the raw pointer is not followed once the
// component is gone.
void Container::Took(Binding& b, Object* instance, const Component* component) {
    b.instance = Ref<Object>(instance);
    b.component = component;
    b.ticker = b.asTickable ? b.asTickable(instance) : nullptr;
}

// With report false the lookup failures stay silent, but a circle is still reported, and so are
// missing arguments of a class made on the way, because Need arguments are resolved through Get.
Object* Container::GetObject(std::type_index type, std::string_view name, bool report) {
    auto it = byType_.find(type);
    if (it == byType_.end() || it->second.empty()) {
        if (report) Report("Container: nothing is bound as '" + std::string(name) + "'");
        return nullptr;
    }
    if (it->second.size() > 1 && report) {
        Report("Container: '" + std::string(name) + "' is bound " + std::to_string(it->second.size()) +
               " times; the first binding is used");
    }
    return Obtain(*it->second.front(), report);
}

std::vector<Object*> Container::GetAll(std::type_index type) {
    std::vector<Object*> out;
    auto it = byType_.find(type);
    if (it == byType_.end()) return out;
    // The copied pointers stay valid while bindings_ grows, since each Binding has its own
    // allocation.
    auto found = it->second;  // making an instance may add bindings
    for (Binding* b : found)
        if (Object* o = Obtain(*b, true)) out.push_back(o);
    return out;
}

Object* Container::Obtain(Binding& b, bool report) {
    switch (b.source) {
        case Binding::Source::Made: {
            if (b.owned) return b.owned.get();
            // If A needs B and B needs A, asking for A starts B, which asks for A again and lands
            // here. B is then built with an empty Ref and kept, and A is completed with that B.
            if (b.making) {
                Report("Container: making '" + std::string(b.name) + "' needs '" + std::string(b.name) +
                       "' itself; its constructor arguments go round in a circle");
                return nullptr;
            }
            std::unique_ptr<Object> made;
            b.making = true;
            {
                AskerScope asking(*this, {Asker::Kind::Making, b.name});
                made = b.make(*this);
            }
            b.making = false;
            b.owned = std::move(made);
            Took(b, b.owned.get(), nullptr);
            // Recorded after make returns, so whatever the constructor arguments caused to be made
            // is already in the list. If A needs B the order is B, A, and the destructor releases
            // A before B.
            madeOrder_.push_back(&b);
            return b.owned.get();
        }
        case Binding::Source::Instance:
            if (Live(b)) return b.instance.Get();
            if (report) {
                // Generation 0 means the Ref was never set, as when Instance was given an empty
                // one; otherwise the object existed and has since gone.
                bool neverGiven = b.instance.RawGeneration() == 0;
                Report("Container: the instance bound as '" + std::string(b.name) +
                       (neverGiven ? "' is missing" : "' is gone"));
            }
            return nullptr;
        case Binding::Source::Scene: {
            // A destroyed component fails Live, so the scene is searched again and the binding can
            // move on to another component. A failed search is not remembered either.
            if (Live(b)) return b.instance.Get();
            if (!scene_) {
                if (report) Report("Container: no scene to find '" + std::string(b.name) + "' in");
                return nullptr;
            }
            Component* found = b.find(*scene_);
            if (!found) {
                if (report) Report("Container: no '" + std::string(b.name) + "' in scene '" + scene_->name() + "'");
                return nullptr;
            }
            Took(b, found, found);
            return found;
        }
    }
    return nullptr;
}

void Container::Report(const std::string& text) const {
    if (askers_.empty()) {
        Log::Error(text);
        return;
    }
    // The innermost asker is named: if injecting a component causes a class to be made, an error
    // inside that construction names the class.
    const Asker& a = askers_.back();
    std::string by;
    switch (a.kind) {
        case Asker::Kind::Making:
            by = " (wanted while making '" + std::string(a.name) + "')";
            break;
        case Asker::Kind::Firing:
            by = " (wanted by a handler of signal '" + std::string(a.name) + "')";
            break;
        case Asker::Kind::Injecting: {
            const ComponentType* type = a.component->type();
            std::string what = type && !type->name.empty() ? type->name + " on " : std::string();
            by = " (wanted while injecting into " + what + "'" + a.component->gameObject().Path() + "')";
            break;
        }
    }
    Log::Error(text + by);
}

// ---------------------------------------------------------------- life

void Container::Build() {
    if (built_) {
        Log::Error("Container: Build was called twice; the second call does nothing");
        return;
    }
    // Set before the loop, so a Build call from a constructor run below is refused too.
    built_ = true;
    // A binding made here may bind more; those are made too if they ask for it.
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        Binding& b = *bindings_[i];
        // Ticking classes bound by Instance are skipped because Took already set their ticker when
        // they were bound.
        if (b.eager || (b.asTickable && b.source != Binding::Source::Instance)) Obtain(b, true);
    }
}

void Container::Tick() {
    // This Ref serves as a sign of life for the whole container, whose destructor deletes the bus.
    Ref<SignalBus> alive(bus_.get());
    // The count is taken once, so bindings added during a tick are first ticked in the next frame.
    for (std::size_t i = 0, n = bindings_.size(); i < n; ++i) {
        Binding& b = *bindings_[i];
        // The ticker is null until the instance exists and would dangle after its end, hence both
        // tests before the call.
        if (!b.ticker || !Live(b)) continue;
        b.ticker->Tick();
        if (!alive) return;  // the container went with its scene inside the tick
    }
}

void Container::Inject(Component& component) {
    auto* target = dynamic_cast<Injectable*>(&component);
    if (!target || component.destroyed()) return;
    AskerScope asking(*this, {Asker::Kind::Injecting, {}, &component});
    target->Inject(*this);
}

void Container::CollectInjectables(GameObject& root, std::vector<Ref<Component>>& out) {
    for (auto& c : root.Components())
        if (dynamic_cast<Injectable*>(c.get())) out.emplace_back(c.get());
    for (Transform* child : root.transform().children()) CollectInjectables(child->gameObject(), out);
}

void Container::InjectTree(GameObject& root) {
    // Collected first: an Inject hook may create objects or components.
    std::vector<Ref<Component>> found;
    // The Refs read empty for components that an earlier hook deleted, and the loop passes over
    // those.
    CollectInjectables(root, found);
    for (auto& c : found)
        if (c) Inject(*c);
}

}  // namespace engine::di
