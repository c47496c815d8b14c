// Paths as native bytes: the decoding of file: URIs, which the drop intake and
// the "Open with" arguments share.
#include "platform/NativePath.h"

#include <gtest/gtest.h>
#include <optional>

TEST(FileUri, DecodesThePathToItsOwnBytes) {
  struct Case {
    const char *uri;
    std::optional<QByteArray> path;
  };
  const Case cases[] = {
      {"file:///home/u/a.txt", QByteArray("/home/u/a.txt")},
      {"file:///tmp/caf%E9.txt", QByteArray("/tmp/caf\xE9.txt")},                // Latin-1 é
      {"file:///tmp/%C4%E3%BA%C3.jpg", QByteArray("/tmp/\xC4\xE3\xBA\xC3.jpg")}, // GBK
      {"file:///tmp/%E6%97%A5.txt", QByteArray("/tmp/\xE6\x97\xA5.txt")},        // UTF-8
      {"file:///a%20b/c%25d", QByteArray("/a b/c%d")},
      {"file:///tmp/caf%E9%20%231%25.txt", QByteArray("/tmp/caf\xE9 #1%.txt")},
      // A "%" without two hex digits after it is kept, not read as an escape.
      {"file:///a/100%", QByteArray("/a/100%")},
      {"file:///a/%4", QByteArray("/a/%4")},
      {"file:///a/%zz%4G.txt", QByteArray("/a/%zz%4G.txt")},
      {"file:///a/%%41", QByteArray("/a/%A")},
      {"file:///x/./y//z/.", QByteArray("/x/y/z")},
      {"file://", std::nullopt},
      {"file:", std::nullopt},
      {"fil", std::nullopt},
      {"file://localhost/x/y", QByteArray("/x/y")},
      {"FILE://LocalHost/x", QByteArray("/x")},
      {"file:/x/y", QByteArray("/x/y")},
      {"file:///x/dir/", QByteArray("/x/dir")},
      {"file:///", QByteArray("/")},
      {"file:///x/a?query#fragment", QByteArray("/x/a")},
      {"file:///x/a%3Fb%23c", QByteArray("/x/a?b#c")},
      {"file://otherhost/x", std::nullopt},
      {"file:///x/a%00b", std::nullopt}, // a NUL would end the path early
      {"file:x", std::nullopt},
      {"https://example.org/a.txt", std::nullopt},
      {"/plain/path", std::nullopt},
  };
  for (const Case &c : cases)
    EXPECT_EQ(nativepath::fromFileUri(c.uri), c.path) << c.uri;
}
