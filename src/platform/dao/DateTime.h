#pragma once
// A date and time of a date-time column. Stored as text "YYYY-MM-DD HH:MM:SS"; a null
// column reads as status Null, a text that is no valid date as status Invalid.
// The serial form counts days (and fractions of a day) from 1899-12-30 00:00:00.

#include <string>
#include <string_view>

namespace bw::dao {

struct DateTime {
  enum class Status { Valid, Invalid, Null };

  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  Status status = Status::Null;

  // Valid when every part is in range (years 100 to 9999), Invalid otherwise.
  static DateTime fromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  // "YYYY-MM-DD", "YYYY-MM-DD HH:MM" or "YYYY-MM-DD HH:MM:SS" ('T' may replace the blank).
  static DateTime parse(std::string_view text);
  // Whole seconds are kept; a serial outside years 100 to 9999 is Invalid.
  static DateTime fromSerial(double days);

  bool isValid() const { return status == Status::Valid; }
  // "YYYY-MM-DD HH:MM:SS"; empty when not valid.
  std::string toText() const;
  // Days from 1899-12-30; 0 when not valid.
  double toSerial() const;

  friend bool operator==(const DateTime&, const DateTime&) = default;
};

}  // namespace bw::dao
