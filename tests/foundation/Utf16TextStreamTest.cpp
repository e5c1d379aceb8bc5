#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iomanip>
#include <limits>
#include <locale>
#include <sstream>

#include "foundation/TextDumpFields.h"
#include "foundation/TextHelpers.h"
#include "foundation/Utf16TextStream.h"

namespace bw {
namespace {

std::string bytesOf(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(static_cast<char>(v));
  return s;
}

TEST(Utf16TextStreamTest, WritesByteOrderMarkUtf16AndCrLf) {
  Utf16TextStream out;
  out.openMemory();
  out << "A" << '\n';
  EXPECT_EQ(out.memoryBytes(), bytesOf({0xFF, 0xFE, 0x41, 0x00, 0x0D, 0x00, 0x0A, 0x00}));

  out.openMemory();
  out << "x\r\n";  // an explicit CR LF is not doubled
  EXPECT_EQ(out.memoryBytes(), bytesOf({0xFF, 0xFE, 'x', 0, 0x0D, 0, 0x0A, 0}));

  out.openMemory();
  out << "\xC3\xA9" << "\xF0\x9F\x98\x80";  // U+00E9, U+1F600
  EXPECT_EQ(out.memoryBytes(), bytesOf({0xFF, 0xFE, 0xE9, 0x00, 0x3D, 0xD8, 0x00, 0xDE}));
  EXPECT_EQ(utf16leToUtf8(out.memoryBytes().substr(2)), "\xC3\xA9\xF0\x9F\x98\x80");
}

TEST(Utf16TextStreamTest, FormattingPersistsLikeAWideStream) {
  Utf16TextStream out;
  out.openMemory();
  out << std::setw(8) << "Tank" << "|" << std::left << std::setw(6) << "R" << "|" << std::right;
  out << std::fixed << std::setprecision(3) << 2.5 << " " << 1.0 / 3.0 << " " << std::setw(9) << 12.0 << std::endl;
  out << std::setprecision(1) << 0.25;
  EXPECT_EQ(utf16leToUtf8(out.memoryBytes().substr(2)), "    Tank|R     |2.500 0.333    12.000\r\n0.2");
}

// The manipulators that only set the format (fill, width, precision, flags, base) leave it
// as a narrow stream given the same ones has it.
TEST(Utf16TextStreamTest, FormatManipulatorsSetWhatANarrowStreamSets) {
  const auto write = [](auto& o) {
    o << std::setfill('*') << std::setw(6) << "ab" << std::setiosflags(std::ios_base::left) << std::setw(4) << 7
      << std::resetiosflags(std::ios_base::left) << std::setfill(' ') << std::setw(5) << std::setprecision(2)
      << 3.14159 << std::setbase(10) << 12;
  };
  std::ostringstream narrow;
  narrow.imbue(std::locale::classic());
  write(narrow);
  Utf16TextStream out;
  out.openMemory();
  write(out);
  EXPECT_EQ(utf16leToUtf8(out.memoryBytes().substr(2)), narrow.str());
}

// Every number is written as a classic-locale narrow stream in the same state writes it,
// whichever way the stream turns it into text; a width pads the whole number.
TEST(Utf16TextStreamTest, NumbersAreWrittenAsAStreamInTheSameStateWritesThem) {
  using Flags = std::ios_base::fmtflags;
  const Flags states[] = {Flags{},
                          std::ios_base::fixed,
                          std::ios_base::scientific,
                          std::ios_base::fixed | std::ios_base::scientific,
                          std::ios_base::fixed | std::ios_base::showpos,
                          std::ios_base::showpoint,
                          std::ios_base::fixed | std::ios_base::showpoint,
                          std::ios_base::scientific | std::ios_base::uppercase,
                          std::ios_base::uppercase,
                          std::ios_base::hex,
                          std::ios_base::oct | std::ios_base::showbase,
                          std::ios_base::left};
  // The largest below the size no report prints, and the not-computed marker.
  const double doubles[] = {0.0, -0.0, 0.5, 1.5, 2.5, -0.125, 1.0 / 3.0, 9.9995, 123456789.0, 1e-7, 5e-324, 1e21,
                            5.4321e29, -5.4321e29, 1e35};
  const std::streamsize precisions[] = {0, 1, 3, 6, 17, 70, -1};
  for (const Flags state : states) {
    for (const std::streamsize precision : precisions) {
      Utf16TextStream out;
      out.openMemory();
      std::ostringstream expected;
      expected.imbue(std::locale::classic());
      out.formatState().flags(state);
      expected.flags(state);
      out << std::setprecision(static_cast<int>(precision));
      expected << std::setprecision(static_cast<int>(precision));
      for (const double value : doubles) {
        out << value << '|';
        expected << value << '|';
      }
      out << 0.1f << '|' << -2.5e-3f << '|';
      expected << 0.1f << '|' << -2.5e-3f << '|';
      // A field wider than any of these numbers.
      out << std::setw(200) << -0.5 << '|';
      expected << std::setw(200) << -0.5 << '|';
      out << 0 << '|' << -42 << '|' << static_cast<short>(-7) << '|' << static_cast<unsigned short>(65535) << '|'
          << std::numeric_limits<long long>::min() << '|' << std::numeric_limits<unsigned long>::max() << '|' << 255u
          << '|' << static_cast<unsigned char>('A') << '|' << static_cast<signed char>('b') << '|' << true << '|'
          << std::setw(40) << -3L;
      expected << 0 << '|' << -42 << '|' << static_cast<short>(-7) << '|' << static_cast<unsigned short>(65535) << '|'
               << std::numeric_limits<long long>::min() << '|' << std::numeric_limits<unsigned long>::max() << '|'
               << 255u << '|' << static_cast<unsigned char>('A') << '|' << static_cast<signed char>('b') << '|' << true
               << '|' << std::setw(40) << -3L;
      EXPECT_EQ(utf16leToUtf8(out.memoryBytes().substr(2)), expected.str())
          << "flags " << state << ", precision " << precision;
    }
  }
}

TEST(Utf16TextStreamTest, WidthCountsCodeUnitsNotBytes) {
  Utf16TextStream out;
  out.openMemory();
  out << std::setw(4) << "\xC3\xA9";
  EXPECT_EQ(utf16leToUtf8(out.memoryBytes().substr(2)), "   \xC3\xA9");
}

TEST(Utf16TextStreamTest, AFullFieldStaysApartFromItsNeighbours) {
  struct Case {
    const char* what;
    std::function<void(Utf16TextStream&)> write;
    std::string text;
  };
  const Case cases[] = {
      {"left, then a value", [](Utf16TextStream& o) { o << std::left << std::setw(15) << "Press to FD-300" << 0; },
       "Press to FD-300 0"},
      {"right, after a value", [](Utf16TextStream& o) { o << "s" << std::right << std::setw(5) << 13309.8 << "s"; },
       "s 13309.8s"},
      {"right, at a line's start", [](Utf16TextStream& o) { o << "\t" << std::setw(3) << "abc" << "\n" << std::setw(2) << "xy"; },
       "\tabc\r\nxy"},
      {"left, before a line end", [](Utf16TextStream& o) { o << std::left << std::setw(3) << "abc" << "\r\n"; }, "abc\r\n"},
      {"left, before a blank", [](Utf16TextStream& o) { o << std::left << std::setw(3) << "abc" << " d"; }, "abc d"},
      {"padded fields as ever", [](Utf16TextStream& o) { o << std::setw(4) << "ab" << std::left << std::setw(4) << 1 << "|"; },
       "  ab1   |"},
      {"no width, no blank", [](Utf16TextStream& o) { o << "ab" << "cd" << 12; }, "abcd12"},
  };
  for (const Case& c : cases) {
    Utf16TextStream out;
    out.openMemory();
    c.write(out);
    EXPECT_EQ(utf16leToUtf8(out.memoryBytes().substr(2)), c.text) << c.what;
  }
}

// A number that is not finite keeps its field blank and is listed, named by the report and
// the line before it; a finite one is written as ever.
TEST(Utf16TextStreamTest, ANumberThatIsNotFiniteIsListedAndNotWritten) {
  takeRefusedReportValues();
  Utf16TextStream out;
  out.openMemory();
  out.setReportName("CON");
  for (double value : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity(), -0.5})
    out << "\tToluene  " << std::setw(8) << "Liquid" << std::setw(6) << value << "|\n";
  EXPECT_EQ(utf16leToUtf8(out.memoryBytes().substr(2)),
            "\tToluene    Liquid      |\r\n"
            "\tToluene    Liquid      |\r\n"
            "\tToluene    Liquid      |\r\n"
            "\tToluene    Liquid  -0.5|\r\n");
  const std::vector<RefusedReportValue> refused = takeRefusedReportValues();
  ASSERT_EQ(refused.size(), 3u);
  for (const RefusedReportValue& value : refused) {
    EXPECT_EQ(value.report, "CON");
    EXPECT_EQ(value.field, "after \"Toluene Liquid\"");
    EXPECT_EQ(value.reason, "not a finite number");
  }
  EXPECT_TRUE(std::isnan(refused[0].value));
  EXPECT_EQ(refused[2].value, -std::numeric_limits<double>::infinity());
}

// A number of a size no process reaches is refused as one that is not finite, written as a
// number or as the text a writer made of it; the not-computed marker and text that only
// starts with such a number are written.
TEST(Utf16TextStreamTest, ANumberOfMagnitude1e30OrMoreIsListedAndNotWritten) {
  takeRefusedReportValues();
  Utf16TextStream out;
  out.openMemory();
  out.setReportName("UTL");
  out << "Duty" << std::setw(8) << 1e30 << '|' << -4.7e306 << '|' << formatGeneral(2.2e300) << '|' << 9.9e29 << '|'
      << 1e35 << '|' << "1e31 kg" << '\n';
  EXPECT_EQ(utf16leToUtf8(out.memoryBytes().substr(2)), "Duty        |||9.9e+29|1e+35|1e31 kg\r\n");
  const std::vector<RefusedReportValue> refused = takeRefusedReportValues();
  ASSERT_EQ(refused.size(), 3u);
  EXPECT_EQ(refused[0].value, 1e30);
  EXPECT_EQ(refused[1].value, -4.7e306);
  EXPECT_EQ(refused[2].value, 2.2e300);
  EXPECT_EQ(refused[0].field, "after \"Duty\"");
  EXPECT_EQ(refused[2].field, "after \"Duty ||\"");
  for (const RefusedReportValue& value : refused) {
    EXPECT_EQ(value.report, "UTL");
    EXPECT_EQ(value.reason, "of magnitude 1e30 or more");
  }
}

// The line a refused value is named after: only the current line, its blanks collapsed, at
// most 80 bytes, whatever pieces it was written in; a line feed after a carriage return that
// ended the previous item is not given a second one.
TEST(Utf16TextStreamTest, TheLineSoFarIsTheCurrentLineCollapsed) {
  Utf16TextStream out;
  out.openMemory();
  out << "old line\r" << "\nA\t " << std::setw(300) << "B" << "  C";
  EXPECT_EQ(out.lineSoFar(), "A B C");
  out << "first\nsecond";
  EXPECT_EQ(out.lineSoFar(), "second");
  out << '\n';
  for (int i = 0; i < 30; ++i) out << "word ";
  EXPECT_EQ(out.lineSoFar(), std::string("word word word word word word word word word word word word word word word word"));
  EXPECT_EQ(utf16leToUtf8(out.memoryBytes().substr(2)).substr(0, 13), "old line\r\nA\t ");
  out.openMemory();
  out << "\xC3\xA9\r" << "\n";
  EXPECT_EQ(out.memoryBytes(), bytesOf({0xFF, 0xFE, 0xE9, 0x00, 0x0D, 0x00, 0x0A, 0x00}));
}

// Writers that format a number before writing it hand over its text: the item that is such a
// number's text is refused as the number would be; text that merely holds those letters is not.
// A whole line told while another is being written waits for that line's end, in the order
// told; at the start of a line it is written at once; still waiting at the close, it follows
// the unfinished line on its own.
TEST(Utf16TextStreamTest, ALineApartWaitsForTheLineBeingWritten) {
  Utf16TextStream out;
  out.openMemory();
  out.writeLineApart("first\r\n");
  out << "Simulating A";
  out.writeLineApart("  held 1\r\n");
  out.writeLineApart("  held 2\r\n");
  out << " with model M";
  out << "...done\r\n";
  out << "next";
  out.writeLineApart("  at close\r\n");
  ASSERT_TRUE(out.close());
  EXPECT_EQ(utf16leToUtf8(out.memoryBytes().substr(2)),
            "first\r\nSimulating A with model M...done\r\n  held 1\r\n  held 2\r\nnext\r\n  at close\r\n");
}

TEST(Utf16TextStreamTest, ANumberWrittenAsTextThatIsNotFiniteIsListedAndNotWritten) {
  takeRefusedReportValues();
  Utf16TextStream out;
  out.openMemory();
  out.setReportName("DES");
  for (double value : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity(), 2.5})
    out << "Rate" << std::setw(6) << formatGeneral(value, 6) << "|\n";
  out << std::setw(6) << "info" << "|" << "nan kg" << "\n";
  EXPECT_EQ(utf16leToUtf8(out.memoryBytes().substr(2)),
            "Rate      |\r\n"
            "Rate      |\r\n"
            "Rate      |\r\n"
            "Rate   2.5|\r\n"
            "  info|nan kg\r\n");
  const std::vector<RefusedReportValue> refused = takeRefusedReportValues();
  ASSERT_EQ(refused.size(), 3u);
  for (const RefusedReportValue& value : refused) {
    EXPECT_EQ(value.report, "DES");
    EXPECT_EQ(value.field, "after \"Rate\"");
  }
  EXPECT_TRUE(std::isnan(refused[0].value));
  EXPECT_EQ(refused[1].value, std::numeric_limits<double>::infinity());
  EXPECT_EQ(refused[2].value, -std::numeric_limits<double>::infinity());
}

TEST(Utf16TextStreamTest, ControlCharactersAreWrittenEscaped) {
  Utf16TextStream out;
  out.openMemory();
  // Layout controls stay in running text; a field's value is never layout.
  out << "V\x1B[2J\xC2\x9B\x9B\tB\n" << std::setw(8) << "a\tb";
  EXPECT_EQ(utf16leToUtf8(out.memoryBytes().substr(2)), "V\\x1B[2J\\u009B\\x9B\tB\r\n  a\\x09b");
}

TEST(Utf16TextStreamTest, EveryByteAtEveryPlaceOfALongTextIsPlainOnlyWhenPrintable) {
  // Texts of two blocks of eight and a tail: a byte judged in the wrong lane would pass.
  for (const std::size_t at : {0u, 3u, 7u, 8u, 15u, 16u}) {
    for (int byte = 0; byte < 256; ++byte) {
      std::string text(17, 'a');
      text[at] = static_cast<char>(byte);
      Utf16TextStream out;
      out.openMemory();
      out << text;
      const bool asIs = (byte >= 0x20 && byte <= 0x7E) || byte == '\t' || byte == '\r';
      EXPECT_EQ(utf16leToUtf8(out.memoryBytes().substr(2)) == text, asIs) << "byte " << byte << " at " << at;
    }
  }
}

// A locale whose decimal point is a comma, to show output never depends on it.
struct CommaPunct : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

TEST(Utf16TextStreamTest, NumbersIgnoreTheProcessLocale) {
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
  const std::string previousC = std::setlocale(LC_ALL, nullptr);
  // Use a real decimal-comma C locale too where the machine has one.
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"})
    if (std::setlocale(LC_ALL, name)) break;

  Utf16TextStream out;
  out.openMemory();
  out << std::fixed << std::setprecision(2) << 1234.5 << " " << 1000000L;
  const std::string text = utf16leToUtf8(out.memoryBytes().substr(2));
  const std::string fixed = formatFixed(3.25, 2);
  const auto parsed = parseDouble("2.5");

  std::setlocale(LC_ALL, previousC.c_str());
  std::locale::global(previous);

  EXPECT_EQ(text, "1234.50 1000000");
  EXPECT_EQ(fixed, "3.25");
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(*parsed, 2.5);
}

TEST(Utf16TextStreamTest, FileIsCompleteOnDiskAfterClose) {
  const auto path = std::filesystem::temp_directory_path() / ("bw_utf16_" + std::to_string(::getpid()) + ".txt");
  {
    Utf16TextStream out;
    ASSERT_TRUE(out.openFile(path));
    out << "Line" << '\n';
    EXPECT_TRUE(out.close());
    out << "ignored after close";
  }
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(path);
  EXPECT_EQ(bytes, bytesOf({0xFF, 0xFE, 'L', 0, 'i', 0, 'n', 0, 'e', 0, 0x0D, 0, 0x0A, 0}));
}

// What a text becomes, character by character: each byte of ASCII a code unit, a line feed
// CR LF, U+00E9 one unit.
std::string encodedSlowly(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      out += bytesOf({0x0D, 0, 0x0A, 0});
    } else if (text.compare(i, 2, "\xC3\xA9") == 0) {
      out += bytesOf({0xE9, 0});
      ++i;
    } else {
      out += bytesOf({text[i], 0});
    }
  }
  return out;
}

std::string fileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(Utf16TextStreamTest, LongTextsAreEncodedWhereverALineFeedOrWideCharacterFalls) {
  const auto path = std::filesystem::temp_directory_path() / ("bw_utf16_long_" + std::to_string(::getpid()) + ".txt");
  for (const char* special : {"\n", "\xC3\xA9"}) {
    for (std::size_t at = 0; at < 17; ++at) {
      std::string text(20, 'a');
      text.insert(at, special);
      Utf16TextStream memory;
      memory.openMemory();
      memory << text;
      Utf16TextStream file;
      ASSERT_TRUE(file.openFile(path));
      file << text;
      ASSERT_TRUE(file.close());
      const std::string expected = bytesOf({0xFF, 0xFE}) + encodedSlowly(text);
      EXPECT_EQ(memory.memoryBytes(), expected) << "at " << at;
      EXPECT_EQ(fileBytes(path), expected) << "at " << at;
    }
  }
  std::filesystem::remove(path);
}

TEST(Utf16TextStreamTest, AFlushPutsEverythingWrittenOnDisk) {
  const auto path = std::filesystem::temp_directory_path() / ("bw_utf16_flush_" + std::to_string(::getpid()) + ".txt");
  Utf16TextStream out;
  ASSERT_TRUE(out.openFile(path));
  // Small items, and one item larger than any buffer the stream keeps.
  std::string expected = bytesOf({0xFF, 0xFE});
  for (int i = 0; i < 5000; ++i) {
    out << "row " << '\n';
    expected += encodedSlowly("row \n");
  }
  const std::string large(300000, 'z');
  out << large;
  expected += encodedSlowly(large);
  ASSERT_TRUE(out.flush());
  EXPECT_EQ(fileBytes(path), expected);
  out << "end";
  ASSERT_TRUE(out.close());
  EXPECT_EQ(fileBytes(path), expected + encodedSlowly("end"));
  std::filesystem::remove(path);
}

TEST(Utf16TextStreamTest, UncreatableFileReportsWhy) {
  Utf16TextStream out;
  std::string error;
  EXPECT_FALSE(out.openFile("/nonexistent-dir/x/y.txt", &error));
  EXPECT_FALSE(out.isOpen());
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace bw
