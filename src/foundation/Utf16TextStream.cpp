#include "foundation/Utf16TextStream.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <locale>
#include <optional>

#include "foundation/NumericHelpers.h"
#include "foundation/TextDumpFields.h"
#include "foundation/TextHelpers.h"

namespace bw {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The encoded bytes gathered before they go to the file.
constexpr std::size_t kPendingBytes = 1 << 15;

// The control characters a text file's layout is made of.
constexpr std::string_view kLayoutControls = "\t\n\r";

bool isBlank(char32_t c) { return c == U' ' || c == U'\t' || c == U'\r' || c == U'\n'; }

// Whether the text holds anything escapeControls would change; most report text is plain.
bool mayNeedEscapes(std::string_view text, std::string_view kept) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x7F || (byte < 0x20 && kept.find(c) == std::string_view::npos)) return true;
  }
  return false;
}

void appendUnit(std::string& out, char16_t unit) {
  out.push_back(static_cast<char>(unit & 0xFF));
  out.push_back(static_cast<char>(unit >> 8));
}

void appendCodePoint(std::string& out, char32_t cp) {
  if (cp < 0x10000) {
    appendUnit(out, static_cast<char16_t>(cp));
    return;
  }
  cp -= 0x10000;
  appendUnit(out, static_cast<char16_t>(0xD800 + (cp >> 10)));
  appendUnit(out, static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
}

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

char32_t decodeUtf8(std::string_view text, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(text[i++]);
  if (b0 < 0x80) return b0;
  int extra = 0;
  char32_t cp = 0;
  if ((b0 & 0xE0) == 0xC0) {
    extra = 1;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3;
    cp = b0 & 0x07;
  } else {
    return kReplacement;
  }
  for (int k = 0; k < extra; ++k) {
    if (i >= text.size()) return kReplacement;
    const auto b = static_cast<unsigned char>(text[i]);
    if ((b & 0xC0) != 0x80) return kReplacement;
    cp = (cp << 6) | (b & 0x3F);
    ++i;
  }
  static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
  return cp;
}

std::string utf8ToUtf16le(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size() * 2);
  for (std::size_t i = 0; i < utf8.size();) appendCodePoint(out, decodeUtf8(utf8, i));
  return out;
}

std::string utf16leToUtf8(std::string_view bytes) {
  std::string out;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    char32_t unit = static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 < bytes.size()) {
      const char32_t low = static_cast<unsigned char>(bytes[i + 2]) | (static_cast<unsigned char>(bytes[i + 3]) << 8);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      } else {
        unit = kReplacement;
      }
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      unit = kReplacement;
    }
    appendUtf8(out, unit);
  }
  return out;
}

std::size_t utf16Length(std::string_view utf8) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < utf8.size();) n += decodeUtf8(utf8, i) >= 0x10000 ? 2 : 1;
  return n;
}

Utf16TextStream::Utf16TextStream() { format_.imbue(std::locale::classic()); }

Utf16TextStream::~Utf16TextStream() { close(); }

bool Utf16TextStream::openFile(const std::filesystem::path& path, std::string* error) {
  close();
  good_ = true;
  resetLineState();
  path_ = path;
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) {
    if (error) *error = std::strerror(errno);
    return false;
  }
  // Reports are written in many small items: a larger buffer saves most of the system calls.
  std::setvbuf(file_, nullptr, _IOFBF, 1 << 16);
  writeBytes(std::string_view("\xFF\xFE", 2));
  return true;
}

void Utf16TextStream::openMemory() {
  close();
  good_ = true;
  resetLineState();
  inMemory_ = true;
  memory_.assign("\xFF\xFE", 2);
}

bool Utf16TextStream::flush() {
  writePending();
  if (file_ && std::fflush(file_) != 0) good_ = false;
  return good_;
}

bool Utf16TextStream::close(std::string* error) {
  // Lines still waiting follow the unfinished line on lines of their own.
  if (!heldLines_.empty() && isOpen()) {
    writeUtf8("\r\n");
    writeHeldLines();
  }
  if (file_) {
    writePending();
    const bool flushed = std::fflush(file_) == 0;
    const int flushErrno = errno;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!flushed || !closed) {
      good_ = false;
      if (error) *error = std::strerror(flushed ? errno : flushErrno);
    }
  }
  inMemory_ = false;
  return good_;
}

namespace {
constexpr std::size_t kLineKept = 80;
// The bytes of a line kept to find its first kLineKept after collapsing blanks.
constexpr std::size_t kLineBytesKept = 4096;
constexpr std::string_view kBlanks = "                                                                ";

// An item that is a number some writer already turned into text, one that cannot be printed.
std::optional<double> unprintableNumberText(std::string_view text) {
  if (text == "nan" || text == "-nan") return std::numeric_limits<double>::quiet_NaN();
  if (text == "inf") return std::numeric_limits<double>::infinity();
  if (text == "-inf") return -std::numeric_limits<double>::infinity();
  // Only an exponent or a long run of digits reaches 1e30.
  if (text.size() < 5 || text.size() > 40) return std::nullopt;
  // One search a letter: find_first_of would search the letters once a character.
  if (text.size() < 31 && text.find('e') == std::string_view::npos && text.find('E') == std::string_view::npos)
    return std::nullopt;
  double value = 0.0;
  const std::from_chars_result r = std::from_chars(text.data(), text.data() + text.size(), value);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !unrecordableResultReason(value)) return std::nullopt;
  return value;
}
}  // namespace

bool Utf16TextStream::printable(double value) { return !unrecordableResultReason(value); }

Utf16TextStream& Utf16TextStream::operator<<(std::string_view text) {
  if (const std::optional<double> number = unprintableNumberText(text)) {
    refuseNumber(*number);
    text = {};
  }
  // Pad by code units, as a wide stream counts characters; the width is spent on this item.
  const std::streamsize width = format_.width();
  // An item in a field is a value, never layout: its tabs and line breaks are escaped too.
  const std::string_view kept = width > 0 ? std::string_view() : kLayoutControls;
  // Printable ASCII, most of every report, needs no escapes and counts a unit per byte.
  const bool plain = isPrintableAscii(text);
  std::string escaped;
  if (!plain && mayNeedEscapes(text, kept)) {
    escaped = escapeControls(text, kept);
    text = escaped;
  }
  if (width <= 0) {
    writeUtf8(text, plain);
    return *this;
  }
  format_.width(0);
  const bool left = (format_.flags() & std::ios_base::adjustfield) == std::ios_base::left;
  const auto length = static_cast<std::streamsize>(plain ? text.size() : utf16Length(text));
  if (width > length) {
    const auto count = static_cast<std::size_t>(width - length);
    std::string longPadding;
    std::string_view padding;
    if (format_.fill() == ' ' && count <= kBlanks.size()) {
      padding = kBlanks.substr(0, count);
    } else {
      longPadding.assign(count, format_.fill());
      padding = longPadding;
    }
    const bool plainPadding = format_.fill() == ' ';
    if (left) {
      writeUtf8(text, plain);
      writeUtf8(padding, plainPadding);
    } else {
      writeUtf8(padding, plainPadding);
      writeUtf8(text, plain);
    }
    return *this;
  }
  // The text fills its field: nothing pads it off from its neighbour.
  if (!left) blankDue_ = true;
  writeUtf8(text, plain);
  if (left) blankDue_ = true;
  return *this;
}

std::optional<std::string_view> Utf16TextStream::plainNumberText(double value) {
  const std::ios_base::fmtflags flags = format_.flags();
  if (flags & (std::ios_base::showpos | std::ios_base::showpoint | std::ios_base::uppercase)) return std::nullopt;
  const std::ios_base::fmtflags field = flags & std::ios_base::floatfield;
  std::chars_format form;
  if (field == std::ios_base::fixed)
    form = std::chars_format::fixed;
  else if (field == std::ios_base::fmtflags{})
    form = std::chars_format::general;
  else
    return std::nullopt;
  const std::streamsize precision = format_.precision();
  if (precision < 0 || precision > 64) return std::nullopt;
  // Both give the correctly rounded digits printf gives; a text too long for the buffer goes
  // the stream's way.
  const std::to_chars_result r = std::to_chars(number_, number_ + sizeof(number_), value, form, static_cast<int>(precision));
  if (r.ec != std::errc()) return std::nullopt;
  return std::string_view(number_, static_cast<std::size_t>(r.ptr - number_));
}

void Utf16TextStream::drainFormat() {
  std::string text = format_.str();
  if (text.empty()) return;
  format_.str(std::string());
  writeUtf8(text);
}

std::string Utf16TextStream::reportName() const {
  if (!reportName_.empty()) return reportName_;
  const std::string extension = path_.extension().string();
  return extension.empty() ? path_.filename().string() : extension.substr(1);
}

std::string Utf16TextStream::lineSoFar() const {
  // Blanks collapsed, at most kLineKept bytes.
  std::string line;
  for (const char c : line_) {
    if (line.size() >= kLineKept) break;
    if (c != ' ' && c != '\t') line += c;
    else if (!line.empty() && line.back() != ' ') line += ' ';
  }
  // The cap may have cut the last character: it goes whole.
  std::size_t lead = line.size();
  while (lead > 0 && (static_cast<unsigned char>(line[lead - 1]) & 0xC0) == 0x80) --lead;
  if (lead > 0 && static_cast<unsigned char>(line[lead - 1]) >= 0xC0) {
    const auto first = static_cast<unsigned char>(line[lead - 1]);
    const std::size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : 2;
    if (line.size() - (lead - 1) < length) line.resize(lead - 1);
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

void Utf16TextStream::refuseNumber(double value) {
  const std::string line = lineSoFar();
  noteRefusedReportValue({reportName(), line.empty() ? "the line's first value" : "after \"" + line + "\"", value,
                          unrecordableResultReason(value)});
}

void Utf16TextStream::writeUtf8(std::string_view utf8, bool plain) {
  if (plain) {
    writePlain(utf8);
    return;
  }
  if (!isOpen() || utf8.empty()) return;
  // Only what follows the last line end stays on the line; its start is kept as written, and
  // lineSoFar() collapses it when a message needs it.
  std::size_t lineStart = 0;
  for (const char end : {'\n', '\r'})
    if (const void* found = memrchr(utf8.data(), end, utf8.size()))
      lineStart = std::max(lineStart, static_cast<std::size_t>(static_cast<const char*>(found) - utf8.data()) + 1);
  std::string_view tail = utf8;
  if (lineStart > 0) {
    line_.clear();
    tail = utf8.substr(lineStart);
  }
  if (line_.size() < kLineBytesKept) line_.append(tail.substr(0, kLineBytesKept - line_.size()));
  if (blankDue_) {
    blankDue_ = false;
    if (!isBlank(static_cast<unsigned char>(utf8.front())) && !isBlank(lastWritten_)) encodeUtf8(" ");
  }
  encodeUtf8(utf8);
  if (!heldLines_.empty() && lastWritten_ == U'\n') writeHeldLines();
}

void Utf16TextStream::writeLineApart(std::string_view line) {
  if (!isOpen() || line.empty()) return;
  if (lastWritten_ == U'\n')
    writeUtf8(line);
  else
    heldLines_.emplace_back(line);
}

void Utf16TextStream::writeHeldLines() {
  std::vector<std::string> held;
  held.swap(heldLines_);
  for (const std::string& line : held) writeUtf8(line);
}

char* Utf16TextStream::makeMoreRoom(std::size_t room) {
  if (inMemory_) {
    const std::size_t start = memory_.size();
    memory_.resize(start + room);
    return memory_.data() + start;
  }
  if (pendingUsed_ + room > pendingSize_) {
    writePending();
    if (room > pendingSize_) growPending(std::max(room, 2 * kPendingBytes));
  }
  return pending_.get() + pendingUsed_;
}

void Utf16TextStream::writePlain(std::string_view text) {
  if (!isOpen() || text.empty()) return;
  if (line_.size() < kLineBytesKept) line_.append(text.substr(0, kLineBytesKept - line_.size()));
  // Printable ASCII holds no blank but the space.
  const bool blank = blankDue_ && text.front() != ' ' && !isBlank(lastWritten_);
  blankDue_ = false;
  char* out = makeRoom(2 * (text.size() + 1));
  if (blank) {
    *out++ = ' ';
    *out++ = 0;
  }
  for (const char c : text) {
    *out++ = c;
    *out++ = 0;
  }
  lastWritten_ = static_cast<unsigned char>(text.back());
  lastWasCarriageReturn_ = false;
  roomFilledTo(out);
}

void Utf16TextStream::encodeUtf8(std::string_view utf8) {
  // No input byte gives more than 4 output bytes (a line feed becomes CR LF, a 4-byte
  // sequence a surrogate pair): the room is made once and filled by pointer.
  char* out = makeRoom(utf8.size() * 4);
  const auto put = [&out](char32_t unit) {
    *out++ = static_cast<char>(unit & 0xFF);
    *out++ = static_cast<char>((unit >> 8) & 0xFF);
  };
  const char* const begin = utf8.data();
  const char* in = begin;
  const char* const end = begin + utf8.size();
  char32_t cp = lastWritten_;
  while (in < end) {
    // Eight ASCII bytes without a line feed at a time, where there are eight.
    if (end - in >= 8) {
      std::uint64_t block = 0;
      std::memcpy(&block, in, 8);
      constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
      constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
      const std::uint64_t feeds = block ^ (kOnes * '\n');
      if (((block | ((feeds - kOnes) & ~feeds)) & kHighs) == 0) {
        for (int k = 0; k < 8; ++k) {
          out[2 * k] = in[k];
          out[2 * k + 1] = 0;
        }
        out += 16;
        in += 8;
        continue;
      }
    }
    const auto byte = static_cast<unsigned char>(*in);
    // Most report text is ASCII: one code unit per byte, nothing to decode.
    if (byte < 0x80 && byte != '\n') {
      out[0] = static_cast<char>(byte);
      out[1] = 0;
      out += 2;
      ++in;
      continue;
    }
    if (byte == '\n') {
      const bool afterCarriageReturn = in > begin ? in[-1] == '\r' : lastWasCarriageReturn_;
      if (!afterCarriageReturn) put(U'\r');
      put(U'\n');
      ++in;
      continue;
    }
    std::size_t i = static_cast<std::size_t>(in - begin);
    cp = decodeUtf8(utf8, i);
    in = begin + i;
    if (cp < 0x10000) {
      put(cp);
    } else {
      put(0xD800 + ((cp - 0x10000) >> 10));
      put(0xDC00 + ((cp - 0x10000) & 0x3FF));
    }
    // The last character decoded, should it end the text.
    if (in == end) lastWritten_ = cp;
  }
  if (!utf8.empty() && static_cast<unsigned char>(utf8.back()) < 0x80) lastWritten_ = static_cast<unsigned char>(utf8.back());
  lastWasCarriageReturn_ = lastWritten_ == U'\r';
  roomFilledTo(out);
}

void Utf16TextStream::writeLineFeedAlone() {
  if (!isOpen()) return;
  writeBytes(std::string_view("\x0A\x00", 2));
  lastWasCarriageReturn_ = false;
  lastWritten_ = U'\n';
  blankDue_ = false;
  line_.clear();
}

void Utf16TextStream::resetLineState() {
  heldLines_.clear();
  line_.clear();
  lastWasCarriageReturn_ = false;
  lastWritten_ = U'\n';
  blankDue_ = false;
}

void Utf16TextStream::writeBytes(std::string_view bytes) {
  if (inMemory_) {
    memory_ += bytes;
    return;
  }
  if (!file_) return;
  if (pendingUsed_ + bytes.size() > pendingSize_) {
    writePending();
    if (bytes.size() > pendingSize_) growPending(std::max(bytes.size(), 2 * kPendingBytes));
  }
  std::memcpy(pending_.get() + pendingUsed_, bytes.data(), bytes.size());
  pendingUsed_ += bytes.size();
}

void Utf16TextStream::writePending() {
  if (pendingUsed_ == 0) return;
  if (file_ && std::fwrite(pending_.get(), 1, pendingUsed_, file_) != pendingUsed_) good_ = false;
  pendingUsed_ = 0;
}

void Utf16TextStream::growPending(std::size_t size) {
  // Handed on first, so nothing is kept; left unset, as every byte is written before it is handed on.
  pending_.reset(new char[size]);
  pendingSize_ = size;
}

}  // namespace bw
