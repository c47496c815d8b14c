#pragma once

#include <QPointF>
#include <QRectF>
#include <array>

// The arithmetic of a button face, free of widgets so that it can be tested
// alone. Every length and place is in twips: of the face for destinations, of
// the skin image for sources.
namespace facelayout {

// Corner size of the nine-piece frame, and the size of a skin image
// (18 x 21 pixels at 15 twips a pixel).
constexpr double kCorner = 45.0;
constexpr double kSkinWidth = 270.0;
constexpr double kSkinHeight = 315.0;

// One scaled copy: `source` of the skin image stretched onto `dest` of the face.
struct Piece {
  QRectF dest;
  QRectF source;
};

// The nine copies for a face of W x H twips, in drawing order: the four corners
// (top-left, top-right, bottom-right, bottom-left), then the top, right, left and
// bottom edges and the centre. W and H are taken at single precision and the
// far edges b = W - 45, c = H - 45 and the middle extents d = W - 90,
// e = H - 90 are rounded half to even. A face under 90 twips gives zero or
// negative extents, returned as they are.
std::array<Piece, 9> ninePieces(float W, float H);

// Where SetText puts the picture and the caption. Places are single precision,
// computed from double-precision divisions.
struct CaptionPlan {
  bool drawPicture = false;
  QPointF picture; // top-left corner of the picture
  bool printCaption = false;
  bool movePrintPos = false; // false: print at the position the clear left
  QPointF printPos;
};

// Inputs: whether a picture is present, the caption text's emptiness, the
// stored style, the face size W x H, the picture size pw x ph (whole twips)
// and the caption size tw x th measured in the control surface's font.
// Style 0 puts the picture left of the caption, 1 above it; with any other
// style a picture and a caption together draw nothing.
CaptionPlan planCaption(bool picturePresent, bool captionEmpty, int style, float W, float H,
                        double pw, double ph, double tw, double th);

} // namespace facelayout
