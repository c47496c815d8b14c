/*
 * Works out button-face geometry in twips: the nine skin pieces a face is stretched from, and
 * where a picture and caption land. Both functions are pure arithmetic over the sizes passed in
 * and share only the skin constants.
 */
#include "button/FaceLayout.h"

#include "desktop/Twips.h"

namespace facelayout {

std::array<Piece, 9> ninePieces(float W, float H) {
  // Example: W = 1000.5 gives 955.5, which rounds to 956; W = 1001.5 gives 956.5, which also
  // rounds to 956.
  const auto b = static_cast<double>(twips::roundHalfEven(static_cast<double>(W) - kCorner));
  const auto c = static_cast<double>(twips::roundHalfEven(static_cast<double>(H) - kCorner));
  const auto d = static_cast<double>(twips::roundHalfEven(static_cast<double>(W) - 2 * kCorner));
  const auto e = static_cast<double>(twips::roundHalfEven(static_cast<double>(H) - 2 * kCorner));
  const double k = kCorner;
  const double sx = kSkinWidth - k;      // 225: left edge of the right column
  const double sy = kSkinHeight - k;     // 270: top edge of the bottom row
  const double mw = kSkinWidth - 2 * k;  // 180: width of the middle column
  const double mh = kSkinHeight - 2 * k; // 225: height of the middle row
  return {{
      {{0, 0, k, k}, {0, 0, k, k}},
      {{b, 0, k, k}, {sx, 0, k, k}},
      {{b, c, k, k}, {sx, sy, k, k}},
      {{0, c, k, k}, {0, sy, k, k}},
      {{k, 0, d, k}, {k, 0, mw, k}},
      {{b, k, k, e}, {sx, k, k, mh}},
      {{0, k, k, e}, {0, k, k, mh}},
      {{k, c, d, k}, {k, sy, mw, k}},
      {{k, k, d, e}, {k, k, mw, mh}},
  }};
}

// Narrowing through float keeps places at single precision even though QPointF stores doubles.
static QPointF single(double x, double y) {
  return QPointF(static_cast<float>(x), static_cast<float>(y));
}

CaptionPlan planCaption(bool picturePresent, bool captionEmpty, int style, float W, float H,
                        double pw, double ph, double tw, double th) {
  CaptionPlan plan;
  const double w = W, h = H;
  if (!picturePresent && captionEmpty)
    return plan;
  if (captionEmpty) {
    plan.drawPicture = true;
    plan.picture = single((w - pw) / 2.0, (h - ph) / 2.0);
    return plan;
  }
  // A caption alone is printed at the current print position, since movePrintPos stays false.
  if (!picturePresent) {
    plan.printCaption = true;
    return plan;
  }
  if (style == 0) {
    plan.drawPicture = plan.printCaption = plan.movePrintPos = true;
    // The free width is split in thirds: W 1200, pw 300 and tw 600 put the picture at 100 and the
    // caption at 500.
    plan.picture = single((w - pw - tw) / 3.0, (h - ph) / 2.0);
    plan.printPos = single(pw + 2.0 * (w - pw - tw) / 3.0, (h - th) / 2.0);
  } else if (style == 1) {
    plan.drawPicture = plan.printCaption = plan.movePrintPos = true;
    plan.picture = single((w - pw) / 2.0, (h - ph - th) / 3.0);
    plan.printPos = single((w - tw) / 2.0, ph + 2.0 * (h - th - ph) / 3.0);
  }
  return plan;
}

} // namespace facelayout
