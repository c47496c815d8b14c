#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The dates of EXIF metadata as instants, so that photos of cameras in
// different time zones, and videos, compare on one time line.
namespace exifdate {

// The instant that an EXIF date names, in nanoseconds since 1970-01-01 UTC.
//
// `dateTime`: "YYYY:MM:DD HH:MM:SS", EXIF's form ("-" between the date's
// parts and "T" before the time are taken too); NUL bytes and blanks around it
// are ignored. Nothing when it names no valid date and time: empty, blanks,
// "0000:00:00 00:00:00" (what cameras without a set clock write), month 13.
// `subSeconds`: the digits of the fraction of a second ("5" = 0.5 s, "123" =
// 0.123 s); digits past the ninth are cut; anything but digits, blanks and NULs
// means no fraction.
// `offset`: "+HH:MM" or "-HH:MM", the time zone's offset from UTC. Without a
// valid one the date is the camera's local time and is read in the machine's
// time zone, which is where most photos are sorted.
std::optional<std::int64_t> instant(std::string_view dateTime, std::string_view subSeconds = {},
                                    std::string_view offset = {});

} // namespace exifdate
