#pragma once

#include "desktop/Gdi.h"

#include <utility>

// A picture object as the picture loader makes it: it owns one bitmap of the
// handle table and deletes it at its end. A picture without a bitmap is
// "nothing". Move-only, so exactly one owner frees the bitmap.
class StdPicture {
public:
  StdPicture() = default;
  explicit StdPicture(gdi::HBITMAP handle) : m_handle(handle) {}
  StdPicture(StdPicture &&other) noexcept : m_handle(std::exchange(other.m_handle, 0)) {}
  StdPicture &operator=(StdPicture &&other) noexcept {
    if (this != &other) {
      release();
      m_handle = std::exchange(other.m_handle, 0);
    }
    return *this;
  }
  StdPicture(const StdPicture &) = delete;
  StdPicture &operator=(const StdPicture &) = delete;
  ~StdPicture() { release(); }

  gdi::HBITMAP Handle() const { return m_handle; }
  bool isNull() const { return m_handle == 0; }

private:
  void release() {
    if (m_handle)
      gdi::DeleteObject(m_handle);
    m_handle = 0;
  }

  gdi::HBITMAP m_handle = 0;
};
