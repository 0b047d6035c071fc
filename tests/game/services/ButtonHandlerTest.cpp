/*
 * Clicks a button that carries a handler and listens on the bus for the press it announces.
 * Without a clip or a sound manager the press comes at once; with both it comes after the clip's
 * length in real time, and the button takes no clicks until then. The remaining tests end that
 * wait early, by destroying the handler or switching its object off.
 */
#include <gtest/gtest.h>

#include "AudioFixture.h"
#include "engine/ui/Button.h"
#include "game/services/ButtonHandler.h"

using game::ButtonHandler;
using game::EventManager;
using game::EventObject;
using services_test::Texts;

namespace {

// Notes each press with its object, parameter and frame number, so that a press in the clicked
// frame can be told from a later one.
class PressEar final : public engine::Component {
   public:
    Texts heard;
    void OnEnable() override { EventManager::StartListening(game::EventNames::ButtonPressed, this, &PressEar::Heard); }
    void OnDisable() override { EventManager::StopListening(game::EventNames::ButtonPressed, this, &PressEar::Heard); }
    void Heard(EventObject obj, const std::string* param) {
        heard.push_back((obj ? obj->name() : "null") + " " + (param ? *param : "<none>") + " at frame " +
                        std::to_string(engine::Time::frameCount()));
    }
};

class ButtonHandlerTest : public services_test::AudioTest {
   protected:
    ButtonHandlerTest() {
        ear = &scene.CreateObject("Ear").AddComponent<PressEar>();
        auto& go = scene.CreateObject("PlayButton");
        button = &go.AddComponent<engine::Button>();
        handler = &go.AddComponent<ButtonHandler>();
        // The click reaches the handler by method name, with "Play" as the parameter that the
        // announcement must carry on.
        button->calls.push_back({&go, "ButtonPressed", "Play"});
        // Runs the first frame, which is why a press announced at once is expected "at frame 1".
        Frames(1);
    }
    PressEar* ear;
    engine::Button* button;
    ButtonHandler* handler;
};

TEST_F(ButtonHandlerTest, AButtonWithoutASoundAnnouncesThePressInTheSameFrame) {
    AddAudio();
    button->Click();
    EXPECT_EQ(ear->heard, (Texts{"PlayButton Play at frame 1"}));
    EXPECT_TRUE(button->interactable);
}

TEST_F(ButtonHandlerTest, WithASoundThePressComesAfterItsLengthInRealTimeAndTheButtonWaits) {
    AddAudio();
    handler->audioClip = &Clip("click", 0.5f);
    button->Click();
    EXPECT_EQ(Calls(), (Texts{"start Sound click 1"}));
    EXPECT_FALSE(button->interactable);
    button->Click();  // not taken while the sound plays
    // Game time stands still from here, so only a wait in real time can end.
    world.time().timeScale = 0;
    Seconds(0.4);
    EXPECT_TRUE(ear->heard.empty());
    // 0.4 + 0.12 = 0.52 s, just past the clip's 0.5 s.
    Seconds(0.12);
    EXPECT_EQ(ear->heard.size(), 1u) << "a paused game does not hold the press up";
    // A search limited to position 0 tests for a prefix; the frame number is left open because it
    // depends on the frame length.
    EXPECT_EQ(ear->heard[0].rfind("PlayButton Play at frame ", 0), 0u);
    EXPECT_TRUE(button->interactable);
    EXPECT_EQ(recording.recorder().Starts("click"), 1);
}

TEST_F(ButtonHandlerTest, WithoutASoundManagerASoundedButtonAnnouncesAtOnce) {
    // The clip is set but nobody can play it, so there is no length to wait for.
    handler->audioClip = &Clip("click", 0.5f);
    button->Click();
    EXPECT_EQ(ear->heard, (Texts{"PlayButton Play at frame 1"}));
    EXPECT_TRUE(Calls().empty());
}

TEST_F(ButtonHandlerTest, AHandlerThatGoesBeforeItsSoundEndsDropsThePress) {
    AddAudio();
    handler->audioClip = &Clip("click", 0.5f);
    button->Click();
    // Only the handler goes and the button stays; the pending press must go with the handler.
    engine::Destroy(*handler);
    Seconds(1);
    EXPECT_TRUE(ear->heard.empty());
}

TEST_F(ButtonHandlerTest, AHandlerSwitchedOffMeanwhileDropsThePressAndItsButtonTakesPressesAgain) {
    AddAudio();
    handler->audioClip = &Clip("click", 0.5f);
    button->Click();
    button->gameObject().SetActive(false);
    Seconds(1);
    EXPECT_TRUE(ear->heard.empty());
    // The click locked the button, so dropping the press has to unlock it too, or it would stay
    // dead once switched on again.
    EXPECT_TRUE(button->interactable);
}

}  // namespace
