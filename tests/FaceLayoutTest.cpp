// The button face's arithmetic without any widget: the nine-piece cut and the
// four caption layouts.
#include "button/FaceLayout.h"
#include "desktop/Twips.h"

#include <gtest/gtest.h>

using facelayout::CaptionPlan;
using facelayout::ninePieces;
using facelayout::planCaption;

// In every case b = W - 45, c = H - 45, d = W - 90 and e = H - 90: the 45-unit corners keep their
// size and the edges and centre stretch over d by e. The source rectangles never change, cut from
// a 270 by 315 image with a 180 by 225 middle.
TEST(NinePieces, CornersKeepTheirSizeAndMiddlesStretch) {
  struct Case {
    float W, H;
    double b, c, d, e;
  };
  // For 112.5 by 157.5: b = 67.5 and e = 67.5 become 68, c = 112.5 becomes 112, d = 22.5 becomes
  // 22. For 60 by 80, d = -30 and e = -10 come back negative, not clamped.
  const Case cases[] = {
      {465, 165, 420, 120, 375, 75},     // the smallest buttons of the program
      {1740, 690, 1695, 645, 1650, 600}, // the largest
      {112.5f, 157.5f, 68, 112, 22, 68}, // halves round to the even neighbour
      {60, 80, 15, 35, -30, -10},        // too small: extents come back as they are
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(testing::Message() << k.W << " x " << k.H);
    const auto pieces = ninePieces(k.W, k.H);
    // Piece order: the corners clockwise from top left, then the top, right, left and bottom
    // edges, then the centre.
    const QRectF expectedDest[9] = {{0, 0, 45, 45},   {k.b, 0, 45, 45},   {k.b, k.c, 45, 45},
                                    {0, k.c, 45, 45}, {45, 0, k.d, 45},   {k.b, 45, 45, k.e},
                                    {0, 45, 45, k.e}, {45, k.c, k.d, 45}, {45, 45, k.d, k.e}};
    const QRectF expectedSource[9] = {{0, 0, 45, 45},   {225, 0, 45, 45},   {225, 270, 45, 45},
                                      {0, 270, 45, 45}, {45, 0, 180, 45},   {225, 45, 45, 225},
                                      {0, 45, 45, 225}, {45, 270, 180, 45}, {45, 45, 180, 225}};
    for (int i = 0; i < 9; ++i) {
      EXPECT_EQ(pieces[i].dest, expectedDest[i]) << "piece " << i;
      EXPECT_EQ(pieces[i].source, expectedSource[i]) << "piece " << i;
    }
  }
}

// Worked numbers: alone, a 240 picture on 1665 by 315 sits at ((1665 - 240) / 2, (315 - 240) / 2)
// = (712.5, 37.5). With the picture above on 1740 by 690, the gap (690 - 480 - 195) / 3 = 5 is its
// y, x = (1740 - 480) / 2 = 630, and the caption prints at ((1740 - 900) / 2, 480 + 2 * 5) = (420,
// 490).
TEST(PlanCaption, TheFourLayouts) {
  // Caption extent shared by every case; picture left splits W - pw - tw into three equal gaps,
  // and the caption starts after the picture and two gaps.
  const double tw = 900, th = 195;
  struct Case {
    const char *name;
    bool picture, captionEmpty;
    int style;
    float W, H;
    double pw, ph;
    bool drawPicture, printCaption, movePrintPos;
    QPointF picturePos, printPos;
  };
  // clang-format off
  const Case cases[] = {
      {"nothing to draw", false, true, 0, 1665, 315, 240, 240, false, false, false, {}, {}},
      {"picture alone is centred, style 0", true, true, 0, 1665, 315, 240, 240, true, false, false, {712.5, 37.5}, {}},
      {"picture alone is centred, style 7", true, true, 7, 1665, 315, 240, 240, true, false, false, {712.5, 37.5}, {}},
      {"caption alone prints where the clear left off", false, false, 1, 1665, 315, 0, 0, false, true, false, {}, {}},
      {"caption alone, any style", false, false, 2, 465, 165, 0, 0, false, true, false, {}, {}},
      {"ROButton1: picture left", true, false, 0, 1665, 315, 240, 240, true, true, true, {(1425 - tw) / 3, 37.5}, {240 + 2 * (1425 - tw) / 3, (315 - th) / 2}},
      {"ROButton2: picture left", true, false, 0, 1740, 690, 480, 480, true, true, true, {(1260 - tw) / 3, 105}, {480 + 2 * (1260 - tw) / 3, (690 - th) / 2}},
      {"picture above", true, false, 1, 1740, 690, 480, 480, true, true, true, {630, 5}, {420, 480 + 2 * 5.0}},
      {"any other style draws neither", true, false, 2, 1740, 690, 480, 480, false, false, false, {}, {}},
      {"too wide a caption: negative gaps", true, false, 0, 465, 165, 240, 240, true, true, true, {(465 - 240 - tw) / 3, -37.5}, {240 + 2 * (465 - 240 - tw) / 3, (165 - th) / 2}},
  };
  // clang-format on
  for (const Case &k : cases) {
    SCOPED_TRACE(k.name);
    const CaptionPlan plan =
        planCaption(k.picture, k.captionEmpty, k.style, k.W, k.H, k.pw, k.ph, tw, th);
    EXPECT_EQ(plan.drawPicture, k.drawPicture);
    EXPECT_EQ(plan.printCaption, k.printCaption);
    EXPECT_EQ(plan.movePrintPos, k.movePrintPos);
    // Positions are compared only where the case expects them used; elsewhere the table leaves
    // them default.
    if (k.drawPicture) {
      EXPECT_FLOAT_EQ(plan.picture.x(), k.picturePos.x());
      EXPECT_FLOAT_EQ(plan.picture.y(), k.picturePos.y());
    }
    if (k.movePrintPos) {
      EXPECT_FLOAT_EQ(plan.printPos.x(), k.printPos.x());
      EXPECT_FLOAT_EQ(plan.printPos.y(), k.printPos.y());
    }
  }
}

// The gaps are divided in double precision and only the result is narrowed:
// (1425 - 1000) / 3 = 141.666..., stored as the nearest float.
TEST(PlanCaption, PlacesAreSinglePrecisionOfDoubleDivisions) {
  const CaptionPlan plan = planCaption(true, false, 0, 1665, 315, 240, 240, 1000, 200);
  EXPECT_EQ(plan.picture.x(), static_cast<double>(static_cast<float>(425.0 / 3.0)));
  EXPECT_EQ(plan.printPos.x(), static_cast<double>(static_cast<float>(240.0 + 850.0 / 3.0)));
}

// A point on any edge counts as on the face: x from 0 to W and y from 0 to H, both ends included.
TEST(IsOnFace, AllFourBoundsAreInclusive) {
  struct Case {
    float X, Y;
    bool on;
  };
  // Half a unit outside on the left or right, or 15 above or below, already counts as off.
  const Case cases[] = {{0, 0, true},       {1665, 315, true},    {832.5f, 157.5f, true},
                        {-0.5f, 10, false}, {1665.5f, 10, false}, {10, -15, false},
                        {10, 330, false}};
  for (const Case &k : cases)
    EXPECT_EQ(twips::isInside(k.X, k.Y, 1665, 315), k.on) << k.X << "," << k.Y;
}
