/*
 * Keeps a bar under the view's slots whose item wears out. LateUpdate first creates missing bars,
 * then walks its bars, removing those whose slot or item no longer qualifies and refreshing the
 * rest. The list gos, pairs of slot number and bar, joins the two passes, so a bar made in the
 * first is filled and sized in the second of the same frame.
 */
#include "game/inventory/DurabilityBarModifier.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Kervan {

namespace {
constexpr const char* BarName = "DurabilityBar";
constexpr const char* FillName = "Fill";

// An empty slot counts as not wearing out, so code behind this test may read s.item directly.
bool WearsOut(const Slot& s) { return s.item && s.item->hasDurability; }
}  // namespace

void BaseUIModifier::OnCreate() {
    OriginalTarget = GetComponent<InventoryUI>();
    // Both start at the view on this object; SetTarget later moves only target.
    target = OriginalTarget;
}

void DurabilityBarModifier::Describe(engine::Fields& f) {
    f("gradient", gradient);
    f("BackgroundColor", BackgroundColor);
    f("mat", mat);
    f("percentageX", percentageX);
    f("percentageY", percentageY);
    f("offset", offset);
}

void DurabilityBarModifier::Fit(engine::GameObject& bar, engine::GameObject& slot) const {
    // The slot's own size, in the units its children are laid out in.
    engine::Vec2 size{100, 100};
    if (auto rt = slot.GetComponent<engine::RectTransform>()) size = rt->sizeDelta;
    auto rt = bar.GetComponent<engine::RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
    // A 100 by 50 slot with percentages 80 and 10 gets an 80 by 5 bar.
    rt->sizeDelta = {size.x * percentageX / 100, size.y * percentageY / 100};
    rt->anchoredPosition = offset;
    bar.transform().SetLocalPosition({0, 0, 0});
}

void DurabilityBarModifier::LateUpdate() {
    InventoryUI* view = target.Get();
    if (!view || !view->inv) return;
    Inventory& inv = *view->inv;
    // View and inventory may differ in length; only numbers valid in both are used, since inv[i]
    // throws outside its list.
    const int count = std::min(inv.SlotAmount(), static_cast<int>(view->slots.size()));
    for (int i = 0; i < count; ++i) {
        engine::GameObject* slot = view->slots[static_cast<std::size_t>(i)].Get();
        if (!slot || !WearsOut(inv[i])) continue;
        // A pair whose bar reference is empty does not count, so a new bar is made and the second
        // pass drops the old pair.
        const bool has = std::any_of(gos.begin(), gos.end(), [i](const auto& g) { return g.first == i && g.second; });
        if (has) continue;
        engine::GameObject& bar = slot->scene().CreateObject(BarName, &slot->transform());
        bar.AddComponent<engine::RectTransform>();
        bar.AddComponent<engine::Image>().color = BackgroundColor;
        engine::GameObject& fill = slot->scene().CreateObject(FillName, &bar.transform());
        auto& fillRect = fill.AddComponent<engine::RectTransform>();
        // Anchors at opposite corners with no extra size make the fill cover its background and
        // follow it when Fit resizes the bar.
        fillRect.anchorMin = {0, 0};
        fillRect.anchorMax = {1, 1};
        fillRect.sizeDelta = {0, 0};
        fill.AddComponent<engine::Image>().sprite = mat;
        gos.emplace_back(i, &bar);
    }
    for (std::size_t k = 0; k < gos.size();) {
        auto& [slotNumber, bar] = gos[k];
        engine::GameObject* slot =
            slotNumber < count ? view->slots[static_cast<std::size_t>(slotNumber)].Get() : nullptr;
        // The slot test must precede the inventory read: slot is null for a number past count.
        if (!bar || !slot || !WearsOut(inv[slotNumber])) {
            if (bar) engine::Destroy(bar);
            // Erasing invalidates the references slotNumber and bar, so nothing may use them
            // before the next round binds them anew.
            gos.erase(gos.begin() + static_cast<std::ptrdiff_t>(k));
            k = 0;  // from the first bar again
            continue;
        }
        const Slot& s = inv[slotNumber];
        // 30 left of 120 gives 0.25. The cast keeps this from being a whole-number division, and a
        // template durability of 0 gives an empty bar.
        const float share = s.item->durability > 0 ? static_cast<float>(s.durability()) / s.item->durability : 0;
        if (auto background = bar->GetComponent<engine::Image>()) background->color = BackgroundColor;
        if (engine::Transform* fill = bar->transform().Find(FillName))
            if (auto image = fill->gameObject().GetComponent<engine::Image>()) image->SetFillAmount(share);
        Fit(*bar, *slot);
        ++k;
    }
}

}  // namespace Kervan
