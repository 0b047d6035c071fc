/*
 * Checks that a ChildLookup kept across frames gives the same answer as a fresh
 * GetComponentInChildren on the same object. The first test runs a table of scene changes: a row
 * builds a small tree, lets the lookup answer once, applies its change, passes a frame and
 * compares both ways of asking. The second test puts one lookup to several objects in turn, then
 * to an object made after those were destroyed. The first answer has to come before the change, or
 * the lookup would hold nothing that could go stale.
 */
#include <gtest/gtest.h>

#include <functional>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

class ChildLookupTest : public testing_support::WorldTest {};

struct Marker : Component {};

// Every change that can alter what GetComponentInChildren finds below an object must be seen by
// a lookup kept for it. Each case starts from Root -> A -> B (a marker on B), and Above and
// Outside (a marker) with no parent, and changes the answer.
TEST_F(ChildLookupTest, AKeptLookupFollowsEveryChangeBelowItsObject) {
    struct Tree {
        GameObject &above, &root, &a, &b, &outside;
        Scene& scene;
        // Rows that make C rely on it standing after A among Root's children, so that B's marker
        // is still the first one found until the change is applied.
        GameObject& Child(const char* name, GameObject& parent) {
            GameObject& c = scene.CreateObject(name, &parent.transform());
            c.AddComponent<Marker>();
            return c;
        }
        void DropMarkerOfB() { Destroy(*b.GetComponent<Marker>()); }
    };
    // setup shapes the tree before the lookup's first answer, apply makes the change the lookup
    // has to notice.
    struct Case {
        const char* change;
        std::function<void(Tree&)> setup, apply;
    };
    auto none = [](Tree&) {};
    const Case cases[] = {
        {"a component added higher up", none, [](Tree& t) { t.a.AddComponent<Marker>(); }},
        {"a component added to the object itself", none, [](Tree& t) { t.root.AddComponent<Marker>(); }},
        {"the found component destroyed", none, [](Tree& t) { t.DropMarkerOfB(); }},
        {"an object on its way switched off", none, [](Tree& t) { t.a.SetActive(false); }},
        {"an object on its way switched on", [](Tree& t) { t.a.SetActive(false); },
         [](Tree& t) { t.a.SetActive(true); }},
        {"the object itself switched off", none, [](Tree& t) { t.root.SetActive(false); }},
        {"an object above it switched off", [](Tree& t) { t.root.transform().SetParent(&t.above.transform()); },
         [](Tree& t) { t.above.SetActive(false); }},
        {"an object above it switched on",
         [](Tree& t) {
             // With Root below a switched-off Above the first answer is none, and the change must
             // turn it into B's marker.
             t.root.transform().SetParent(&t.above.transform());
             t.above.SetActive(false);
         },
         [](Tree& t) { t.above.SetActive(true); }},
        {"the object itself moved under a switched-off one", [](Tree& t) { t.above.SetActive(false); },
         [](Tree& t) { t.root.transform().SetParent(&t.above.transform()); }},
        {"its object moved away", none, [](Tree& t) { t.b.transform().SetParent(&t.outside.transform()); }},
        {"its object moved to come later in the search", [](Tree& t) { t.Child("C", t.root); },
         [](Tree& t) { t.b.transform().SetParent(&t.root.transform().Find("C")->gameObject().transform()); }},
        {"the children put in another order", [](Tree& t) { t.Child("C", t.root); },
         [](Tree& t) { t.a.transform().SetAsLastSibling(); }},
        {"its object destroyed", none, [](Tree& t) { Destroy(t.b); }},
        {"an object on its way destroyed", none, [](Tree& t) { Destroy(t.a); }},
        {"another one moved in", [](Tree& t) { t.DropMarkerOfB(); },
         [](Tree& t) { t.outside.transform().SetParent(&t.root.transform()); }},
        {"a new object made below", [](Tree& t) { t.DropMarkerOfB(); }, [](Tree& t) { t.Child("C", t.b); }},
        {"an object built below it finished", [](Tree& t) { t.DropMarkerOfB(); },
         [](Tree& t) {
             // The object is in the tree before its marker is added and before construction is
             // finished, so a kept answer of none has to be dropped by the end of these steps.
             GameObject& c = t.scene.CreateObjectDeferred("C", &t.root.transform());
             c.AddComponent<Marker>();
             t.scene.FinishConstruction(c);
         }},
    };
    for (const Case& c : cases) {
        GameObject& above = scene.CreateObject("Above");
        GameObject& root = scene.CreateObject("Root");
        GameObject& a = scene.CreateObject("A", &root.transform());
        GameObject& b = scene.CreateObject("B", &a.transform());
        GameObject& outside = scene.CreateObject("Outside");
        b.AddComponent<Marker>();
        outside.AddComponent<Marker>();
        Tree tree{above, root, a, b, outside, scene};
        c.setup(tree);
        // Carries out destroys asked for by setup, such as that of B's marker, so the first answer
        // is taken from a settled tree.
        Frames(1);
        ChildLookup<Marker> kept;
        Marker* before = kept.Find(root).Get();
        ASSERT_EQ(before, root.GetComponentInChildren<Marker>().Get()) << c.change;
        c.apply(tree);
        Frames(1);  // destroys are carried out at the end of the frame
        Marker* now = root.GetComponentInChildren<Marker>().Get();
        // Guards the row itself: if the answer stayed the same, a stale lookup would pass
        // unnoticed. Switching A off, for example, turns B's marker into null.
        EXPECT_NE(now, before) << c.change << ": the case must change the answer";
        EXPECT_EQ(kept.Find(root).Get(), now) << c.change;
        // A, B and C stand below one of these three in every row and go with them. A and B may
        // already be destroyed here, so their references are not used.
        for (GameObject* go : {&above, &root, &outside}) Destroy(*go);
        Frames(1);
    }
}

// One lookup asked about several objects answers for each, also for an object made in the
// memory of one that went (the pools hand the same block out again).
TEST_F(ChildLookupTest, AKeptLookupAnswersForTheObjectAskedAbout) {
    auto unit = [&](const char* name) -> GameObject& {
        GameObject& root = scene.CreateObject(name);
        scene.CreateObject("Look", &root.transform()).AddComponent<Marker>();
        return root;
    };
    GameObject& first = unit("First");
    GameObject& second = unit("Second");
    ChildLookup<Marker> kept;
    EXPECT_EQ(kept.Find(first).Get(), first.GetComponentInChildren<Marker>().Get());
    EXPECT_EQ(kept.Find(second).Get(), second.GetComponentInChildren<Marker>().Get());
    // Going back to the first object shows that the answer for the second was not handed out for
    // it.
    EXPECT_EQ(kept.Find(first).Get(), first.GetComponentInChildren<Marker>().Get());

    Destroy(first);
    Destroy(second);
    Frames(1);
    GameObject& next = unit("Next");
    Marker* found = kept.Find(next).Get();
    // Without this, two nulls would count as agreement below.
    ASSERT_TRUE(found);
    EXPECT_EQ(found, next.GetComponentInChildren<Marker>().Get());
}

}  // namespace
