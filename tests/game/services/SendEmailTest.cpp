/*
 * Checks the escaping of text for a mail link, and that a component asked by message to send mail
 * hands the finished link to the URL opener.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/services/UrlOpener.h"
#include "game/services/SendEmail.h"

namespace {

TEST(SendEmailTest, TextsAreEscapedAsFormDataWithSpacesAsPercentTwenty) {
    struct Case {
        const char* text;
        const char* escaped;
    };
    // All but ASCII letters and digits is escaped, byte by byte in UTF-8: ü is the bytes C3 BC and
    // becomes %C3%BC. A plus sign becomes %2B, so it can't be read as a space.
    const Case cases[] = {
        {"Help", "Help"},
        {"Need help", "Need%20help"},
        {"a+b", "a%2Bb"},
        {"x.y-z_~*", "x%2Ey%2Dz%5F%7E%2A"},
        {"Grüße", "Gr%C3%BC%C3%9Fe"},
        {"line\nbreak&q=1", "line%0Abreak%26q%3D1"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(game::EscapeForUrl(c.text), c.escaped) << c.text;
}

class SendEmailRun : public testing_support::WorldTest {};

TEST_F(SendEmailRun, ATwoWordSubjectReachesTheUrlWithPercentTwenty) {
    // Has to exist before the message is sent, so that the link is recorded.
    engine::services::UrlRecorder opened;
    auto& mail = scene.CreateObject("Support").AddComponent<game::SendEmail>();
    mail.email = "support+game@hearthold.example";
    mail.subject = "Level help";
    // The method is found by its name. In the result the address keeps its plus sign unescaped,
    // while the subject is escaped.
    mail.gameObject().SendMessage("SendEMail");
    EXPECT_EQ(opened.urls,
              (std::vector<std::string>{"mailto:support+game@hearthold.example?subject=Level%20help&body=Help"}));
}

}  // namespace
