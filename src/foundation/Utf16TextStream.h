#pragma once
// A text file written as UTF-16LE with a byte-order mark and CR LF line ends, as the run
// text files must be. Text comes in as UTF-8. Formatting (width, alignment, fixed,
// precision, fill) behaves as on a standard output stream and persists per file, with
// the width applying to the next item only; numbers always use the classic locale.
// Two things differ, so that what a project holds cannot garble a report: control
// characters other than tab, CR and LF (and bytes that are not UTF-8) are written escaped
// as \xNN or \uNNNN, and an item that fills its field is kept apart from its neighbour by
// a blank (a right-aligned one from what precedes it, a left-aligned one from what follows).
// A floating-point number that is not finite, or of magnitude 1e30 or more (the not-computed
// marker 1e35 aside), is never written, nor the text a writer made of one: its field stays
// blank and the value is listed as refused (TextDumpFields.h), named by the report and the
// line's text before it.
//
//   Utf16TextStream out;
//   out.openFile(path);
//   out << std::setw(16) << std::right << "Tank" << std::fixed << std::setprecision(3) << 1.5 << '\n';

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iomanip>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace bw {

// Decodes the code point at text[i] and advances i past it; a malformed sequence gives
// U+FFFD and advances past its first byte and any valid continuation bytes.
char32_t decodeUtf8(std::string_view text, std::size_t& i);
// UTF-8 to UTF-16LE bytes; an invalid byte becomes U+FFFD.
std::string utf8ToUtf16le(std::string_view utf8);
// UTF-16LE bytes (without a byte-order mark) back to UTF-8; for tests and readers.
std::string utf16leToUtf8(std::string_view bytes);
// Number of UTF-16 code units of a UTF-8 text.
std::size_t utf16Length(std::string_view utf8);

// The integers a stream writes as numbers (not the character types, nor bool).
template <typename T>
inline constexpr bool kPlainInteger =
    std::is_same_v<T, short> || std::is_same_v<T, unsigned short> || std::is_same_v<T, int> ||
    std::is_same_v<T, unsigned> || std::is_same_v<T, long> || std::is_same_v<T, unsigned long> ||
    std::is_same_v<T, long long> || std::is_same_v<T, unsigned long long>;

// The standard manipulators that set the format and write nothing (std::setw and the like).
template <typename T>
inline constexpr bool kFormatSetter =
    std::is_same_v<T, decltype(std::setw(0))> || std::is_same_v<T, decltype(std::setprecision(0))> ||
    std::is_same_v<T, decltype(std::setfill('0'))> || std::is_same_v<T, decltype(std::setbase(10))> ||
    std::is_same_v<T, decltype(std::setiosflags(std::ios_base::fmtflags{}))> ||
    std::is_same_v<T, decltype(std::resetiosflags(std::ios_base::fmtflags{}))>;

class Utf16TextStream {
 public:
  Utf16TextStream();
  ~Utf16TextStream();
  Utf16TextStream(const Utf16TextStream&) = delete;
  Utf16TextStream& operator=(const Utf16TextStream&) = delete;

  // Creates or truncates the file and writes the byte-order mark. On failure the stream
  // stays closed and `error` (when given) says why.
  bool openFile(const std::filesystem::path& path, std::string* error = nullptr);
  // Writes into memory instead of a file (tests, and texts assembled before writing).
  void openMemory();
  bool isOpen() const { return file_ != nullptr || inMemory_; }
  // False when a write, flush or close failed.
  bool good() const { return good_; }
  bool flush();
  // Closes; false when the file could not be completed.
  bool close(std::string* error = nullptr);
  const std::filesystem::path& path() const { return path_; }
  // Everything written in memory mode, byte-order mark included.
  const std::string& memoryBytes() const { return memory_; }
  // The report's name in the errors about its values ("STR"); the file's extension when not set.
  void setReportName(std::string name) { reportName_ = std::move(name); }
  std::string reportName() const;
  // The text written on the current line so far, blanks collapsed (at most 80 bytes kept).
  std::string lineSoFar() const;

  // Text items honour the width in UTF-16 code units, not bytes.
  Utf16TextStream& operator<<(std::string_view text);
  Utf16TextStream& operator<<(const std::string& text) { return *this << std::string_view(text); }
  Utf16TextStream& operator<<(const char* text) { return *this << std::string_view(text ? text : ""); }
  Utf16TextStream& operator<<(char c) { return *this << std::string_view(&c, 1); }

  // Numbers and the standard manipulators (std::setw, std::fixed, std::left, std::endl...).
  // A number is formatted without the width and then padded as a text is.
  template <typename T>
    requires(!std::is_convertible_v<const T&, std::string_view> && !std::is_same_v<T, char>)
  Utf16TextStream& operator<<(const T& value) {
    if constexpr (kFormatSetter<T>) {
      // As below for a manipulator, without asking the format for text it cannot have.
      const std::streamsize width = format_.width();
      format_.width(0);
      format_ << value;
      if (format_.width() == 0) format_.width(width);
      return *this;
    }
    if constexpr (std::is_floating_point_v<T>) {
      if (!printable(static_cast<double>(value))) {
        refuseNumber(static_cast<double>(value));
        return *this << std::string_view();
      }
    }
    // The usual numbers are turned into text directly, as the stream would write them.
    if constexpr (std::is_floating_point_v<T> && sizeof(T) <= sizeof(double)) {
      if (const std::optional<std::string_view> text = plainNumberText(static_cast<double>(value)))
        return *this << *text;
    } else if constexpr (kPlainInteger<T>) {
      if (const std::optional<std::string_view> text = plainNumberText(value)) return *this << *text;
    }
    const std::streamsize width = format_.width();
    format_.width(0);
    format_ << value;
    std::string text = format_.str();
    if (text.empty()) {
      // A manipulator: the width waits for the next item unless it set one itself.
      if (format_.width() == 0) format_.width(width);
      return *this;
    }
    format_.str(std::string());
    format_.width(width);
    return *this << std::string_view(text);
  }
  Utf16TextStream& operator<<(std::ostream& (*manip)(std::ostream&)) {
    format_ << manip;
    drainFormat();
    return *this;
  }
  Utf16TextStream& operator<<(std::ios_base& (*manip)(std::ios_base&)) {
    format_ << manip;
    return *this;
  }

  // A line feed without the carriage return that every other line end gets.
  void writeLineFeedAlone();

  // Writes `line`, which ends with its own line end, at the start of a line: one told while
  // another line is being written (an operation's line waiting for its model's "done") waits
  // for that line's end, or for the close.
  void writeLineApart(std::string_view line);

  // The formatting state, for code that saves and restores it.
  std::ostringstream& formatState() { return format_; }

 private:
  void drainFormat();
  // The text the formatting state gives a number, when it needs none of the stream's own
  // work (no sign or point forced, no capitals, decimal integers, fixed or general numbers);
  // empty otherwise. The text stays valid until the next number.
  std::optional<std::string_view> plainNumberText(double value);
  template <typename I>
  std::optional<std::string_view> plainNumberText(I value) {
    const std::ios_base::fmtflags flags = format_.flags();
    if (flags & std::ios_base::showpos) return std::nullopt;
    const std::ios_base::fmtflags base = flags & std::ios_base::basefield;
    if (base != std::ios_base::dec && base != std::ios_base::fmtflags{}) return std::nullopt;
    const std::to_chars_result r = std::to_chars(number_, number_ + sizeof(number_), value);
    if (r.ec != std::errc()) return std::nullopt;
    return std::string_view(number_, static_cast<std::size_t>(r.ptr - number_));
  }
  static bool printable(double value);
  void refuseNumber(double value);
  // `plain`: the text is known to be printable ASCII (no line end to look for).
  void writeUtf8(std::string_view utf8, bool plain = false);
  // Printable ASCII: a code unit per byte, nothing to look for or decode.
  void writePlain(std::string_view text);
  void encodeUtf8(std::string_view utf8);
  // Room for `room` encoded bytes at the end of what is gathered, and how far it was filled.
  char* makeRoom(std::size_t room) {
    if (!inMemory_ && pendingUsed_ + room <= pendingSize_) return pending_.get() + pendingUsed_;
    return makeMoreRoom(room);
  }
  char* makeMoreRoom(std::size_t room);
  void roomFilledTo(const char* out) {
    if (inMemory_)
      memory_.resize(static_cast<std::size_t>(out - memory_.data()));
    else
      pendingUsed_ = static_cast<std::size_t>(out - pending_.get());
  }
  void writeBytes(std::string_view bytes);
  // Hands the encoded bytes gathered so far to the file.
  void writePending();
  // Room for `size` bytes, once those gathered were handed on.
  void growPending(std::size_t size);
  void resetLineState();
  void writeHeldLines();

  std::FILE* file_ = nullptr;
  bool inMemory_ = false;
  bool good_ = true;
  bool lastWasCarriageReturn_ = false;
  char32_t lastWritten_ = U'\n';
  // An item filled its field: the next one that does not begin with a blank gets one.
  bool blankDue_ = false;
  std::filesystem::path path_;
  std::string reportName_;
  std::string line_;  // the current line's text as written, capped
  std::vector<std::string> heldLines_;  // lines waiting for the current line's end
  std::string memory_;
  // A file's encoded bytes not yet handed to it: one call per few kilobytes instead of one
  // per item.
  std::unique_ptr<char[]> pending_;
  std::size_t pendingSize_ = 0;
  std::size_t pendingUsed_ = 0;
  std::ostringstream format_;
  char number_[128];
};

}  // namespace bw
