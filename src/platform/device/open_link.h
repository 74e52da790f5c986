// Opening a web page in the player's browser.
#pragma once

#include <string>
#include <string_view>

namespace Velkar::Platform {

// True for a well-formed http or https address; every other scheme ("file:", "javascript:",
// "intent:", ...) is refused.
bool IsOpenableLink(std::string_view url);

// Hands web addresses to the system. The interface lets tests record links instead.
class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    // False when the address is refused or the system could not be asked.
    virtual bool Open(std::string_view url) = 0;
};

// Starts the desktop's opener program directly, with the address as its one argument: no shell
// ever reads the address.
class DesktopLinkOpener final : public LinkOpener {
public:
    explicit DesktopLinkOpener(std::string program = "xdg-open");
    bool Open(std::string_view url) override;

private:
    std::string program;
};

}  // namespace Velkar::Platform
