/*
 * Tests how pointer input becomes begin, drag, drop and end events on interface elements. Each
 * helper feeds one press, move or release into the input system and runs a frame, in which the
 * events are delivered. DragSpy and DropSpy turn what they hear into short lines in the shared
 * log, so one comparison checks the receiver, the coordinates and the order together. The log is
 * reached through a file-level pointer that is valid only during a test. The screen size is shared
 * by all tests in the process, so the fixture puts it back at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/camera/Camera.h"
#include "engine/content/Content.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerDrag.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPointer.h"

using namespace engine;

namespace {

std::vector<std::string>* journal = nullptr;

// The casts cut coordinates to whole pixels, which loses nothing here because the tests use whole
// numbers, and keeps the expected lines short.
std::string Text(const char* what, const GameObject& on, Vec2 v) {
    return std::string(what) + " " + on.name() + " " + std::to_string(static_cast<int>(v.x)) + "," +
           std::to_string(static_cast<int>(v.y));
}

// Writes every drag event it hears, with the delta (begin, drag) or the position (end).
struct DragSpy : Component, IDragHandler {
    // Logs the press position, not the current one: a drag begins only after the pointer has moved
    // on, yet it must still report where it went down.
    void OnBeginDrag(PointerEventData& e) override {
        journal->push_back(Text("begin", gameObject(), e.pressPosition));
        button = e.button;
    }
    void OnDrag(PointerEventData& e) override {
        journal->push_back(Text("drag", gameObject(), e.delta));
        // The sum shows whether any movement was lost or counted twice between the events.
        moved += e.delta;
    }
    void OnEndDrag(PointerEventData& e) override { journal->push_back(Text("end", gameObject(), e.position)); }
    // Stays -1 until a drag begins, so it differs from button 0.
    int button = -1;
    Vec2 moved{};
};

struct DropSpy : Component, IDropHandler {
    void OnDrop(PointerEventData& e) override {
        journal->push_back(Text("drop", gameObject(), e.position));
        from = e.pointerDrag;
    }
    Ref<GameObject> from;
};

class PointerDragTest : public testing_support::WorldTest {
   protected:
    PointerDragTest() : input(Input::Of(world)), drag(PointerDrag::Of(world)) {
        journal = &heard;
        Screen::SetSize(1000, 1000);
        canvas = &scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
    }
    ~PointerDragTest() override {
        journal = nullptr;
        Screen::SetSize(540, 960);
    }

    // A 100 x 100 picture with its bottom-left corner at `at` (pixels: the canvas is at scale 1).
    GameObject& Element(const std::string& name, Transform* parent, Vec2 at) {
        // Without a parent the element goes directly under the canvas. As anchors and pivot are
        // all zero, an element at (100, 100) covers 100 to 200 on both axes.
        GameObject& go = scene.CreateObject(name, parent ? parent : &canvas->transform());
        auto& rt = go.AddComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.pivot = {0, 0};
        rt.anchoredPosition = at;
        rt.sizeDelta = {100, 100};
        go.AddComponent<Image>();
        return go;
    }

    // One frame runs after each input, so the press is seen before the following move. Two inputs
    // in the same frame are a case of their own, tested below.
    void Press(Vec2 at, int button = 0) {
        input.PressPointer(button, at);
        Frames(1);
    }
    void Move(Vec2 at) {
        input.MovePointer(at);
        Frames(1);
    }
    void Release(Vec2 at, int button = 0) {
        input.ReleasePointer(button, at);
        Frames(1);
    }

    InputSystem& input;
    PointerDrag& drag;
    GameObject* canvas = nullptr;
    std::vector<std::string> heard;
};

TEST_F(PointerDragTest, ADragBeginsPastTheThresholdItsMovesAddUpAndTheDropComesBeforeTheEnd) {
    GameObject& item = Element("Item", nullptr, {100, 100});
    auto& spy = item.AddComponent<DragSpy>();
    GameObject& bin = Element("Bin", nullptr, {400, 100});
    auto& drop = bin.AddComponent<DropSpy>();

    Press({150, 150});
    Move({155, 150});  // within the threshold: still a press
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(drag.dragging());
    // This is 30 pixels from the press and starts the drag, while the 5 pixels before did not. The
    // tests put the threshold somewhere from 8 up to less than 30.
    Move({180, 150});
    EXPECT_TRUE(drag.dragging());
    Move({180, 150});  // no movement, no drag event
    Move({300, 170});
    Release({450, 150});
    // The first delta counts from the press, 180 - 150 = 30, not from the move to 155 that was
    // held back. Then 300 - 180 = 120 and 170 - 150 = 20, and the release adds 450 - 300 = 150 and
    // 150 - 170 = -20, so a release that moves the pointer gives a last drag event before the
    // drop.
    EXPECT_EQ(heard, (std::vector<std::string>{"begin Item 150,150", "drag Item 30,0", "drag Item 120,20",
                                               "drag Item 150,-20", "drop Bin 450,150", "end Item 450,150"}));
    EXPECT_EQ(spy.moved, (Vec2{300, 0}));  // the pointer's way since the press
    EXPECT_EQ(spy.button, 0);
    EXPECT_EQ(drop.from.Get(), &item);
    EXPECT_FALSE(drag.dragging());
    EXPECT_TRUE(drag.pressDragged());  // until the next press
    Press({150, 150});
    EXPECT_FALSE(drag.pressDragged());
    Release({150, 150});
    EXPECT_FALSE(drag.pressDragged());
}

TEST_F(PointerDragTest, TapsShortPressesAndPressesOutsideAHandlerNeverDrag) {
    GameObject& item = Element("Item", nullptr, {100, 100});
    item.AddComponent<DragSpy>();
    Element("Plain", nullptr, {400, 100});
    // The last two rows release over Item, which has a handler, to show that the place of the
    // press decides and not the place of the release.
    struct Case {
        const char* what;
        Vec2 press, release;
        bool sameFrame;
    } cases[] = {
        {"a tap between two frames", {150, 150}, {300, 150}, true},
        {"a press that stays within the threshold", {150, 150}, {158, 150}, false},
        {"a press on an element without a handler", {450, 150}, {150, 150}, false},
        {"a press on nothing", {800, 800}, {150, 150}, false},
    };
    for (const auto& c : cases) {
        heard.clear();
        input.PressPointer(0, c.press);
        if (!c.sameFrame) Frames(1);
        input.ReleasePointer(0, c.release);
        Frames(1);
        // A second frame after the release would bring out an event that came late.
        Frames(1);
        EXPECT_TRUE(heard.empty()) << c.what;
        EXPECT_FALSE(drag.dragging()) << c.what;
    }
}

TEST_F(PointerDragTest, HandlersAreFoundUpTheParentsAndThePointerPassesElementsWithoutOne) {
    // The press at (150, 150) meets Count, Picture and Slot on the same spot. Count leads to no
    // drag handler, so the search goes on to Picture and from there up to its parent Slot.
    GameObject& slot = Element("Slot", nullptr, {100, 100});
    slot.AddComponent<DragSpy>();
    Element("Picture", &slot.transform(), {0, 0});  // covers the slot, has no handler itself
    Element("Count", nullptr, {100, 100});          // drawn over both, a handler nowhere above it
    auto& canvasDrop = canvas->AddComponent<DropSpy>();
    GameObject& bin = Element("Bin", nullptr, {400, 100});
    auto& binDrop = bin.AddComponent<DropSpy>();
    binDrop.SetEnabled(false);

    // Over the disabled drop handler the drop rises to the canvas; over nothing there is no drop.
    Press({150, 150}, 1);
    Move({450, 150});
    Release({450, 150}, 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"begin Slot 150,150", "drag Slot 300,0", "drop Canvas 450,150",
                                               "end Slot 450,150"}));
    EXPECT_EQ(canvasDrop.from.Get(), &slot);
    EXPECT_EQ(slot.GetComponent<DragSpy>()->button, 1);

    heard.clear();
    Press({150, 150});
    Move({800, 800});
    input.PressPointer(1, {800, 800});  // another button meanwhile changes nothing
    Frames(1);
    input.ReleasePointer(1, {800, 800});
    Frames(1);
    Release({800, 800});
    // The canvas has an enabled drop handler, but no element lies at (800, 800) from which the
    // drop could rise to it. The delta is 800 - 150 = 650 on both axes.
    EXPECT_EQ(heard, (std::vector<std::string>{"begin Slot 150,150", "drag Slot 650,650", "end Slot 800,800"}));
}

TEST_F(PointerDragTest, ElementsMadeAtRunTimeDragAndOneThatGoesMidDragHearsNoMore) {
    auto templates = world.MakeStagedScene("Templates");
    GameObject& original = templates->CreateObject("Card");
    auto& rt = original.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.sizeDelta = {100, 100};
    original.AddComponent<Image>();
    original.AddComponent<DragSpy>();
    canvas->AddComponent<DropSpy>();

    // The template sits in a scene of its own with no canvas above it. Only the copy, parented to
    // the canvas here, becomes part of the interface, and it keeps the name "Card" seen in the
    // log.
    GameObject& copy = Instantiate(original, scene, &canvas->transform());
    copy.GetComponent<RectTransform>()->anchoredPosition = {200, 200};
    Frames(1);
    Press({250, 250});
    Move({280, 250});
    ASSERT_EQ(heard, (std::vector<std::string>{"begin Card 250,250", "drag Card 30,0"}));

    Destroy(copy);  // gone at the end of this frame
    Frames(1);
    Move({600, 250});
    // Covers 550 to 650, so the release at (600, 600) hits something. It has no drop handler, so
    // the drop rises to the canvas.
    Element("Under", nullptr, {550, 550});
    Release({600, 600});
    // The drop is still delivered; the card that went hears neither moves nor the end.
    EXPECT_EQ(heard, (std::vector<std::string>{"begin Card 250,250", "drag Card 30,0", "drop Canvas 600,600"}));
    EXPECT_FALSE(drag.dragging());

    // A new press starts afresh on what stands there now.
    heard.clear();
    GameObject& late = Element("Late", nullptr, {600, 600});
    late.AddComponent<DragSpy>();
    Press({650, 650});
    Move({650, 700});
    // Exactly on the top edge of Late, 600 + 100 = 700, which counts as inside. Under ends at 650,
    // so it is Late itself from which the drop rises to the canvas.
    Release({650, 700});
    EXPECT_EQ(heard, (std::vector<std::string>{"begin Late 650,650", "drag Late 0,50", "drop Canvas 650,700",
                                               "end Late 650,700"}));
}

TEST_F(PointerDragTest, APressThatBecameADragIsNoTapOfTheButtonItEndsOn) {
    // Taps on a Button are the work of UiPointer, which the fixture does not fetch. The call is
    // made for its effect, so its result is dropped.
    UiPointer::Of(world);
    GameObject& slot = Element("Slot", nullptr, {100, 100});
    slot.AddComponent<DragSpy>();
    int taps = 0;
    slot.AddComponent<Button>().onClick.AddListener([&] { ++taps; });
    Press({150, 150});
    Release({150, 150});
    EXPECT_EQ(taps, 1);
    Press({150, 150});
    Move({400, 400});
    // Back on the very spot of the press. Comparing the press and release positions would call
    // this a tap, so the drag in between has to be remembered.
    Move({150, 150});
    Release({150, 150});
    EXPECT_EQ(taps, 1);  // carried away and brought back: no tap
    Press({150, 150});
    Release({150, 150});
    EXPECT_EQ(taps, 2);
}

}  // namespace
