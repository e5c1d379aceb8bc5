#pragma once
// Random ids for objects and rows the engine creates itself, drawn from new GUIDs.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace bw {

struct Guid {
  std::uint32_t data1 = 0;
  std::uint16_t data2 = 0;
  std::uint16_t data3 = 0;
  std::array<std::uint8_t, 8> data4{};
};

// Fills a GUID; false when none could be made. The default reads the system's random source.
using GuidSource = std::function<bool(Guid&)>;

// Installs a GUID source (tests use this to provoke failures) and returns the old one;
// an empty source restores the system's.
GuidSource setGuidSource(GuidSource source);

// A new GUID from the installed source; false when none could be made or it is the null GUID.
bool createGuid(Guid& guid);

// "{%08lX-%04X-%04x-%02X%02X-%02X%02X%02X%02X%02X%02X}\r\n" of a new GUID; on failure the
// message "System Error creating Globally Unique ID" and an empty text.
std::string createGuidText();

// Well-spread 32-bit hash of a text; the empty text hashes to 0.
std::uint32_t hashText(const std::string& text);

// Returned by the generators when no allowed id could be drawn in kMaxIdDraws tries.
inline constexpr long kIdDrawFailed = -999999999;
inline constexpr int kMaxIdDraws = 1000;

long createUniqueID();         // never 0, -1 or 100001..1000000
long createStepUniqueID();     // never 0, -1 or 10000..39999
long createNonZeroUniqueID();  // never 0 or -1
long createLargeUniqueID();    // never 0, -1 or 1..100000
long createAnyUniqueID();      // the first value drawn
long createFourDigitID();      // 1000..9999

// The four-digit rule over any source of drawn values: redraw until |value| >= 10000,
// then keep its four leading digits. Gives kIdDrawFailed when the source never qualifies.
long createFourDigitIDFrom(const std::function<long()>& draw);

}  // namespace bw
