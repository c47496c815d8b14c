#pragma once

#include <QString>

// The logo file "jllogo.gif" in the program's folder, where the build places it.
QString logoPath();
