/*
 * Runs the font start-up steps on a worker thread, one after another.
 */
#include "desktop/FontWarmUp.h"

#include <QFontDatabase>
#include <QStringList>

#ifdef SEQ_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

FontWarmUp::FontWarmUp() {
#ifdef SEQ_HAVE_FONTCONFIG
  // Qt reuses fontconfig's default configuration once it is loaded.
  m_thread = std::thread([] { FcInit(); });
#endif
}

void FontWarmUp::loadDatabase() {
  // Assigning to a joinable std::thread would terminate the program, so the first worker is joined
  // before the next starts.
  wait();
  m_thread = std::thread([] { QFontDatabase::families(); });
}

void FontWarmUp::wait() {
  if (m_thread.joinable())
    m_thread.join();
}
