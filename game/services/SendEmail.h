#pragma once
// The support button's mail link: opens "mailto:<email>?subject=...&body=..." with the
// platform's URL opener. The address is the object's setting and goes in as it is; the subject
// and the body are escaped (EscapeForUrl).
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class MessageTable;
}

namespace game {

// Percent-encoding of the UTF-8 bytes as for form data (ASCII letters and digits stay, a
// space becomes "+", every other byte "%" and two upper-case hex digits), after which every
// "+" becomes "%20".
std::string EscapeForUrl(std::string_view text);

class SendEmail final : public engine::Component {
   public:
    std::string email;
    std::string subject = "Help";
    std::string body = "Help";

    void SendEMail();

    void Describe(engine::Fields& f) override;
    static void Messages(engine::MessageTable& m);
};

}  // namespace game
