#include "order/MovieHeader.h"

#include <cstring>

namespace movieheader {

namespace {

// From the movie header's epoch, 1904-01-01 UTC, to the Unix one.
constexpr std::int64_t kSeconds1904To1970 = 2082844800;
constexpr std::int64_t kNanosPerSecond = 1000000000;
// Seconds since 1970 that nanoseconds in 64 bits can hold, with room to spare.
constexpr std::int64_t kLatestSecond = 9000000000;
// The boxes looked at in one holder: a file of millions of tiny boxes is not
// a movie anyone recorded, and is not read to its end.
constexpr int kMaxBoxes = 100000;

std::uint32_t bigEndian32(const unsigned char *p) {
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

std::uint64_t bigEndian64(const unsigned char *p) {
  return std::uint64_t(bigEndian32(p)) << 32 | bigEndian32(p + 4);
}

struct Box {
  char type[4];
  std::uint64_t content = 0; // offset of the content, after the header
  std::uint64_t end = 0;     // offset just past the box
};

CreationTime damaged(const char *detail) {
  CreationTime result;
  result.detail = detail;
  return result;
}

// Reads the header of the box that starts at `at` inside a holder ending at
// `end` (at < end). A box's size counts its header; size 1 means that a
// 64-bit size follows the type, size 0 that the box runs to its holder's end.
// On failure returns false with `detail` set.
bool readBox(const Source &source, std::uint64_t at, std::uint64_t end, Box *box,
             const char **detail) {
  unsigned char header[16];
  if (end - at < 8) {
    *detail = "a box header is cut off";
    return false;
  }
  if (!source.read(at, header, 8)) {
    *detail = "the file cannot be read";
    return false;
  }
  std::memcpy(box->type, header + 4, 4);
  std::uint64_t size = bigEndian32(header);
  std::uint64_t headerSize = 8;
  if (size == 1) {
    if (end - at < 16) {
      *detail = "a box header is cut off";
      return false;
    }
    if (!source.read(at + 8, header + 8, 8)) {
      *detail = "the file cannot be read";
      return false;
    }
    size = bigEndian64(header + 8);
    headerSize = 16;
  } else if (size == 0) {
    size = end - at;
  }
  if (size < headerSize) {
    *detail = "a box is smaller than its header";
    return false;
  }
  if (size > end - at) {
    *detail = "a box runs past the end of what holds it";
    return false;
  }
  box->content = at + headerSize;
  box->end = at + size;
  return true;
}

// Finds the first box of `type` among the boxes that fill [from, end).
bool findBox(const Source &source, std::uint64_t from, std::uint64_t end, const char *type,
             Box *found, const char **detail, const char *missing) {
  std::uint64_t at = from;
  for (int count = 0; at < end; ++count) {
    if (count == kMaxBoxes) {
      *detail = "too many boxes";
      return false;
    }
    if (!readBox(source, at, end, found, detail))
      return false;
    if (std::memcmp(found->type, type, 4) == 0)
      return true;
    at = found->end;
  }
  *detail = missing;
  return false;
}

bool typeIs(QByteArrayView bytes, qsizetype at, const char *type) {
  return bytes.size() >= at + 4 && std::memcmp(bytes.data() + at, type, 4) == 0;
}

} // namespace

bool isMovie(QByteArrayView head) {
  if (typeIs(head, 4, "ftyp")) {
    // Still pictures in the same box format: Exiv2 reads their EXIF.
    static const char *const stillBrands[] = {"heic", "heix", "hevc", "hevx", "heim", "heis",
                                              "mif1", "msf1", "avif", "avis", "crx "};
    for (const char *brand : stillBrands)
      if (typeIs(head, 8, brand))
        return false;
    return head.size() >= 12;
  }
  for (const char *type : {"moov", "mdat", "wide", "free", "skip", "pnot"})
    if (typeIs(head, 4, type))
      return true;
  return false;
}

CreationTime creationTime(const Source &source) {
  const char *detail = "";
  Box moov, mvhd;
  if (!findBox(source, 0, source.size, "moov", &moov, &detail, "there is no movie box"))
    return damaged(detail);
  if (!findBox(source, moov.content, moov.end, "mvhd", &mvhd, &detail,
               "the movie box holds no movie header"))
    return damaged(detail);

  // A full box: version (1 byte) and flags (3), then the creation time in 32
  // or 64 bits; the fields after it are not needed.
  unsigned char fields[12];
  const std::uint64_t length = mvhd.end - mvhd.content;
  if (length < 4 || !source.read(mvhd.content, fields, 4))
    return damaged("the movie header is cut off");
  const int version = fields[0];
  if (version > 1)
    return damaged("the movie header has an unknown version");
  const std::size_t timeSize = version == 0 ? 4 : 8;
  if (length < 4 + timeSize || !source.read(mvhd.content + 4, fields + 4, timeSize))
    return damaged("the movie header is cut off");
  const std::uint64_t seconds = version == 0 ? bigEndian32(fields + 4) : bigEndian64(fields + 4);

  CreationTime result;
  if (seconds == 0) {
    result.status = Status::NoDate;
    return result;
  }
  if (seconds > std::uint64_t(kSeconds1904To1970 + kLatestSecond))
    return damaged("the creation time is out of range");
  result.status = Status::Found;
  result.instant = (std::int64_t(seconds) - kSeconds1904To1970) * kNanosPerSecond;
  return result;
}

} // namespace movieheader
