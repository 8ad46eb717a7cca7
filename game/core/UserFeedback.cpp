/*
 * Builds the feedback mail link and hands it, or the store page link, to the platform's link
 * opener. The mail link joins the configured address with a subject and a body that are escaped
 * separately. Escaping runs in two passes, form encoding first and then the blanks.
 */
#include "game/core/UserFeedback.h"

#include <cctype>

#include "engine/services/LinkOpener.h"
#include "engine/services/PlatformInfo.h"
#include "game/core/OutreachSettings.h"

namespace tide {
namespace {

// The form encoding of web links: letters, digits and "-_.*" stay, a blank becomes "+", every
// other byte of the UTF-8 text becomes %XX.
std::string formEscape(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (char c : text) {
        // Without the cast, bytes above 127 could be negative, which isalnum does not accept and
        // which would spoil the table index.
        auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '-' || c == '_' || c == '.' || c == '*') {
            out += c;
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            // High half first: '&' is 0x26, giving 2 and 6, so %26.
            out += kHex[u >> 4];
            out += kHex[u & 15];
        }
    }
    return out;
}

}  // namespace

std::string UserFeedback::MyEscapeURL(std::string_view url) {
    // Mail applications read "+" literally, so the blanks are written as %20.
    std::string escaped = formEscape(url);
    // Each + found here stands for a blank, since a typed one is already %2B: "a+b c" becomes
    // a%2Bb+c, then a%2Bb%20c.
    std::string out;
    out.reserve(escaped.size() + 16);
    for (char c : escaped) {
        if (c == '+')
            out += "%20";
        else
            out += c;
    }
    return out;
}

void UserFeedback::ReviewApp() { tw::Links::opener().open(OutreachSettings::get().storePageLink); }

std::string UserFeedback::FeedbackMailLink() {
    const std::string subject = MyEscapeURL("Feedback Tidewright");
    const std::string bodyText =
        "Dear Vormelt,\n\nI have some feedback for the app: Tidewright.\n\n***Please enter your feedback here***\n\n\n"
        "________\nPlease do not modify the info below\nModel: " +
        tw::Platform::deviceModel() + "\nOS: " + tw::Platform::operatingSystem() +
        "\nAppversion : " + tw::Platform::applicationVersion() + "\n________";
    // Escaped as a whole, so an & in the device text cannot start another mail field.
    const std::string body = MyEscapeURL(bodyText);
    return "mailto:" + OutreachSettings::get().feedbackAddress + "?subject=" + subject + "&body=" + body;
}

void UserFeedback::SendNativeEmailFeedback() { tw::Links::opener().open(FeedbackMailLink()); }

}  // namespace tide
