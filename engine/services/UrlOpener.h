#pragma once
// Opening a URL with the platform's opener (a "mailto:" link opens the mail program). Until
// told otherwise the URL is printed on standard output, as in a headless run; the window puts
// the desktop's opener in its place, and tests a recorder.
#include <memory>
#include <string>
#include <vector>

namespace engine::services {

class IUrlOpener {
   public:
    virtual ~IUrlOpener() = default;
    virtual void Open(const std::string& url) = 0;
};

// "open URL: <url>" on standard output; control characters are shown as '?'.
class PrintedUrlOpener final : public IUrlOpener {
   public:
    void Open(const std::string& url) override;
};

class UrlOpener {
   public:
    static void Open(const std::string& url);
    // Null: back to printing.
    static void Use(std::unique_ptr<IUrlOpener> opener);
};

// While it lives, the URLs opened are kept here instead.
class UrlRecorder {
   public:
    UrlRecorder();
    ~UrlRecorder();
    UrlRecorder(const UrlRecorder&) = delete;
    UrlRecorder& operator=(const UrlRecorder&) = delete;
    std::vector<std::string> urls;
};

}  // namespace engine::services
