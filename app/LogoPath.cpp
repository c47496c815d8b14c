/*
 * Joins the running program's folder and the logo's file name on each call.
 */
#include "app/LogoPath.h"

#include <QCoreApplication>
#include <QDir>

QString logoPath() {
  return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("jllogo.gif"));
}
