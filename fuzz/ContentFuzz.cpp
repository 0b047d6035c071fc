// The content loader on any text: the first byte says what the rest is (a scene, a template or
// a data asset), written into a copy of the default content so it can use the real templates,
// assets and component types. A scene is loaded and started, a template loaded, copied into
// the running scene and dumped, an asset loaded. Rules:
//   - bad content is a ContentError that names its file (in the message too), never another
//     exception, a crash, a hang or a stack overflow;
//   - a template that loads dumps to content that loads again.
// A broken rule aborts, which libFuzzer reports as a finding.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/content/Content.h"
#include "engine/content/ContentJson.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/di/SceneContext.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/DataPath.h"
#include "game/castle/CastleTypes.h"
#include "game/combat/CombatTypes.h"
#include "game/foundation/FoundationTypes.h"
#include "game/heroes/HeroTypes.h"
#include "game/inventory/InventoryTypes.h"
#include "game/monsters/MonsterTypes.h"
#include "game/services/ServiceTypes.h"

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Broken(const std::string& rule) {
    std::fprintf(stderr, "content rule broken: %s\n", rule.c_str());
    std::abort();
}

struct Setup {
    Setup() {
        std::string pattern = (fs::temp_directory_path() / "hearthold-contentfuzz-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        root = folder / "content";
        fs::copy(HEARTHOLD_CONTENT_DIR, root, fs::copy_options::recursive);
        fs::create_directories(root / "templates" / "fuzz");
        fs::create_directories(root / "assets" / "fuzz");
        engine::SetPersistentDataPath(folder / "data");
        engine::Log::SetStderr(false);
        engine::RegisterPhysicsTypes();
        engine::RegisterNavTypes();
        engine::RegisterAnimTypes();
        engine::RegisterRenderTypes();
        engine::RegisterCameraTypes();
        engine::RegisterDiTypes();
        game::RegisterFoundationTypes();
        game::RegisterCombatTypes();
        game::RegisterCastleTypes();
        game::RegisterHeroTypes();
        game::RegisterServiceTypes();
        game::RegisterMonsterTypes();
        Kervan::RegisterInventoryTypes();
    }
    ~Setup() {
        engine::SetPersistentDataPath({});
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    fs::path folder, root;
};

void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

void CheckError(const engine::ContentError& e) {
    if (e.file.empty()) Broken(std::string("a content error names no file: ") + e.what());
    if (std::string(e.what()).find(e.file) == std::string::npos) Broken("a content error's line leaves out its file");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Setup setup;
    if (size == 0) return 0;
    const int kind = data[0] % 3;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

    engine::Content content(setup.root);
    engine::World world;
    world.SetSceneSource(content.Scenes(8));
    engine::Scene& running = world.CreateScene("Running");
    try {
        if (kind == 0) {
            Write(setup.root / "scenes" / "Fuzz.json", text);
            world.LoadSceneNow("Fuzz", engine::LoadSceneMode::Additive);
        } else if (kind == 1) {
            Write(setup.root / "templates" / "fuzz" / "F.json", text);
            engine::GameObject& original = content.LoadTemplate("fuzz/F");
            engine::Instantiate(original, running);
            Write(setup.root / "templates" / "fuzz" / "Dumped.json", engine::DumpTree(original).dump());
            try {
                content.LoadTemplate("fuzz/Dumped");
            } catch (const engine::ContentError& e) {
                Broken(std::string("a loaded template's dump does not load: ") + e.what());
            }
        } else {
            Write(setup.root / "assets" / "fuzz" / "A.json", text);
            content.LoadAsset("fuzz/A");
        }
    } catch (const engine::ContentError& e) {
        CheckError(e);
    } catch (const std::exception& e) {
        Broken(std::string("bad content gave an error that is not a content error: ") + e.what());
    }
    return 0;
}
