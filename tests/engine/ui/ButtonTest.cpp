/*
 * Tests that a click on a Button reaches its code listeners and the calls configured in content,
 * and that an Image limits its fill amount. Listeners and the Clicked component write into one
 * journal, whose order and size are then compared. Components are made by the scene and know
 * nothing of the fixture, so they reach the journal through a file-level pointer that is set while
 * a ButtonTest exists and null otherwise. The content test needs its types registered before the
 * object is built, and references resolved before construction is finished.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/content/ContentJson.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiTypes.h"

using namespace engine;

namespace {

std::vector<std::string>* calls = nullptr;

class Clicked : public Component {
   public:
    std::string id = "c";
    void Press() { calls->push_back(id); }
    // Content names the method as a string, and this table is what ties that string to the member
    // function.
    static void Messages(MessageTable& m) { m.On("Press", &Clicked::Press); }
};

class ButtonTest : public testing_support::WorldTest {
   protected:
    ButtonTest() { calls = &journal; }
    ~ButtonTest() override { calls = nullptr; }
    std::vector<std::string> journal;
};

TEST_F(ButtonTest, ClickRunsListenersInOrderOnlyWhileInteractableAndActive) {
    auto& button = scene.CreateObject("B").AddComponent<Button>();
    button.onClick.AddListener([&] { journal.push_back("first"); });
    button.onClick.AddListener([&] { journal.push_back("second"); });
    button.Click();
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));

    struct Case {
        bool interactable, enabled, active;
        bool runs;
    } cases[] = {
        {false, true, true, false}, {true, false, true, false}, {true, true, false, false}, {true, true, true, true}};
    // The first three rows switch off one condition each and the last has all on. Each pass sets
    // all three, so no row depends on the one before it.
    for (const auto& c : cases) {
        journal.clear();
        button.interactable = c.interactable;
        button.SetEnabled(c.enabled);
        button.gameObject().SetActive(c.active);
        button.Click();
        EXPECT_EQ(journal.size(), c.runs ? 2u : 0u) << c.interactable << c.enabled << c.active;
    }
}

TEST_F(ButtonTest, ListenerOfADestroyedOwnerIsDroppedAndOneAddedDuringAClickWaits) {
    auto& button = scene.CreateObject("B").AddComponent<Button>();
    auto& owner = scene.CreateObject("O").AddComponent<Clicked>();
    owner.id = "owner";
    button.onClick.AddListener(&owner, &Clicked::Press);
    // Keeps the listener from adding a second "late" on the next click, which would make the final
    // count 3 instead of 2.
    bool added = false;
    button.onClick.AddListener([&] {
        journal.push_back("adder");
        if (!added) button.onClick.AddListener([&] { journal.push_back("late"); });
        added = true;
    });
    button.Click();
    EXPECT_EQ(journal, (std::vector<std::string>{"owner", "adder"}));
    engine::Destroy(owner.gameObject());
    // Destroy takes effect at the end of a frame, so without this one the owner could still hear
    // the second click.
    Frames(1);
    journal.clear();
    button.Click();
    EXPECT_EQ(journal, (std::vector<std::string>{"adder", "late"}));
    EXPECT_EQ(button.onClick.ListenerCount(), 2u);
}

TEST_F(ButtonTest, ContentConfiguredCallSendsTheMethodToItsTarget) {
    RegisterUiTypes();
    ComponentRegistry::Instance().Register<Clicked>("Clicked");
    Json desc = Json::parse(R"({
      "name": "Root",
      "children": [
        {"name": "Target", "components": [{"type": "Clicked"}]},
        {"name": "Go", "components": [
          {"type": "Button", "fields": {"calls": [{"target": "@Root/Target", "method": "Press"}]}},
          {"type": "Image", "fields": {"sprite": "bar", "fillAmount": 0.25}},
          {"type": "Label", "fields": {"text": "{0} <sprite=0>"}}
        ]}
      ]})");
    ReadContext ctx;
    GameObject& root = BuildObject(desc, scene, nullptr, ctx);
    // The target is a path from the root, so it can be looked up once the whole tree stands.
    ResolveReferences(ctx, {&root});
    scene.FinishConstruction(root);
    GameObject* go = scene.Find("Root/Go");
    ASSERT_NE(go, nullptr);
    go->GetComponent<Button>()->Click();
    // "c" is the default id, as the content sets none.
    EXPECT_EQ(journal, (std::vector<std::string>{"c"}));
    EXPECT_EQ(go->GetComponent<Image>()->fillAmount, 0.25f);
    EXPECT_EQ(go->GetComponent<Image>()->sprite, "bar");
    EXPECT_EQ(go->GetComponent<Label>()->text, "{0} <sprite=0>");  // markup kept as text
}

TEST_F(ButtonTest, FillAmountIsKeptWithinEmptyAndFull) {
    auto& image = scene.CreateObject("I").AddComponent<Image>();
    struct Case {
        float in, out;
    } cases[] = {{-0.5f, 0}, {0, 0}, {0.4f, 0.4f}, {1, 1}, {3, 1}};
    for (const auto& c : cases) {
        image.SetFillAmount(c.in);
        EXPECT_EQ(image.fillAmount, c.out) << c.in;
    }
}

}  // namespace
