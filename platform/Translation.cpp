/*
 * Picks a language from the locale's first user-interface language and, unless it is English,
 * loads the program's and Qt's compiled catalogues from the embedded resources, installing each
 * that loads.
 */
#include "platform/Translation.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

// Where the build embeds the compiled catalogues (translations/CMakeLists.txt).
const QString kFolder = QStringLiteral(":/i18n/");

} // namespace

Translation::Translation(const QLocale &locale) {
  const QString language = languageFor(locale);
  if (language == QLatin1String("en"))
    return;
  if (m_program.load(kFolder + QStringLiteral("seqrename_") + language))
    QCoreApplication::installTranslator(&m_program);
  if (m_qt.load(kFolder + QStringLiteral("qtbase_") + language))
    QCoreApplication::installTranslator(&m_qt);
}

QString Translation::languageFor(const QLocale &locale) {
  const QStringList languages = locale.uiLanguages();
  // An empty uiLanguages() list falls back to the locale itself, so first() is never called on an
  // empty list.
  const QLocale first = languages.isEmpty() ? locale : QLocale(languages.first());
  return first.language() == QLocale::English ? QStringLiteral("en") : QStringLiteral("zh_CN");
}
