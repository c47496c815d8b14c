#pragma once

#include "desktop/Gdi.h"
#include "desktop/TempFiles.h"
#include "gif/clsGifs.h"
#include "support/GifWriter.h"

#include <QFile>
#include <QTemporaryDir>

namespace testsupport {

// The decoder with its state open to the tests, and a copy of every frame file
// taken just before the picture loader reads it.
class GifPeek : public clsGifs {
public:
  using clsGifs::kNoKey;
  using clsGifs::m_BackColor;
  using clsGifs::m_Cycle;
  using clsGifs::m_Delay;
  using clsGifs::m_Disposal;
  using clsGifs::m_FileBytes;
  using clsGifs::m_FrameCount;
  using clsGifs::m_FrameEnd;
  using clsGifs::m_FrameIndex;
  using clsGifs::m_FrameStart;
  using clsGifs::m_GlobalTable;
  using clsGifs::m_HasLocalTable;
  using clsGifs::m_HasTransparency;
  using clsGifs::m_hBitmap;
  using clsGifs::m_Height;
  using clsGifs::m_hMemDC;
  using clsGifs::m_KeyColour;
  using clsGifs::m_Left;
  using clsGifs::m_LocalTable;
  using clsGifs::m_OffHeight;
  using clsGifs::m_OffWidth;
  using clsGifs::m_Pictures;
  using clsGifs::m_ScreenHeight;
  using clsGifs::m_ScreenWidth;
  using clsGifs::m_Top;
  using clsGifs::m_TransIndex;
  using clsGifs::m_Width;

  QStringList frameFileNames;
  QVector<QByteArray> frameFiles;

  // Writes `gif` to a file and splits it, drawing later on `target`.
  void split(const QByteArray &gif, gdi::HDC target = 0, std::uint32_t backColour = 0x00FFFFFF) {
    const QString path = m_dir.filePath(QStringLiteral("fixture.gif"));
    writeFile(path, gif);
    InitDC(target, path, backColour);
    fGifBreakOutFrames();
  }

protected:
  StdPicture loadFramePicture(const QString &fileName) override {
    frameFileNames << fileName;
    QFile file(fileName);
    frameFiles << (file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    return clsGifs::loadFramePicture(fileName);
  }

private:
  QTemporaryDir m_dir;
};

// The process's private temporary folder.
inline QString privateTempFolder() {
  QString folder;
  tempfiles::GetTempPathA(256, folder);
  return folder;
}

// A colour target context of the given size (and its bitmap), for drawing tests.
struct Target {
  gdi::HDC dc = 0;
  gdi::HBITMAP bitmap = 0;
  gdi::HGDIOBJ stock = 0;

  Target(int width, int height) {
    const gdi::HDC screen = gdi::GetDC(0);
    dc = gdi::CreateCompatibleDC(0);
    bitmap = gdi::CreateCompatibleBitmap(screen, width, height);
    gdi::ReleaseDC(0, screen);
    stock = gdi::SelectObject(dc, bitmap);
  }
  ~Target() {
    gdi::SelectObject(dc, stock);
    gdi::DeleteDC(dc);
    gdi::DeleteObject(bitmap);
  }
  QImage image() const { return gdi::toImage(bitmap); }
};

} // namespace testsupport
