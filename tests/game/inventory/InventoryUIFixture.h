#pragma once
// Inventory views built in code on a canvas at scale 1 (canvas units are screen pixels), with
// the pointer driven through the engine's input: a view is a row of 100 x 100 slots, 110 apart,
// each with a button, a picture child "Icon" and a text child "Count"; the row is the view's
// drop area.
#include <memory>
#include <string>
#include <vector>

#include "InventoryFixture.h"
#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPlacement.h"
#include "game/inventory/DragSlot.h"
#include "game/inventory/InventoryUI.h"

namespace inventory_test {

using engine::GameObject;
using engine::Vec2;
using Kervan::DragSlot;
using Kervan::InventoryUI;

class InventoryUITest : public InventoryTest {
   protected:
    static constexpr float SlotSize = 100;
    static constexpr float SlotStep = 110;

    InventoryUITest() : input(engine::Input::Of(world)) {
        engine::Screen::SetSize(1000, 1000);
        InventoryController::inventoriesUI.clear();
        canvasObject = &scene.CreateObject("Canvas");
        canvas = &canvasObject->AddComponent<engine::Canvas>();
        templates = world.MakeStagedScene("Templates");
        dragTemplate = &templates->CreateObject("Drag");
        Rect(*dragTemplate, {0, 0}, {SlotSize, SlotSize});
        GameObject& icon = templates->CreateObject("Icon", &dragTemplate->transform());
        Fill(icon).AddComponent<engine::Image>();
        GameObject& count = templates->CreateObject("Count", &dragTemplate->transform());
        Fill(count).AddComponent<engine::Label>();
    }
    ~InventoryUITest() override {
        InventoryController::inventoriesUI.clear();
        engine::Screen::SetSize(540, 960);
    }

    static engine::RectTransform& Rect(GameObject& go, Vec2 at, Vec2 size) {
        auto& rt = go.AddComponent<engine::RectTransform>();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        rt.anchoredPosition = at;
        rt.sizeDelta = size;
        return rt;
    }
    static GameObject& Fill(GameObject& go) {
        auto& rt = go.AddComponent<engine::RectTransform>();
        rt.anchorMin = {0, 0};
        rt.anchorMax = {1, 1};
        rt.sizeDelta = {0, 0};
        return go;
    }

    struct View {
        InventoryUI* ui = nullptr;
        GameObject* area = nullptr;
        std::vector<GameObject*> slots;
        Vec2 origin;
        // The centre of slot i on the screen.
        Vec2 Slot(int i) const { return {origin.x + SlotStep * static_cast<float>(i) + SlotSize / 2, origin.y + 50}; }
        engine::Image& Icon(int i) const {
            return *slots[i]->transform().Find("Icon")->gameObject().GetComponent<engine::Image>();
        }
        engine::Label& Count(int i) const {
            return *slots[i]->transform().Find("Count")->gameObject().GetComponent<engine::Label>();
        }
        engine::Button& Button(int i) const { return *slots[i]->GetComponent<engine::Button>(); }
    };

    // A view of `inv` with its row's bottom-left corner at `origin` (pixels); started after a frame.
    View MakeView(const std::string& name, Inventory& inv, Vec2 origin, int count) {
        View v;
        v.origin = origin;
        v.area = &scene.CreateObject(name, &canvasObject->transform());
        Rect(*v.area, origin, {SlotStep * static_cast<float>(count), SlotSize});
        for (int i = 0; i < count; ++i) {
            GameObject& slot = scene.CreateObject("Slot", &v.area->transform());
            Rect(slot, {SlotStep * static_cast<float>(i), 0}, {SlotSize, SlotSize});
            slot.AddComponent<engine::Button>();
            GameObject& icon = scene.CreateObject("Icon", &slot.transform());
            Fill(icon).AddComponent<engine::Image>();
            GameObject& label = scene.CreateObject("Count", &slot.transform());
            Fill(label).AddComponent<engine::Label>();
            v.slots.push_back(&slot);
        }
        v.ui = &v.area->AddComponent<InventoryUI>();
        v.ui->canvas = canvas;
        v.ui->DontDropItemRect = v.area;
        for (GameObject* s : v.slots) v.ui->slots.emplace_back(s);
        v.ui->dragObj = dragTemplate;
        v.ui->inv = &inv;
        return v;
    }

    // Press, two moves, release: a drag that the engine turns into begin, moves, drop and end.
    void DragAndDrop(Vec2 from, Vec2 to, int button = 0) {
        Press(from, button);
        MoveTo({(from.x + to.x) / 2, (from.y + to.y) / 2});
        MoveTo(to);
        Release(to, button);
    }
    void Press(Vec2 at, int button = 0) {
        input.PressPointer(button, at);
        Frames(1);
    }
    void MoveTo(Vec2 at) {
        input.MovePointer(at);
        Frames(1);
    }
    void Release(Vec2 at, int button = 0) {
        input.ReleasePointer(button, at);
        Frames(1);
    }

    engine::InputSystem& input;
    GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
    std::unique_ptr<engine::Scene> templates;
    GameObject* dragTemplate = nullptr;
};

}  // namespace inventory_test
