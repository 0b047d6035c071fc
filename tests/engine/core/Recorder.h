#pragma once
// A component that writes each lifecycle call it receives into a shared journal.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace testing_support {

using Journal = std::vector<std::string>;

class Recorder : public engine::Component {
   public:
    Journal* journal = nullptr;
    std::string id = "r";

    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void Update() override { Note("update"); }
    void FixedUpdate() override { Note("fixed"); }
    void LateUpdate() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { Note("quit"); }

   private:
    void Note(const char* what) {
        if (journal) journal->push_back(id + ":" + what);
    }
};

// Overrides no per-frame hook: the frame walk never visits it.
class Idle : public engine::Component {};

}  // namespace testing_support
