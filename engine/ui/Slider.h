#pragma once
// A slider: a value between minValue and maxValue. A change runs the configured calls (each
// target's method sent by name, with the new value as its argument, so a handler may take the
// float or nothing) and then the code listeners. Setting the value it already has runs nothing.
// The pointer moves it along its rectangle from left (minValue) to right (maxValue).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"

namespace engine {

class Slider final : public Component {
   public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    std::vector<PersistentCall> calls;
    Event<Slider, float> onValueChanged;

    // Always within minValue..maxValue (rounded when wholeNumbers), also for a value read from
    // content outside them.
    float value() const { return Limit(value_); }
    // A value that is not a number is ignored.
    void SetValue(float value);
    // From the share 0..1 of the way along the slider.
    void SetNormalizedValue(float share);

    void Describe(Fields& f) override;

   private:
    float Limit(float v) const;
    float value_ = 0;
};

}  // namespace engine
