/*
 * Builds a mail link from the component's fields when the "SendEMail" message arrives and hands it
 * to the URL opener.
 */
#include "game/services/SendEmail.h"

#include "engine/content/Fields.h"
#include "engine/core/ComponentType.h"
#include "engine/services/UrlOpener.h"

namespace game {

// Works in two passes: "a b+c" becomes "a+b%2Bc" and then "a%20b%2Bc".
std::string EscapeForUrl(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string form;
    for (char ch : text) {
        // A plain char may be signed, and a byte such as 0xC3 would then give a negative index
        // into kHex.
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
            form += ch;
        } else if (c == ' ') {
            form += '+';
        } else {
            form += '%';
            form += kHex[c >> 4];
            form += kHex[c & 0xF];
        }
    }
    // Mail programs read "+" as a plus sign, not a space. A "+" in the text is "%2B" by now.
    std::string out;
    for (char ch : form) {
        if (ch == '+')
            out += "%20";
        else
            out += ch;
    }
    return out;
}

void SendEmail::Describe(engine::Fields& f) {
    f("email", email);
    f("subject", subject);
    f("body", body);
}

void SendEmail::Messages(engine::MessageTable& m) { m.On("SendEMail", &SendEmail::SendEMail); }

void SendEmail::SendEMail() {
    // Escaping keeps an "&" or "=" in the subject or body from being taken as part of the link's
    // structure.
    engine::services::UrlOpener::Open("mailto:" + email + "?subject=" + EscapeForUrl(subject) +
                                      "&body=" + EscapeForUrl(body));
}

}  // namespace game
