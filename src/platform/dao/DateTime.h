#pragma once
// A date and time of a date-time column. Stored as text "YYYY-MM-DD HH:MM:SS"; a null
// column reads as status Null, a text that is no valid date as status Invalid.
// The serial form counts days (and fractions of a day) from 1899-12-30 00:00:00; a time of
// day alone stands on that day, so its serial is the fraction of the day.

#include <string>
#include <string_view>

namespace bw::dao {

struct DateTime {
  enum class Status { Valid, Invalid, Null };

  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  Status status = Status::Null;

  // The years a date may have.
  static constexpr int kFirstYear = 100;
  static constexpr int kLastYear = 9999;

  // Valid when every part is in range (years 100 to 9999), Invalid otherwise.
  static DateTime fromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  // "YYYY-MM-DD", "YYYY-MM-DD HH:MM" or "YYYY-MM-DD HH:MM:SS" ('T' may replace the blank),
  // or a time of day alone, "HH:MM" or "HH:MM:SS".
  static DateTime parse(std::string_view text);
  // Whole seconds are kept; a serial outside years 100 to 9999 is Invalid.
  static DateTime fromSerial(double days);

  bool isValid() const { return status == Status::Valid; }
  // "YYYY-MM-DD HH:MM:SS"; empty when not valid.
  std::string toText() const;
  // Days from 1899-12-30; 0 when not valid.
  double toSerial() const;
  // 0 Sunday ... 6 Saturday; -1 when not valid.
  int dayOfWeek() const;
  // The same day at 00:00:00.
  DateTime dateOnly() const;
  // Later (earlier for a negative span) by `days`, fractions of a day included, to the
  // nearest whole second; Invalid when not valid or when the result leaves years 100 to 9999.
  DateTime plusDays(double days) const;

  friend bool operator==(const DateTime&, const DateTime&) = default;
};

}  // namespace bw::dao
