#pragma once
// fontconfig reads its configuration and font caches on the first font asked for: the largest
// part of a start, and nothing the connection to the display needs. Begun on a thread as the
// program starts, it runs while the toolkit connects and loads its plugins.
#include <thread>

namespace kibiki::ui {

class FontWarmUp {
public:
    FontWarmUp();
    ~FontWarmUp() { Wait(); }
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;
    // Before the first font is used: one set-up, not two racing.
    void Wait();

private:
    std::thread m_thread;
};

}  // namespace kibiki::ui
