#pragma once

#include "desktop/Twips.h"

#include <QRect>
#include <QWidget>

// A control's place given in twips (left, top, width, height) as a pixel
// rectangle at the screen's logical DPI. Each value is rounded on its own, as
// the controls' twip values were designed on their own.
inline QRect twipsRectToPixels(const QRect &inTwips, double dpiX, double dpiY) {
  return QRect(twips::toPixels(inTwips.x(), dpiX), twips::toPixels(inTwips.y(), dpiY),
               twips::toPixels(inTwips.width(), dpiX), twips::toPixels(inTwips.height(), dpiY));
}

// Places `child` at `inTwips` (left, top, width, height in twips of its
// parent) at the child's logical DPI.
inline void placeTwips(QWidget *child, const QRect &inTwips) {
  child->setGeometry(twipsRectToPixels(inTwips, child->logicalDpiX(), child->logicalDpiY()));
}
