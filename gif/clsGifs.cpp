#include "gif/clsGifs.h"

#include "desktop/Colour.h"
#include "desktop/DoEvents.h"
#include "desktop/LoadPicture.h"
#include "desktop/TempFiles.h"

#include <QDir>
#include <QFile>

#include <cstring>
#include <limits>

using namespace gdi;

namespace {

constexpr std::uint8_t kImageSeparator = 0x2C;
constexpr std::uint8_t kExtensionIntroducer = 0x21;
constexpr std::uint8_t kTrailer = 0x3B;

// A frame file ends with the image data's block terminator, a bare graphic
// control introducer (0x21 0xF9, no body) and the trailer.
constexpr char kTerminator[] = {'\x00'};
constexpr char kBareControl[] = {'\x21', '\xF9'};
constexpr char kFileTrailer[] = {'\x3B'};

// The file image as the scan reads it. A read outside it yields 0 and marks
// the scan as failed, so every sub-block chain ends and the caller gives up.
class ByteReader {
public:
  explicit ByteReader(const QByteArray &bytes)
      : m_data(reinterpret_cast<const std::uint8_t *>(bytes.constData())), m_size(bytes.size()) {}

  std::int64_t size() const { return m_size; }
  bool failed() const { return m_failed; }

  std::uint8_t at(std::int64_t offset) {
    if (offset < 0 || offset >= m_size) {
      m_failed = true;
      return 0;
    }
    return m_data[offset];
  }
  std::uint16_t word(std::int64_t offset) {
    return static_cast<std::uint16_t>(at(offset) | (at(offset + 1) << 8));
  }
  // Skips data sub-blocks whose first size byte is at `s`; returns the offset of
  // their zero-size terminator.
  std::int64_t skipSubBlocks(std::int64_t s) {
    for (std::uint8_t size = at(s); size != 0 && !m_failed; size = at(s))
      s += 1 + size;
    return s;
  }
  // Whether `count` bytes from `offset` lie inside the file image (marks failure otherwise).
  bool has(std::int64_t offset, std::int64_t count) {
    if (offset < 0 || count < 0 || offset + count > m_size)
      m_failed = true;
    return !m_failed;
  }

private:
  const std::uint8_t *m_data;
  std::int64_t m_size;
  bool m_failed = false;
};

// The colour value R + 256 G + 65536 B of palette entry `index`.
std::uint32_t entryColour(const std::uint8_t *table, int index) {
  return colour::rgb(table[3 * index], table[3 * index + 1], table[3 * index + 2]);
}

// The number of bytes of a colour table with 2^(bits + 1) entries.
int tableBytes(int bits) {
  return 3 * (2 << bits);
}

// A memory context with a bitmap selected into it for the length of one
// drawing step; the end selects the old bitmap back and deletes both.
class ScopedContext {
public:
  ScopedContext(HDC reference, HBITMAP bitmap)
      : m_dc(CreateCompatibleDC(reference)), m_bitmap(bitmap) {
    m_old = SelectObject(m_dc, m_bitmap);
  }
  ~ScopedContext() {
    if (m_old)
      SelectObject(m_dc, m_old);
    DeleteObject(m_bitmap);
    DeleteDC(m_dc);
  }
  ScopedContext(const ScopedContext &) = delete;
  ScopedContext &operator=(const ScopedContext &) = delete;

  bool ok() const { return m_dc && m_bitmap && m_old; }
  HDC dc() const { return m_dc; }

private:
  HDC m_dc;
  HBITMAP m_bitmap;
  HGDIOBJ m_old = 0;
};

} // namespace

clsGifs::clsGifs() : m_hMemDC(CreateCompatibleDC(0)) {}

clsGifs::~clsGifs() {
  EndDC();
}

void clsGifs::setUserDelay(std::int32_t lngDelay) {
  m_UserDelay = lngDelay > 1000 ? 1000 : lngDelay <= 0 ? 1 : lngDelay;
}

Variant clsGifs::hDCImage() const {
  return Variant::fromInt(static_cast<std::int32_t>(m_hTargetDC));
}

void clsGifs::InitDC(HDC hDC, const QString &strGifFileNames, std::uint32_t &lngBackColor) {
  m_FileName = strGifFileNames;
  m_hTargetDC = hDC;
  m_BackColor = fNearestColor(lngBackColor);
}

std::uint32_t clsGifs::fNearestColor(std::uint32_t &lngColor) {
  if (colour::isSystem(lngColor))
    lngColor = GetSysColor(static_cast<int>(lngColor & 0x00FFFFFF));
  const HDC screen = GetDC(0);
  if (!screen)
    return 0;
  const COLORREF nearest = GetNearestColor(screen, lngColor);
  ReleaseDC(0, screen);
  return nearest == CLR_INVALID ? 0 : nearest;
}

bool clsGifs::fCreateBitMap() {
  m_OffHeight = m_ScreenHeight;
  const int sum = m_ScreenWidth + 31;
  if (sum > std::numeric_limits<std::int16_t>::max())
    return false; // the 16-bit sum overflows: no offscreen bitmap
  m_OffWidth = sum & ~31;

  const HBITMAP bitmap = CreateCompatibleBitmap(m_hTargetDC, m_OffWidth, m_OffHeight);
  const HGDIOBJ replaced = SelectObject(m_hMemDC, bitmap);
  if (!replaced) {
    DeleteObject(bitmap);
    return false;
  }
  // The first offscreen bitmap displaces the context's own; a later one
  // displaces the previous offscreen bitmap, which is freed here.
  if (m_hBitmap)
    DeleteObject(replaced);
  else
    m_hOldBitmap = replaced;
  m_hBitmap = bitmap;
  fillOffscreen();
  return false;
}

void clsGifs::fillOffscreen() {
  const RECT all{0, 0, m_OffWidth, m_OffHeight};
  const HBRUSH brush = CreateSolidBrush(m_BackColor);
  FillRect(m_hMemDC, &all, brush);
  DeleteObject(brush);
}

void clsGifs::EndDC() {
  m_Pictures.clear();
  if (m_hMemDC) {
    if (m_hOldBitmap)
      SelectObject(m_hMemDC, m_hOldBitmap);
    DeleteDC(m_hMemDC);
  }
  if (m_hBitmap)
    DeleteObject(m_hBitmap);
  m_hMemDC = m_hBitmap = m_hOldBitmap = 0;
}

void clsGifs::CleanUp() {
  m_Pictures.clear();
  for (auto *list : {&m_Left, &m_Top, &m_Width, &m_Height})
    list->clear();
  m_HasLocalTable.clear();
  m_LocalTableBits.clear();
  m_Delay.clear();
  m_Disposal.clear();
  m_HasTransparency.clear();
  m_TransIndex.clear();
  m_KeyColour.clear();
}

bool clsGifs::splitFailed() {
  CleanUp();
  m_FrameStart.clear();
  m_FrameEnd.clear();
  m_FrameCount = 0;
  return false;
}

bool clsGifs::fGifBreakOutFrames() {
  CleanUp();
  if (m_FileName.isEmpty())
    return false;
  // Opened for reading only: a name with no file behind it creates nothing.
  QFile file(m_FileName);
  if (!file.open(QIODevice::ReadOnly) || file.size() > std::numeric_limits<std::int32_t>::max())
    return splitFailed();
  m_FileBytes = file.readAll();
  file.close();

  if (!scanFrames() || !writeAndLoadFrames())
    return splitFailed();
  fCreateBitMap();
  return false;
}

bool clsGifs::scanFrames() {
  // Writable access first: it may detach the array, which the reader must not see.
  auto *bytes = reinterpret_cast<std::uint8_t *>(m_FileBytes.data());
  ByteReader in(m_FileBytes);
  const std::int64_t L = in.size();

  // "GIF8" read as a little-endian 32-bit value; the version letters are not looked at.
  if (L < 4 || (in.word(0) | (std::uint32_t(in.word(2)) << 16)) != 0x38464947u)
    return false;
  m_ScreenWidth = static_cast<std::int16_t>(in.word(6));
  m_ScreenHeight = static_cast<std::int16_t>(in.word(8));
  const std::uint8_t screenPacked = in.at(10);
  m_HasGlobalTable = (screenPacked & 0x80) != 0;
  m_GlobalTableBits = screenPacked & 7;

  std::int64_t c = 12;
  if (m_HasGlobalTable) {
    const int T = tableBytes(m_GlobalTableBits);
    if (!in.has(13, T))
      return false;
    std::memcpy(m_GlobalTable.data(), bytes + 13, static_cast<std::size_t>(T));
    c = 12 + T;
  }
  if (in.failed())
    return false;

  c += 1;
  std::int64_t chunkStart = c;
  m_FrameStart.clear();
  m_FrameEnd.clear();
  m_FrameCount = 0;
  QVector<std::int64_t> tableOffsets;

  while (c <= L - 1) {
    std::uint16_t delay = 0;
    std::uint8_t disposal = 0, transIndex = 0;
    bool transparent = false;

    // Scan for the next image separator, stepping over extensions by label.
    for (;;) {
      const std::uint8_t b = in.at(c);
      if (b == kImageSeparator)
        break;
      if (b == kExtensionIntroducer) {
        switch (in.at(c + 1)) {
        case 0xFF: // application: an 11-byte block taken for granted
          c = in.skipSubBlocks(c + 14);
          break;
        case 0xFE: // comment
          c = in.skipSubBlocks(c + 2);
          break;
        case 0xF9: { // graphic control, fixed layout
          const std::uint8_t packed = in.at(c + 3);
          delay = in.word(c + 4);
          transIndex = in.at(c + 6);
          disposal = (packed >> 2) & 7;
          transparent = (packed & 1) != 0;
          c += 7;
          break;
        }
        case 0x01: // plain text: a 12-byte block, then sub-blocks
          c = in.skipSubBlocks(c + 15);
          break;
        default:
          break;
        }
      }
      if (in.failed())
        return false;
      c += 1;
      if (c >= L - 1 || in.at(c) == kTrailer)
        break;
    }
    if (c >= L - 1 || in.at(c) == kTrailer)
      break;

    // Image descriptor, local table, image data.
    const std::uint8_t packed = in.at(c + 9);
    const bool hasLocal = (packed & 0x80) != 0;
    const std::uint8_t localBits = packed & 7;
    m_Left.append(static_cast<std::int16_t>(in.word(c + 1)));
    m_Top.append(static_cast<std::int16_t>(in.word(c + 3)));
    m_Width.append(static_cast<std::int16_t>(in.word(c + 5)));
    m_Height.append(static_cast<std::int16_t>(in.word(c + 7)));
    std::int64_t tableOffset = 13;
    if (hasLocal) {
      tableOffset = c + 10;
      const int T = tableBytes(localBits);
      if (!in.has(tableOffset, T))
        return false;
      std::memcpy(m_LocalTable.data(), bytes + tableOffset, static_cast<std::size_t>(T));
      c += T;
    }
    // The LZW minimum code size at c + 10, then the image data's sub-blocks.
    c = in.skipSubBlocks(c + 11);
    if (in.failed() || m_FrameCount == std::numeric_limits<std::int16_t>::max())
      return false;

    m_HasLocalTable.append(hasLocal);
    m_LocalTableBits.append(localBits);
    m_Delay.append(delay);
    m_Disposal.append(disposal);
    m_HasTransparency.append(transparent);
    m_TransIndex.append(transIndex);
    tableOffsets.append(tableOffset);
    if (transparent) {
      if (hasLocal)
        fixTransparency(m_LocalTable.data(), localBits, tableOffset, transIndex);
      else if (m_HasGlobalTable) // without any table there is nothing to fix
        fixTransparency(m_GlobalTable.data(), m_GlobalTableBits, 13, transIndex);
    }

    m_FrameStart.append(static_cast<std::int32_t>(chunkStart));
    m_FrameEnd.append(static_cast<std::int32_t>(c));
    m_FrameCount = static_cast<std::int16_t>(m_FrameStart.size());

    c += 1;
    chunkStart = c;
    if (in.at(c) == kTrailer)
      break;
    if (in.failed())
      return false; // the file ends right after the image data: no trailer
  }
  if (in.failed())
    return false;

  // Each frame's key is its transparent entry as its own frame file carries it:
  // the global table with every fix-up, or its own local table in the file image.
  for (int i = 0; i < m_FrameCount; ++i) {
    const int entries = 2 << (m_HasLocalTable[i] ? m_LocalTableBits[i] : m_GlobalTableBits);
    const bool usable = m_HasTransparency[i] && m_TransIndex[i] < entries &&
                        (m_HasLocalTable[i] || m_HasGlobalTable);
    m_KeyColour.append(usable ? entryColour(bytes + tableOffsets[i], m_TransIndex[i]) : kNoKey);
  }
  return true;
}

void clsGifs::fixTransparency(std::uint8_t *table, int tableBits, std::int64_t tableOffset,
                              std::uint8_t transIndex) {
  const int entries = 2 << tableBits;
  const int x = transIndex;
  if (x >= entries)
    return; // an index beyond its table has no entry to make unique
  const std::uint32_t keyColour = entryColour(table, x);
  bool duplicate = false;
  for (int k = 0; k < entries && !duplicate; ++k)
    duplicate = k != x && entryColour(table, k) == keyColour;
  if (!duplicate)
    return;

  std::uint32_t largest = 0, second = 0;
  for (int k = 0; k < entries; ++k) {
    const std::uint32_t v = entryColour(table, k);
    if (v > largest) {
      second = largest;
      largest = v;
    } else if (v > second) {
      second = v;
    }
  }
  // second / 2 rounded half to even.
  std::uint32_t n = second / 2;
  if ((second & 1) && (n & 1))
    n += 1;

  const std::uint8_t rgb[3] = {std::uint8_t(n & 0xFF), std::uint8_t((n >> 8) & 0xFF),
                               std::uint8_t((n >> 16) & 0xFF)};
  auto *file = reinterpret_cast<std::uint8_t *>(m_FileBytes.data());
  for (int k = 0; k < 3; ++k) {
    table[3 * x + k] = rgb[k];
    file[tableOffset + 3 * x + k] = rgb[k];
  }
}

bool clsGifs::writeAndLoadFrames() {
  using namespace tempfiles;
  const char *bytes = m_FileBytes.constData();
  for (m_FrameIndex = 0; m_FrameIndex < m_FrameCount; ++m_FrameIndex) {
    const int i = m_FrameIndex;
    // A folder of 256 characters or more does not fit the usual buffer: ask
    // again with the length needed. Without a folder the split stops, since
    // an empty folder would make the name fall back to the current directory.
    QString folder;
    std::uint32_t length = GetTempPathA(256, folder);
    if (length >= 256)
      length = GetTempPathA(length, folder);
    if (length == 0 || folder.isEmpty())
      return false;
    QString name =
        fTempFileName(folder, QStringLiteral(" ") + QString::number(i), QStringLiteral("GIF"));

    const FileHandle file = CreateFileA(name, GENERIC_WRITE, CREATE_NEW);
    if (file == INVALID_HANDLE_VALUE)
      return false;
    const auto chunkLength = static_cast<std::uint32_t>(m_FrameEnd[i] - m_FrameStart[i]);
    WriteFile(file, bytes, static_cast<std::uint32_t>(m_FrameStart[0]), nullptr);
    WriteFile(file, bytes + m_FrameStart[i], chunkLength, nullptr);
    WriteFile(file, kTerminator, sizeof kTerminator, nullptr);
    WriteFile(file, kBareControl, sizeof kBareControl, nullptr);
    WriteFile(file, kFileTrailer, sizeof kFileTrailer, nullptr);
    CloseHandle(file);

    StdPicture picture = loadFramePicture(name);
    DeleteFileA(name);
    if (picture.isNull())
      return false;
    m_Pictures.push_back(std::move(picture));
  }
  return true;
}

StdPicture clsGifs::loadFramePicture(const QString &fileName) {
  return LoadPicture(fileName);
}

QString clsGifs::fTempFileName(QString &strPath, const QString &strPrefix, const QString &strExt) {
  if (strPath.isEmpty())
    strPath = QDir::currentPath();
  QString name;
  if (tempfiles::GetTempFileNameA(strPath, strPrefix, 0, name) == 0)
    return QString();
  tempfiles::DeleteFileA(name);
  if (!strExt.isEmpty()) {
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
      return QString();
    name = name.left(dot + 1) + strExt;
  }
  return name;
}

std::int32_t clsGifs::GetDelayTime(QVector<std::int32_t> &lngTime) const {
  if (m_FrameCount <= 0)
    return 0;
  lngTime.resize(m_FrameCount);
  for (int i = 0; i < m_FrameCount; ++i)
    lngTime[i] = i < m_Delay.size() ? m_Delay[i] : 0;
  return m_FrameCount - 1;
}

void clsGifs::RenderGif() {
  std::int32_t cycle = -1;
  RenderGif(cycle);
}

void clsGifs::RenderGif(std::int32_t &intFrameNum) {
  const int N = m_FrameCount;
  if (N <= 0 || m_Drawing)
    return;
  m_Drawing = true;
  const HDC hFrameDC = CreateCompatibleDC(m_hTargetDC);

  // `intFrameNum` is not touched after the events have run below: its owner
  // may be gone by then.
  const bool cycling = intFrameNum == -1;
  int f;
  if (cycling) {
    if (m_Cycle > N - 1)
      m_Cycle = 0;
    f = m_Cycle;
  } else {
    if (intFrameNum < 0)
      intFrameNum = 0;
    if (intFrameNum > N - 1)
      intFrameNum = N - 1;
    f = intFrameNum;
  }
  m_FrameIndex = f;

  const HGDIOBJ oldBitmap =
      f < int(m_Pictures.size()) ? SelectObject(hFrameDC, m_Pictures[f].Handle()) : 0;
  std::uint32_t key = f < m_KeyColour.size() ? m_KeyColour[f] : kNoKey;
  if (f < m_Disposal.size() && m_Disposal[f] == 2)
    fillOffscreen();

  if (f < m_Left.size()) {
    const QRect frame(m_Left[f], m_Top[f], m_Width[f], m_Height[f]);
    if (key != kNoKey) {
      DrawMasked(m_hMemDC, m_hTargetDC, hFrameDC, frame, m_Left[f], m_Top[f], key);
    } else {
      BitBlt(m_hMemDC, frame.x(), frame.y(), frame.width(), frame.height(), hFrameDC, 0, 0,
             SRCCOPY);
      present();
      DoEvents();
    }
  }

  if (oldBitmap)
    SelectObject(hFrameDC, oldBitmap);
  if (cycling)
    ++m_Cycle;
  DeleteDC(hFrameDC);
  m_Drawing = false;
}

void clsGifs::present() {
  BitBlt(m_hTargetDC, 0, 0, m_OffWidth, m_OffHeight, m_hMemDC, 0, 0, SRCCOPY);
}

void clsGifs::DrawMasked(HDC hDestDC, HDC hRefDC, HDC hSrcDC, const QRect &rcFrame,
                         std::int16_t intX, std::int16_t intY, std::uint32_t &lngMaskColor) {
  const int w = rcFrame.width(), h = rcFrame.height();
  ScopedContext mask(hRefDC, CreateBitmap(w, h, 1, 1, nullptr));
  ScopedContext inverse(hRefDC, CreateBitmap(w, h, 1, 1, nullptr));
  ScopedContext back(hRefDC, CreateCompatibleBitmap(hRefDC, w, h));
  ScopedContext fore(hRefDC, CreateCompatibleBitmap(hRefDC, w, h));
  if (!mask.ok() || !inverse.ok() || !back.ok() || !fore.ok())
    return;

  // Key-coloured source pixels become 1 in the mask, all others 0.
  const COLORREF oldBack = SetBkColor(hSrcDC, lngMaskColor);
  BitBlt(mask.dc(), 0, 0, w, h, hSrcDC, 0, 0, SRCCOPY);
  lngMaskColor = SetBkColor(hSrcDC, oldBack);
  BitBlt(inverse.dc(), 0, 0, w, h, mask.dc(), 0, 0, NOTSRCCOPY);
  // The offscreen image where the frame is transparent, black elsewhere ...
  BitBlt(back.dc(), 0, 0, w, h, m_hMemDC, intX, intY, SRCCOPY);
  BitBlt(back.dc(), 0, 0, w, h, mask.dc(), 0, 0, SRCAND);
  // ... the frame's own pixels, black where it is transparent, and the two combined.
  BitBlt(fore.dc(), 0, 0, w, h, hSrcDC, 0, 0, SRCCOPY);
  BitBlt(fore.dc(), 0, 0, w, h, inverse.dc(), 0, 0, SRCAND);
  BitBlt(back.dc(), 0, 0, w, h, fore.dc(), 0, 0, SRCINVERT);
  BitBlt(hDestDC, intX, intY, w, h, back.dc(), 0, 0, SRCCOPY);
  present();
}
