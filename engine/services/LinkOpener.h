#pragma once
// Opens a link outside the game: a web page in the browser, a "mailto:" link in the mail
// application. Only http, https and mailto links are opened; anything else (a file, a script, a
// link to another application) is refused with a log line. The desktop opens links through
// SDL's opener, which starts the system's handler directly, with no shell in between; a run
// without a display logs the link instead. A phone build installs its own opener.
#include <string>
#include <string_view>

namespace tw {

/// What the opener did with a link.
enum class LinkResult { Opened, Logged, Refused, Failed };

class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    /// Opens a link that `isOpenableLink` accepts; refuses the rest.
    LinkResult open(std::string_view link);

protected:
    /// Hands an accepted link to the system; false when that failed (the caller logs it).
    virtual bool openAccepted(const std::string& link, std::string& error) = 0;
    /// False for an opener that only writes the link to the log.
    virtual bool reallyOpens() const { return true; }
};

/// The system's opener (SDL_OpenURL).
class SystemLinkOpener : public LinkOpener {
protected:
    bool openAccepted(const std::string& link, std::string& error) override;
};

/// Headless: writes "Link (not opened without a display): <link>" to the log.
class LoggingLinkOpener : public LinkOpener {
protected:
    bool openAccepted(const std::string& link, std::string& error) override;
    bool reallyOpens() const override { return false; }
};

/// True for http://, https:// and mailto: links (scheme in any case) with something after the
/// scheme and no control characters or blanks.
bool isOpenableLink(std::string_view link);

namespace Links {
/// Makes `opener` the one the game uses (not owned; none restores the logging one).
void install(LinkOpener* opener);
LinkOpener& opener();
}  // namespace Links

}  // namespace tw
