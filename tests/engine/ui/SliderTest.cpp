/*
 * Tests that a Slider keeps its value inside its range, whether set from code, from a fraction or
 * from content, and that it reports real changes only. A change goes first to the calls configured
 * by method name and then to the code listeners. Receiver and the listeners write to one journal
 * through a file-level pointer, set only while the fixture lives.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/content/FieldsJson.h"
#include "engine/ui/Slider.h"

using namespace engine;

namespace {

std::vector<std::string>* heard = nullptr;

struct Receiver : Component {
    // Tenths as a whole number, so 0.5 is logged as "Changed 5".
    void Changed(float v) { heard->push_back("Changed " + std::to_string(static_cast<int>(v * 10))); }
    void Poke() { heard->push_back("Poke"); }
    static void Messages(MessageTable& m) {
        m.On("Changed", &Receiver::Changed);
        m.On("Poke", &Receiver::Poke);
    }
};

class SliderTest : public testing_support::WorldTest {
   protected:
    SliderTest() : slider(scene.CreateObject("Slider").AddComponent<Slider>()) { heard = &journal; }
    ~SliderTest() override { heard = nullptr; }
    Slider& slider;
    std::vector<std::string> journal;
};

TEST_F(SliderTest, ValuesStayInTheRangeAndOnlyAChangeIsReported) {
    slider.minValue = 0.5f;
    slider.maxValue = 2;
    std::vector<float> seen;
    slider.onValueChanged.Connect([&](float v) { seen.push_back(v); });
    struct Case {
        float set, expected;
    } cases[] = {
        {1.25f, 1.25f},
        {1.25f, 1.25f},  // the same again: not reported
        {7, 2},
        {-3, 0.5f},
        {std::numeric_limits<float>::quiet_NaN(), 0.5f},
        {std::numeric_limits<float>::infinity(), 0.5f},
    };
    // The rows build on each other: each starts from the value the last one left. NaN and infinity
    // are ignored, not clamped, which is why infinity leaves 0.5 and does not give the maximum 2.
    for (const Case& c : cases) {
        slider.SetValue(c.set);
        EXPECT_FLOAT_EQ(slider.value(), c.expected) << c.set;
    }
    EXPECT_EQ(seen, (std::vector<float>{1.25f, 2, 0.5f}));

    slider.wholeNumbers = true;
    slider.maxValue = 5;
    slider.SetNormalizedValue(0.6f);  // 0.5 + 4.5 * 0.6 = 3.2
    EXPECT_FLOAT_EQ(slider.value(), 3);
}

TEST_F(SliderTest, AValueReadFromContentIsKeptInsideTheRange) {
    Json in = Json::parse(R"({"minValue": 1, "maxValue": 2, "value": 40})");
    ReadContext ctx;
    ReadFields(in, slider, ctx);
    EXPECT_FLOAT_EQ(slider.value(), 2);
}

TEST_F(SliderTest, ConfiguredCallsGetTheNewValueBeforeTheCodeListeners) {
    GameObject& target = scene.CreateObject("Target");
    target.AddComponent<Receiver>();
    // Poke takes no argument, so the same change must reach methods with and without a float
    // parameter.
    slider.calls = {{&target, "Changed", ""}, {&target, "Poke", ""}};
    slider.onValueChanged.Connect([&](float) { journal.push_back("listener"); });
    slider.SetValue(0.5f);
    EXPECT_EQ(journal, (std::vector<std::string>{"Changed 5", "Poke", "listener"}));
}

}  // namespace
