#pragma once

#include <thread>

// Starting the program is dominated by the font system: reading the system's
// font configuration and filling Qt's font database, which the window's first
// widget would otherwise do on the UI thread. FontWarmUp does both on a worker
// thread while the UI thread is busy elsewhere:
//
//   FontWarmUp fonts;             // reads the font configuration (no Qt needed)
//   QApplication app(argc, argv);
//   fonts.loadDatabase();         // fills Qt's font database, which is shared and locked
//   Form1 window;                 // meanwhile builds the window
//   fonts.wait();
//
// Without fontconfig (not Linux) the first step does nothing.
class FontWarmUp {
public:
  FontWarmUp();
  ~FontWarmUp() { wait(); }
  FontWarmUp(const FontWarmUp &) = delete;
  FontWarmUp &operator=(const FontWarmUp &) = delete;

  // Needs the QApplication. Waits for the first step first.
  void loadDatabase();
  void wait();

private:
  std::thread m_thread;
};
