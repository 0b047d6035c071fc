/*
 * Gives an animation test its own content folder on disk, a Content that reads from it, and a
 * shared SkeletonFactory emptied of earlier data. A test writes JSON first and then loads it by
 * the same path, without the assets folder or the extension.
 */
#pragma once
// A throw-away content folder for animation data written from strings.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "TestWorld.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"
#include "engine/content/Content.h"

namespace testing_support {

class AnimTest : public WorldTest {
   protected:
    AnimTest() {
        engine::RegisterAnimTypes();
        static int counter = 0;
        // The process id keeps test processes running side by side apart, and the counter
        // separates fixtures within one process.
        root = std::filesystem::temp_directory_path() /
               ("hearthold-anim-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(root / "assets");
        content = std::make_unique<engine::Content>(root);
        engine::SkeletonFactory::Shared().Clear();
    }
    ~AnimTest() override {
        engine::SkeletonFactory::Shared().Clear();
        content.reset();
        std::filesystem::remove_all(root);
    }
    void WriteAsset(const std::string& path, const std::string& text) {
        auto file = root / "assets" / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    std::filesystem::path root;
    std::unique_ptr<engine::Content> content;
};

}  // namespace testing_support
