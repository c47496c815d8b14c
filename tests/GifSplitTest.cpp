/*
 * Tests splitting GIF bytes into frames through GifPeek. The header, colour tables and extensions
 * are parsed. Each frame is written into the private temporary folder as a small GIF of head,
 * frame chunk and tail, loaded with LoadPicture, and deleted. The tests check screen and image
 * fields, chunk offsets, the rewriting of a transparent colour that duplicates another entry,
 * delays, replacement by a new split, and that malformed input ends the split with no GDI object
 * or file left. The last tests cover interlaced rows and the shipped logo.
 */
#include "desktop/Gdi.h"
#include "desktop/LoadPicture.h"
#include "support/GifPeek.h"
#include "support/GifWriter.h"
#include "support/TestSupport.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

const QVector<Rgb> kFour = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};

QRgb rgbOf(const Rgb &c) {
  return qRgb(c.r, c.g, c.b);
}

// Two frames: an opaque 4 x 2 image, then a transparent 2 x 2 one with disposal 2.
GifWriter twoFrames() {
  GifWriter gif(4, 2, kFour);
  // The loop extension comes before frame 0, so it lies inside frame 0's chunk.
  gif.loop().control(10).image(0, 0, 4, 2, {0, 1, 2, 3, 3, 2, 1, 0});
  gif.control(20, 2, 3).image(1, 0, 2, 2, {1, 3, 3, 1}).trailer();
  return gif;
}

// Reads an entry of a table of R, G, B triples as 0x00BBGGRR, red in the low byte; (10, 0, 0)
// reads as 10.
std::uint32_t entry(const std::array<std::uint8_t, 768> &table, int index) {
  return table[3 * index] | (table[3 * index + 1] << 8) | (table[3 * index + 2] << 16);
}

} // namespace

TEST(GifSplit, AcceptsBothVersionsAndReadsTheImageDescriptor) {
  for (const char *version : {"87a", "89a"}) {
    SCOPED_TRACE(version);
    GifPeek gifs;
    gifs.split(GifWriter(5, 3, kFour, version).image(1, 2, 3, 1, {0, 1, 2}).trailer().bytes());
    ASSERT_EQ(gifs.m_FrameCount, 1);
    ASSERT_EQ(gifs.m_Pictures.size(), 1u);
    EXPECT_EQ(gifs.m_ScreenWidth, 5);
    EXPECT_EQ(gifs.m_ScreenHeight, 3);
    EXPECT_EQ(gifs.m_Left[0], 1);
    EXPECT_EQ(gifs.m_Top[0], 2);
    EXPECT_EQ(gifs.m_Width[0], 3);
    EXPECT_EQ(gifs.m_Height[0], 1);
    const QImage picture = gdi::toImage(gifs.m_Pictures[0].Handle());
    ASSERT_EQ(picture.size(), QSize(3, 1));
    EXPECT_EQ(picture.pixel(0, 0), rgbOf(kFour[0]));
    EXPECT_EQ(picture.pixel(2, 0), rgbOf(kFour[2]));
  }
}

TEST(GifSplit, RejectsWhatIsNotAGifAndCreatesNoFile) {
  QTemporaryDir dir;
  const QByteArray valid = GifWriter(2, 2, kFour).image(0, 0, 2, 2, solid(4, 1)).trailer().bytes();
  // These are the empty array, a bare signature, a changed fourth header byte and a different
  // signature.
  const QVector<QByteArray> cases = {QByteArray(), "GIF", "GIF9" + valid.mid(4),
                                     "PNG8" + valid.mid(4)};
  for (const QByteArray &bytes : cases) {
    GifPeek gifs;
    gifs.split(bytes);
    EXPECT_EQ(gifs.m_FrameCount, 0) << bytes.left(6).toHex().constData();
  }
  // A name without a file behind it: nothing is read and nothing is created.
  GifPeek gifs;
  const QString missing = dir.filePath("missing.gif");
  std::uint32_t white = 0x00FFFFFF;
  // InitDC is given device context 0 and a path with no file behind it.
  gifs.InitDC(0, missing, white);
  gifs.fGifBreakOutFrames();
  EXPECT_EQ(gifs.m_FrameCount, 0);
  EXPECT_FALSE(QFile::exists(missing));
}

TEST(GifSplit, SkipsExtensionsWholeAndKeepsThemInTheFramesChunk) {
  struct Case {
    const char *name;
    GifWriter gif;
  };
  const QByteArray comment300(300, 'c'); // sub-blocks of 255 and 45 bytes
  QVector<Case> cases = {
      {"application", GifWriter(4, 4, kFour).loop()},
      {"comment of 300", GifWriter(4, 4, kFour).comment(comment300)},
      {"plain text", GifWriter(4, 4, kFour).plainText("hello")},
  };
  for (Case &c : cases) {
    SCOPED_TRACE(c.name);
    c.gif.control(7).image(1, 1, 2, 2, solid(4, 2)).trailer();
    GifPeek gifs;
    gifs.split(c.gif.bytes());
    ASSERT_EQ(gifs.m_FrameCount, 1);
    EXPECT_EQ(gifs.m_Delay[0], 7);
    EXPECT_EQ(gifs.m_Left[0], 1);
    EXPECT_EQ(gifs.m_Width[0], 2);
    ASSERT_EQ(gifs.frameFiles.size(), 1);
    // The chunk runs from the end of the global table, extensions included.
    EXPECT_EQ(gifs.m_FrameStart[0], 13 + 12);
    // Here 13 + 12 is the 13 header bytes plus 4 × 3 table bytes. Frame 0's file is thus the whole
    // file up to its block terminator, followed by the three tail bytes.
    EXPECT_EQ(gifs.frameFiles[0], c.gif.bytes().left(c.gif.lastTerminator() + 1) + "\x21\xF9\x3B");
  }
}

TEST(GifSplit, MakesTheTransparentColourUnique) {
  struct Case {
    const char *name;
    QVector<Rgb> palette;
    Rgb expected;
  };
  // Entry 2 is the transparent index. If it duplicates another entry, it becomes half the second
  // largest entry, read as a 24-bit number, with halves rounded to even: 10 gives 5, 21 gives 10
  // and 23 gives 12. 0 stays 0 though still a duplicate, and a unique entry is left alone.
  const QVector<Case> cases = {
      {"duplicate: second largest 10 halves to 5", {{10, 0, 0}, {0, 0, 40}, {10, 0, 0}}, {5, 0, 0}},
      {"second largest stays 0", {{0, 0, 0}, {255, 255, 255}, {0, 0, 0}}, {0, 0, 0}},
      {"unique colour unchanged", {{10, 0, 0}, {0, 0, 40}, {20, 0, 0}}, {20, 0, 0}},
      {"21 halves to 10", {{21, 0, 0}, {30, 0, 0}, {21, 0, 0}}, {10, 0, 0}},
      {"23 halves to 12", {{23, 0, 0}, {30, 0, 0}, {23, 0, 0}}, {12, 0, 0}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    GifPeek gifs;
    gifs.split(
        GifWriter(2, 1, c.palette).control(0, 0, 2).image(0, 0, 2, 1, {0, 2}).trailer().bytes());
    ASSERT_EQ(gifs.m_FrameCount, 1);
    const std::uint32_t expected = c.expected.r | (c.expected.g << 8) | (c.expected.b << 16);
    EXPECT_EQ(entry(gifs.m_GlobalTable, 2), expected);
    const char bytes[] = {char(c.expected.r), char(c.expected.g), char(c.expected.b)};
    // Entry 2 of the global table starts at 13 + 2 × 3 = 19. The frame file shares that head, so
    // it carries the same bytes.
    EXPECT_EQ(gifs.m_FileBytes.mid(13 + 6, 3), QByteArray(bytes, 3));
    EXPECT_EQ(gifs.frameFiles[0].mid(13 + 6, 3), gifs.m_FileBytes.mid(13 + 6, 3));
    EXPECT_EQ(gifs.m_KeyColour[0], expected);
    // The picture shows the transparent pixel in the key colour.
    const QImage picture = gdi::toImage(gifs.m_Pictures[0].Handle());
    EXPECT_EQ(picture.pixel(1, 0), rgbOf(c.expected));
  }
}

TEST(GifSplit, FixesLocalTablesInPlaceAndKeysEachFrameByItsOwnTable) {
  // Frame 0: entry 2 duplicates entry 0; the second largest value is
  // 0x010101 = 65793, so entry 2 becomes 32896 = (128, 128, 0). Frame 1: entry 2
  // is unique and stays (7, 7, 7).
  const QVector<Rgb> first = {{9, 0, 0}, {0, 0, 40}, {9, 0, 0}, {1, 1, 1}};
  const QVector<Rgb> second = {{0, 200, 0}, {0, 0, 0}, {7, 7, 7}, {0, 0, 0}};
  GifWriter gif(2, 1);
  // 65793 / 2 is 32896.5, which rounds to the even 32896 as in the global case.
  gif.control(0, 0, 2).image(0, 0, 2, 1, {0, 2}, first);
  gif.control(0, 0, 2).image(0, 0, 2, 1, {0, 2}, second).trailer();
  GifPeek gifs;
  gifs.split(gif.bytes());
  ASSERT_EQ(gifs.m_FrameCount, 2);
  // The image descriptor starts at the first 0x2C byte and is 10 bytes long, so frame 0's local
  // table follows it.
  const int t0 = gif.bytes().indexOf('\x2C') + 10;
  EXPECT_EQ(gifs.m_FileBytes.mid(t0 + 6, 3), QByteArray("\x80\x80\x00", 3));
  EXPECT_EQ(gifs.frameFiles[0].mid(t0 + 6, 3), QByteArray("\x80\x80\x00", 3));
  // The single local table store holds the last table read ...
  EXPECT_EQ(entry(gifs.m_LocalTable, 2), 0x070707u);
  // ... but each frame is keyed by its own table, as its picture shows it.
  EXPECT_EQ(gifs.m_KeyColour[0], 0x008080u);
  EXPECT_EQ(gifs.m_KeyColour[1], 0x070707u);
  EXPECT_EQ(gdi::toImage(gifs.m_Pictures[0].Handle()).pixel(1, 0), qRgb(128, 128, 0));
}

TEST(GifSplit, IgnoresATransparentIndexBeyondItsTable) {
  // Index 9 of a 4-entry table: nothing outside the table is compared or
  // written, and the picture loader refuses the frame.
  const QByteArray bytes =
      GifWriter(2, 1, kFour).control(0, 0, 9).image(0, 0, 2, 1, {0, 0}).trailer().bytes();
  GifPeek gifs;
  gifs.split(bytes);
  // The file bytes stay as read and no frame is counted, yet the refused frame's file is not left
  // behind.
  EXPECT_EQ(gifs.m_FileBytes, bytes);
  EXPECT_EQ(gifs.m_FrameCount, 0);
  EXPECT_TRUE(filesIn(privateTempFolder()).isEmpty());
}

TEST(GifSplit, WritesEachFrameFileAsHeadChunkAndTail) {
  const GifWriter gif = twoFrames();
  const QByteArray &bytes = gif.bytes();
  GifPeek gifs;
  gifs.split(bytes);
  ASSERT_EQ(gifs.m_FrameCount, 2);
  ASSERT_EQ(gifs.frameFiles.size(), 2);

  // Frame 0's file is the file up to and including its block terminator, then 21 F9 3B.
  const int end0 = gifs.m_FrameEnd[0];
  // m_FrameEnd indexes the frame's zero block terminator, which frame 0's file keeps.
  EXPECT_EQ(bytes.at(end0), '\0');
  EXPECT_EQ(gifs.frameFiles[0], bytes.left(end0 + 1) + "\x21\xF9\x3B");
  // Frame 1's: the same head, its own chunk, the four-byte tail.
  const int head = gifs.m_FrameStart[0], start1 = gifs.m_FrameStart[1], end1 = gifs.m_FrameEnd[1];
  EXPECT_EQ(head, 13 + 12);
  // Frame 1's chunk starts right after frame 0's terminator. It stops before the last terminator,
  // which returns as the first of the four tail bytes.
  EXPECT_EQ(start1, end0 + 1);
  EXPECT_EQ(end1, gif.lastTerminator());
  EXPECT_EQ(gifs.frameFiles[1], bytes.left(head) + bytes.mid(start1, end1 - start1) +
                                    QByteArray("\x00\x21\xF9\x3B", 4));
  EXPECT_EQ(gifs.frameFiles[1].size(), head + (end1 - start1) + 4);

  // Names: a space and the frame number as prefix, a hexadecimal number, ".GIF",
  // in the private temporary folder; none is left behind.
  const QString form = QStringLiteral("^ %1[0-9A-F]+\\.GIF$");
  for (int i = 0; i < 2; ++i) {
    const QFileInfo info(gifs.frameFileNames[i]);
    EXPECT_EQ(info.absolutePath() + '/', privateTempFolder());
    EXPECT_TRUE(QRegularExpression(form.arg(i)).match(info.fileName()).hasMatch())
        << qPrintable(info.fileName());
  }
  EXPECT_TRUE(filesIn(privateTempFolder()).isEmpty());
}

TEST(GifSplit, HandsOutTheDelays) {
  QVector<std::int32_t> delays = {42};
  GifPeek none;
  // With no frames, 0 is returned and the vector is left as it was.
  EXPECT_EQ(none.GetDelayTime(delays), 0);
  EXPECT_EQ(delays, QVector<std::int32_t>({42}));

  GifWriter three(2, 2, kFour);
  three.control(10).image(0, 0, 2, 2, solid(4, 0)).control(20).image(0, 0, 2, 2, solid(4, 1));
  three.image(0, 0, 2, 2, solid(4, 2)).trailer();
  GifPeek gifs;
  gifs.split(three.bytes());
  // With frames, the vector is refilled with one delay per frame, 0 where a frame has no control
  // extension. The return is the frame count less one: 2 for three frames, 0 for one.
  EXPECT_EQ(gifs.GetDelayTime(delays), 2);
  EXPECT_EQ(delays, QVector<std::int32_t>({10, 20, 0}));

  GifPeek single;
  single.split(GifWriter(2, 2, kFour).control(35).image(0, 0, 2, 2, solid(4, 0)).trailer().bytes());
  EXPECT_EQ(single.GetDelayTime(delays), 0);
  EXPECT_EQ(delays, QVector<std::int32_t>({35}));
}

TEST(GifSplit, ANewSplitReplacesTheFramesAndTheOffscreenBitmap) {
  Target target(64, 8);
  const int before = gdi::liveObjectCount();
  {
    GifPeek gifs;
    gifs.split(twoFrames().bytes(), target.dc);
    const int afterFirst = gdi::liveObjectCount();
    // The new 40-wide screen rounds up to an offscreen width of 64; the first screen, 4 wide,
    // rounded up to 32.
    gifs.split(GifWriter(40, 3, kFour).image(0, 0, 1, 1, {2}).trailer().bytes(), target.dc);
    EXPECT_EQ(gifs.m_FrameCount, 1);
    EXPECT_EQ(gifs.m_FrameStart.size(), 1);
    EXPECT_EQ(gifs.m_OffWidth, 64);
    // One picture fewer; the first offscreen bitmap was freed, not leaked.
    EXPECT_EQ(gdi::liveObjectCount(), afterFirst - 1);
  }
  EXPECT_EQ(gdi::liveObjectCount(), before);
}

TEST(GifSplit, MalformedFilesEndTheSplitWithoutCrashOrLeftovers) {
  const QByteArray valid = twoFrames().bytes();
  struct Case {
    QString name;
    QByteArray bytes;
  };
  QVector<Case> cases;
  // These are every proper prefix of the valid two-frame file, from empty up to the one missing
  // only its final byte.
  for (int n = 0; n < valid.size(); ++n)
    cases.append({QStringLiteral("prefix of %1 bytes").arg(n), valid.left(n)});
  const QByteArray screen = GifWriter(4, 2, kFour).bytes();
  cases.append({"comment chain without terminator", screen + "\x21\xFE\x05"
                                                             "abcde\x05"
                                                             "abc"});
  cases.append({"sub-block size beyond the end", screen + "\x21\xFE\xFF"
                                                          "abc"});
  cases.append({"image data without terminator",
                screen + QByteArray("\x2C\0\0\0\0\x01\0\x01\0\0\x08\x02\x00\x01", 14)});
  cases.append({"no trailer", valid.left(valid.size() - 1)});
  cases.append(
      {"local table beyond the end", screen + QByteArray("\x2C\0\0\0\0\x01\0\x01\0\x87\x08", 11)});
  cases.append({"unknown extension labels", screen + "\x21\x77\x21\x21\x21"});
  cases.append(
      {"transparent index beyond the table",
       GifWriter(2, 1, kFour).control(0, 0, 200).image(0, 0, 2, 1, {0, 1}).trailer().bytes()});
  cases.append({"pixel index beyond the table",
                GifWriter(2, 1, kFour).image(0, 0, 2, 1, {0, 77}).trailer().bytes()});
  cases.append({"no colour table", GifWriter(2, 1).image(0, 0, 2, 1, {0, 1}).trailer().bytes()});
  cases.append(
      {"zero-sized image", GifWriter(2, 1, kFour).image(0, 0, 0, 0, {}).trailer().bytes()});
  cases.append({"huge image, little data",
                GifWriter(2, 1, kFour).image(0, 0, 65535, 65535, {1}).trailer().bytes()});
  cases.append({"transparent frame without any table",
                GifWriter(2, 1).control(0, 0, 1).image(0, 0, 2, 1, {0, 1}).trailer().bytes()});
  // Square screens up to 65535 with small frames, the second with disposal 2 and transparent index
  // 3, try offscreen sizes around the 16-bit width limit.
  for (const int size : {65535, 32767, 32737, 30000}) {
    GifWriter huge(size, size, kFour);
    huge.control(1).image(0, 0, 2, 1, {0, 1}).control(1, 2, 3).image(1, 1, 2, 1, {3, 3}).trailer();
    cases.append({QStringLiteral("screen of %1 x %1").arg(size), huge.bytes()});
  }

  Target target(16, 16);
  const int before = gdi::liveObjectCount();
  for (const Case &c : cases) {
    SCOPED_TRACE(qPrintable(c.name));
    {
      GifPeek gifs;
      gifs.split(c.bytes, target.dc);
      // A cut-off file never yields its last frame (a cut inside the next
      // frame's extensions may leave the complete frames before it).
      if (c.name.startsWith("prefix")) {
        EXPECT_LE(gifs.m_FrameCount, 1);
      }
      // Whatever the input, each counted frame has a picture. Delays, three cycling draws and a
      // draw of frame 9 must all run.
      EXPECT_EQ(gifs.m_Pictures.size(), std::size_t(gifs.m_FrameCount));
      QVector<std::int32_t> delays;
      gifs.GetDelayTime(delays);
      for (int i = 0; i < 3; ++i)
        gifs.RenderGif();
      std::int32_t frame = 9;
      gifs.RenderGif(frame);
    }
    EXPECT_TRUE(filesIn(privateTempFolder()).isEmpty());
    EXPECT_EQ(gdi::liveObjectCount(), before);
  }
  GifPeek whole;
  // After every malformed case, a valid file still splits into both frames.
  whole.split(valid, target.dc);
  EXPECT_EQ(whole.m_FrameCount, 2);
}

TEST(LoadPicture, PlacesInterlacedRowsAndStopsAfterTheFirstImage) {
  // Eight rows, each of its own colour index; stream order is rows 0, 4, 2, 6, 1, 3, 5, 7.
  QVector<Rgb> palette;
  for (int i = 0; i < 8; ++i)
    palette.append({std::uint8_t(30 * i), std::uint8_t(255 - 30 * i), 0});
  const QVector<std::uint8_t> streamOrder = {0, 4, 2, 6, 1, 3, 5, 7};
  GifWriter gif(1, 8, palette);
  // Row r holds index r. The rows are stored in interlaced stream order, so each must land back at
  // its own row.
  gif.image(0, 0, 1, 8, streamOrder, {}, true);
  // What follows the image data in a frame file: no trailer of a whole file.
  gif.raw(QByteArray("\x21\xF9\x3B", 3));
  QTemporaryDir dir;
  const QString path = dir.filePath("frame.gif");
  ASSERT_TRUE(writeFile(path, gif.bytes()));
  // Only the first image is read; the bytes after its data do not stop the load.
  const StdPicture picture = LoadPicture(path);
  ASSERT_FALSE(picture.isNull());
  const QImage image = gdi::toImage(picture.Handle());
  for (int row = 0; row < 8; ++row)
    EXPECT_EQ(image.pixel(0, row), rgbOf(palette[row])) << row;
}

TEST(GifSplit, TheLogoIsAnAnimationOfTheControlsSize) {
  QFile logo(sourcePath(QStringLiteral("assets/jllogo.gif")));
  ASSERT_TRUE(logo.open(QIODevice::ReadOnly));
  GifPeek gifs;
  gifs.split(logo.readAll());
  EXPECT_EQ(gifs.m_ScreenWidth, 89);
  EXPECT_EQ(gifs.m_ScreenHeight, 31);
  ASSERT_GE(gifs.m_FrameCount, 3);
  EXPECT_EQ(gifs.m_Pictures.size(), std::size_t(gifs.m_FrameCount));
  EXPECT_TRUE(gifs.m_HasTransparency.contains(true));
  EXPECT_TRUE(gifs.m_Disposal.contains(2));
  for (const std::uint16_t delay : gifs.m_Delay)
    EXPECT_GT(delay, 0);
}
