// Lays out the five buttons of the program from their stored form
// definitions, at their designed sizes, in the rest, hover, pressed and
// disabled looks, with a balloon tooltip under the first, and renders them to
// build/button-gallery.png (and a three-times enlargement beside it) for a
// person to look at.
#include "button/PictureBox.h"
#include "button/ROButton.h"
#include "desktop/BalloonToolTip.h"
#include "desktop/Colour.h"
#include "desktop/FormDefinition.h"
#include "desktop/Twips.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct StoredButton {
  const char *form;
  const char *name;
  double widthTwips;
  double heightTwips;
};

const StoredButton kButtons[] = {
    {"Form1.json", "ROButton1", 1665, 315},   {"Form1.json", "ROButton2", 1740, 690},
    {"Form1.json", "AboutButton2", 465, 165}, {"Form1.json", "AboutButton1", 465, 165},
    {"Form2.json", "Abtton1", 465, 240},
};

std::unique_ptr<ROButton> makeButton(QWidget *host, const StoredButton &stored) {
  auto button = std::make_unique<ROButton>(host);
  button->setGeometry(0, 0, twips::toPixels(stored.widthTwips),
                      twips::toPixels(stored.heightTwips));
  button->ReadProperties(
      FormDefinition::load(QStringLiteral(":/assets/") + QLatin1String(stored.form))
          .bag(QLatin1String(stored.name)));
  button->UserControl_Resize();
  return button;
}

} // namespace

// Every character of the two Chinese captions must come out of some font on
// this machine: drawn glyphs, not the boxes of a missing glyph.
TEST(ButtonGallery, ChineseCaptionsHaveGlyphs) {
  QWidget host;
  for (const char *name : {"ROButton1", "ROButton2"}) {
    ROButton button(&host);
    button.ReadProperties(FormDefinition::load(":/assets/Form1.json").bag(name));
    QTextLayout layout(button.caption(), button.captionFont());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    for (const QGlyphRun &run : layout.glyphRuns())
      for (quint32 glyph : run.glyphIndexes())
        EXPECT_NE(glyph, 0u) << name << " in " << run.rawFont().familyName().toStdString();
  }
}

TEST(ButtonGallery, RendersAllLooks) {
  QWidget host;
  constexpr int kGap = 12;
  const int kLooks = 4; // rest, hover, pressed, disabled
  int columnWidth = 0, totalHeight = kGap;
  std::vector<std::unique_ptr<ROButton>> buttons;
  for (const StoredButton &stored : kButtons) {
    buttons.push_back(makeButton(&host, stored));
    columnWidth = std::max(columnWidth, buttons.back()->width());
    totalHeight += buttons.back()->height() + kGap;
  }
  const int headingHeight = QFontMetrics(host.font()).height() + 4;
  BalloonToolTip balloon(&host);
  balloon.addTool(QRect(0, 0, 111, 21), QStringLiteral("把选中的文字拷贝到新名字框"));
  balloon.setMaxTipWidth(80);
  balloon.setTipBkColor(0x0000FFFF);
  balloon.setTipTextColor(0);
  QImage gallery(kGap + kLooks * (columnWidth + kGap),
                 headingHeight + totalHeight + balloon.height() + kGap, QImage::Format_RGB32);
  gallery.fill(colour::toQColor(0x8000000F));
  QPainter painter(&gallery);
  const char *const headings[kLooks] = {"rest", "hover", "pressed", "disabled"};
  for (int look = 0; look < kLooks; ++look)
    painter.drawText(QRect(kGap + look * (columnWidth + kGap), 2, columnWidth, headingHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, QLatin1String(headings[look]));
  int y = headingHeight + kGap;
  for (auto &button : buttons) {
    for (int look = 0; look < kLooks; ++look) {
      if (look == 3)
        button->setFaceEnabled(false);
      else
        button->PrintB(Variant::fromInt(look + 1));
      const QImage &face = button->face()->image();
      EXPECT_EQ(face.size(), button->size());
      painter.drawImage(kGap + look * (columnWidth + kGap), y, face);
    }
    y += button->height() + kGap;
  }
  // A balloon tooltip as it would show below a button.
  balloon.render(&painter, QPoint(kGap, y), balloon.mask());
  painter.end();
  QDir().mkpath(testsupport::buildPath(QString()));
  ASSERT_TRUE(gallery.save(testsupport::buildPath("button-gallery.png")));
  ASSERT_TRUE(gallery.scaled(gallery.size() * 3, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                  .save(testsupport::buildPath("button-gallery-x3.png")));
}
