#pragma once
// Reaching the studio: the game's store page for a rating, and a feedback mail composed for the
// device's mail application, both through the platform's link opener.
#include <string>
#include <string_view>

namespace tide {

class UserFeedback {
public:
    /// Opens the store page link.
    static void ReviewApp();
    /// Opens a "mailto:" link to the feedback address with the subject and a body that asks for
    /// the feedback and carries the device model, system and version.
    static void SendNativeEmailFeedback();
    /// The mail link SendNativeEmailFeedback opens.
    static std::string FeedbackMailLink();
    /// UTF-8 percent-encoding in which a blank becomes "%20" (never "+") and "+" becomes "%2B".
    static std::string MyEscapeURL(std::string_view url);
};

}  // namespace tide
