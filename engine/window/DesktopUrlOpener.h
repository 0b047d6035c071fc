#pragma once
// The desktop's URL opener: xdg-open, started directly with the URL as its one argument,
// never through a shell. Only a URL that starts with a scheme ("mailto:", "https:") and holds
// no control characters is passed on, so it cannot be read as an option; anything else is an
// error line. Finished openers are reaped at the next open and when the opener goes.
#include <sys/types.h>

#include <string>
#include <vector>

#include "engine/services/UrlOpener.h"

namespace engine {

class DesktopUrlOpener final : public services::IUrlOpener {
   public:
    explicit DesktopUrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
    ~DesktopUrlOpener() override;
    void Open(const std::string& url) override;

    // A scheme, then no control characters and no spaces.
    static bool Acceptable(const std::string& url);

   private:
    void Reap();
    std::string program_;
    std::vector<pid_t> children_;
};

}  // namespace engine
