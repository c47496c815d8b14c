/*
 * Turns EXIF date texts into nanoseconds since 1970-01-01 UTC. instant() checks the fixed layout
 * of the date, reads each field with number(), and lets QDate and QTime reject impossible dates.
 * It then uses the offset from offsetSeconds() to get UTC seconds directly, or, without a valid
 * offset, reads the date in the machine's time zone. fraction() adds the sub-second part. Each
 * text has blanks and NULs trimmed first.
 */
#include "order/ExifDate.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace exifdate {

namespace {

constexpr std::int64_t kNanosPerSecond = 1000000000;

bool isBlank(char c) {
  return c == ' ' || c == '\0' || c == '\t';
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back()))
    text.remove_suffix(1);
  return text;
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// The number written by text[at, at + digits), which must be all digits.
std::optional<int> number(std::string_view text, std::size_t at, std::size_t digits) {
  // A run that would reach past the text's end is refused before any character is read.
  if (at + digits > text.size())
    return std::nullopt;
  int value = 0;
  for (std::size_t i = at; i < at + digits; ++i) {
    if (!isDigit(text[i]))
      return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// The fraction of a second in nanoseconds; 0 when there is none.
std::int64_t fraction(std::string_view subSeconds) {
  subSeconds = trimmed(subSeconds);
  std::int64_t nanos = 0, scale = kNanosPerSecond;
  for (const char c : subSeconds) {
    if (!isDigit(c))
      return 0;
    // The scale reaches 1 after nine digits, so later digits add nothing; "5" gives 5 × 100000000
    // = 500000000 ns.
    if (scale > 1) {
      scale /= 10;
      nanos += (c - '0') * scale;
    }
  }
  return nanos;
}

// The offset from UTC in seconds; nothing unless "+HH:MM" or "-HH:MM" (the
// colon may be left out) within a day.
std::optional<int> offsetSeconds(std::string_view offset) {
  offset = trimmed(offset);
  if (offset.size() < 5 || (offset[0] != '+' && offset[0] != '-'))
    return std::nullopt;
  // Size is at least 5 here, so index 3 exists. "+0530" puts minutes at 3 and needs size 5;
  // "+05:30" puts them at 4 and needs size 6.
  const std::size_t minutesAt = offset[3] == ':' ? 4 : 3;
  if (offset.size() != minutesAt + 2)
    return std::nullopt;
  const auto hours = number(offset, 1, 2), minutes = number(offset, minutesAt, 2);
  if (!hours || !minutes || *hours > 23 || *minutes > 59)
    return std::nullopt;
  const int seconds = *hours * 3600 + *minutes * 60;
  return offset[0] == '-' ? -seconds : seconds;
}

} // namespace

std::optional<std::int64_t> instant(std::string_view dateTime, std::string_view subSeconds,
                                    std::string_view offset) {
  const std::string_view text = trimmed(dateTime);
  // "YYYY:MM:DD HH:MM:SS": the separators at fixed places.
  if (text.size() != 19)
    return std::nullopt;
  const auto separatorIs = [&](std::size_t at, const char *allowed) {
    for (const char *c = allowed; *c; ++c)
      if (text[at] == *c)
        return true;
    return false;
  };
  if (!separatorIs(4, ":-") || !separatorIs(7, ":-") || !separatorIs(10, " T") ||
      !separatorIs(13, ":") || !separatorIs(16, ":"))
    return std::nullopt;
  const auto year = number(text, 0, 4), month = number(text, 5, 2), day = number(text, 8, 2);
  const auto hour = number(text, 11, 2), minute = number(text, 14, 2), second = number(text, 17, 2);
  // Year 0 is refused here, before QDate sees it.
  if (!year || !month || !day || !hour || !minute || !second || *year == 0)
    return std::nullopt;
  const QDate date(*year, *month, *day);
  const QTime time(*hour, *minute, *second);
  if (!date.isValid() || !time.isValid())
    return std::nullopt;

  std::int64_t seconds;
  if (const auto utcOffset = offsetSeconds(offset)) {
    constexpr qint64 kJulianDayOf1970 = 2440588;
    // The Julian day arithmetic counts UTC seconds with no time zone lookup. "1970:01:01 00:00:00"
    // with "+01:00" gives 0 × 86400 + 0 − 3600 = −3600.
    seconds = (date.toJulianDay() - kJulianDayOf1970) * 86400 + time.msecsSinceStartOfDay() / 1000 -
              *utcOffset;
  } else {
    // No usable offset, so the date is read as local time, including its daylight-saving rule for
    // that day.
    seconds = QDateTime(date, time, Qt::LocalTime).toSecsSinceEpoch();
  }
  return seconds * kNanosPerSecond + fraction(subSeconds);
}

} // namespace exifdate
