/*
 * Gives each content test its own folder of JSON files under the system's temporary directory, and
 * a Content that reads from it and serves as the test world's source of scenes. A test writes its
 * files with Write, then loads templates and assets through content, or scenes through world. The
 * types declared here supply plain, record, list and reference fields, and files can name them
 * because the fixture's constructor registers them first.
 */
#pragma once
// A throw-away content folder per test, written from strings, and a few component and asset
// types with every kind of field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TestWorld.h"
#include "engine/content/Content.h"
#include "engine/content/Fields.h"

namespace testing_support {

struct Probe : engine::Component {
    int hits = 0;
    float speed = 1.5f;
    std::string label;
    bool sawRefAtCreate = false;
    void Describe(engine::Fields& f) override {
        f("hits", hits);
        f("speed", speed);
        f("label", label);
    }
};

struct Stats : engine::Asset {
    struct Level {
        int xp = 0;
        std::string title;
        // Overrides nothing: a nested record needs only a Describe of this shape, no engine base
        // class.
        void Describe(engine::Fields& f) {
            f("xp", xp);
            f("title", title);
        }
    };
    int baseHp = 0;
    std::vector<Level> levels;
    void Describe(engine::Fields& f) override {
        f("baseHp", baseHp);
        f("levels", levels);
    }
};

struct Holder : engine::Component {
    engine::Ref<Probe> probe;
    engine::Ref<engine::GameObject> self;
    engine::Ref<engine::GameObject> spawn;  // a template
    engine::Ref<engine::Transform> point;
    engine::Ref<Stats> stats;
    std::vector<engine::Ref<Probe>> probes;
    std::vector<engine::Vec2> path;
    engine::Color tint;
    bool probeSetAtCreate = false;
    void Describe(engine::Fields& f) override {
        f("probe", probe);
        f("self", self);
        f("spawn", spawn);
        f("point", point);
        f("stats", stats);
        f("probes", probes);
        f("path", path);
        f("tint", tint);
    }
    // Stays false both when the reference was still empty at creation and when the hook never ran.
    void OnCreate() override { probeSetAtCreate = static_cast<bool>(probe); }
};

// Runs for each test, as gtest builds the fixture anew, so the same names are registered
// repeatedly in the shared registries.
inline void RegisterTestTypes() {
    engine::ComponentRegistry::Instance().Register<Probe>("Probe");
    engine::ComponentRegistry::Instance().Register<Holder>("Holder");
    engine::AssetRegistry::Instance().Register<Stats>("Stats");
}

class ContentTest : public WorldTest {
   protected:
    ContentTest() {
        RegisterTestTypes();
        // The counter separates tests within one process, the process id separates test processes
        // running side by side.
        static int counter = 0;
        root = std::filesystem::temp_directory_path() /
               ("hearthold-content-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(root);
        content = std::make_unique<engine::Content>(root);
        world.SetSceneSource(content->Scenes());
    }
    ~ContentTest() override {
        content.reset();
        std::filesystem::remove_all(root);
    }
    void Write(const std::string& relative, const std::string& text) {
        auto path = root / relative;
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of the statement, so the text is in the file
        // before the caller loads it.
        std::ofstream(path) << text;
    }
    std::filesystem::path root;
    std::unique_ptr<engine::Content> content;
};

}  // namespace testing_support
