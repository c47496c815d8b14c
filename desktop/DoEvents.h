#pragma once

#include <QCoreApplication>

// Lets the application handle its pending events (timers, input, paints) and
// returns. Handlers run inside this call, so a caller must expect its own state,
// and even its owner, to have changed when it returns.
inline void DoEvents() {
  QCoreApplication::processEvents();
}
