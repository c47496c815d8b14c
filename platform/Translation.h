#pragma once

#include <QLocale>
#include <QString>
#include <QTranslator>

// The language of the program's messages, installed on the running
// QCoreApplication for the lifetime of this object. The messages' source texts
// are English, so an English locale gets no translator; every other locale
// gets Simplified Chinese, the language of the window's captions, since the
// program has no other translation. The captions are fixed texts that never
// pass through a translator, so they read the same in every locale.
//
// Create it right after the application object and keep it as long as the
// application runs; Qt Core only, so a program without windows can use it too.
class Translation {
public:
  explicit Translation(const QLocale &locale = QLocale::system());

  // "en" for a locale whose first user-interface language is English, else
  // "zh_CN". For the system locale that language comes from LANGUAGE,
  // LC_ALL, LC_MESSAGES or LANG, as Qt reads them; the C locale is not English.
  static QString languageFor(const QLocale &locale);

private:
  // Both remove themselves from the application when destroyed.
  QTranslator m_program; // the program's own messages
  QTranslator m_qt;      // Qt's texts: standard buttons and dialogs
};
