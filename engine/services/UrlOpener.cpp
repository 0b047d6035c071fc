/*
 * Sends each URL to the one opener in use for the process, making the printing one when there is
 * none. A UrlRecorder swaps in an opener that appends to its own list, and its destructor empties
 * the place again.
 */
#include "engine/services/UrlOpener.h"

#include <cstdio>

namespace engine::services {

namespace {

std::unique_ptr<IUrlOpener>& InUse() {
    static std::unique_ptr<IUrlOpener> opener;
    return opener;
}

class Recording final : public IUrlOpener {
   public:
    explicit Recording(std::vector<std::string>& urls) : urls_(urls) {}
    void Open(const std::string& url) override { urls_.push_back(url); }

   private:
    // Belongs to the UrlRecorder, which takes this opener out of use before its list goes.
    std::vector<std::string>& urls_;
};

}  // namespace

void PrintedUrlOpener::Open(const std::string& url) {
    std::string shown = url;
    // The cast matters where char is signed: bytes of UTF-8 letters would be negative there and
    // turn into '?'.
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    std::printf("open URL: %s\n", shown.c_str());
    std::fflush(stdout);
}

void UrlOpener::Open(const std::string& url) {
    auto& opener = InUse();
    if (!opener) opener = std::make_unique<PrintedUrlOpener>();
    opener->Open(url);
}

void UrlOpener::Use(std::unique_ptr<IUrlOpener> opener) { InUse() = std::move(opener); }

UrlRecorder::UrlRecorder() { UrlOpener::Use(std::make_unique<Recording>(urls)); }

UrlRecorder::~UrlRecorder() { UrlOpener::Use(nullptr); }

}  // namespace engine::services
