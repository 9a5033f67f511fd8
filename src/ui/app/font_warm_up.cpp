#include "ui/app/font_warm_up.h"

#ifdef KIBIKI_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>

#include <system_error>
#endif

namespace kibiki::ui {

FontWarmUp::FontWarmUp() {
#ifdef KIBIKI_HAVE_FONTCONFIG
    // The set-up is fontconfig's own, kept for the process: Qt's first FcInit finds it done.
    try {
        m_thread = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to spare: Qt sets fontconfig up itself, as it would anyway.
    }
#endif
}

void FontWarmUp::Wait() {
    if (m_thread.joinable()) m_thread.join();
}

}  // namespace kibiki::ui
