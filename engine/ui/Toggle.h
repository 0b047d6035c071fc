#pragma once
// A toggle: on or off, with `graphic` (the check mark) shown only while on.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

class Toggle final : public Component {
   public:
    Ref<GameObject> graphic;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) {
        isOn_ = on;
        if (graphic) graphic->SetActive(on);
    }
    void OnCreate() override { SetIsOn(isOn_); }
    void Describe(Fields& f) override;

   private:
    bool isOn_ = false;
};

}  // namespace engine
