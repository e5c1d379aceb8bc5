/*
 * Makes ids by drawing a random GUID, writing it as text, hashing the text to 32 bits and reading
 * the hash as a signed number. The generators differ in which values they refuse and draw again,
 * up to a fixed number of tries. The GUID source is one value for the whole process, so installing
 * another changes what each generator draws from.
 */
#include "foundation/UniqueIds.h"

#include <sys/random.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/host/MessageSink.h"

namespace bw {
namespace {

bool systemGuid(Guid& guid) {
  std::uint8_t bytes[16] = {};
  // A short read counts as a failure too, so a partly filled GUID is not used.
  if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) return false;
  guid.data1 = std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 | std::uint32_t(bytes[2]) << 8 | bytes[3];
  guid.data2 = static_cast<std::uint16_t>(bytes[4] << 8 | bytes[5]);
  // Version 4, variant 1, as a random GUID carries them.
  guid.data3 = static_cast<std::uint16_t>(((bytes[6] << 8 | bytes[7]) & 0x0FFF) | 0x4000);
  for (int i = 0; i < 8; ++i) guid.data4[i] = bytes[8 + i];
  guid.data4[0] = static_cast<std::uint8_t>((guid.data4[0] & 0x3F) | 0x80);
  return true;
}

GuidSource& installedSource() {
  static GuidSource source;
  return source;
}

bool isNull(const Guid& g) {
  if (g.data1 || g.data2 || g.data3) return false;
  for (auto b : g.data4)
    if (b) return false;
  return true;
}

long drawId() {
  const std::uint32_t h = hashText(createGuidText());
  // Going through int32 makes the upper half of the hashes negative even where long has 64 bits:
  // 0xFFFFFFFF becomes -1. A failed GUID gives an empty text, hash 0 and so id 0, which
  // drawUntil's callers refuse.
  return static_cast<long>(static_cast<std::int32_t>(h));
}

template <typename Excluded>
long drawUntil(Excluded excluded) {
  for (int attempt = 0; attempt < kMaxIdDraws; ++attempt) {
    const long id = drawId();
    if (!excluded(id)) return id;
  }
  showMessage("Error creating Globally Unique ID");
  return kIdDrawFailed;
}

}  // namespace

GuidSource setGuidSource(GuidSource source) { return std::exchange(installedSource(), std::move(source)); }

bool createGuid(Guid& guid) {
  // Cleared first, so a source that reports success without filling anything leaves the null GUID
  // and counts as failed.
  guid = Guid{};
  const GuidSource& source = installedSource();
  const bool made = source ? source(guid) : systemGuid(guid);
  return made && !isNull(guid);
}

std::string createGuidText() {
  Guid g;
  if (!createGuid(g)) {
    showMessage("System Error creating Globally Unique ID");
    return {};
  }
  char text[64];
  // The mixed letter case and the line end are hashed along with the digits, so changing this
  // format changes the id that a given GUID yields.
  std::snprintf(text, sizeof text, "{%08lX-%04X-%04x-%02X%02X-%02X%02X%02X%02X%02X%02X}\r\n",
                static_cast<unsigned long>(g.data1), unsigned(g.data2), unsigned(g.data3), unsigned(g.data4[0]),
                unsigned(g.data4[1]), unsigned(g.data4[2]), unsigned(g.data4[3]), unsigned(g.data4[4]),
                unsigned(g.data4[5]), unsigned(g.data4[6]), unsigned(g.data4[7]));
  return text;
}

std::uint32_t hashText(const std::string& text) {
  if (text.empty()) return 0;
  std::uint32_t h = 2166136261u;  // FNV-1a
  for (unsigned char c : text) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

long createUniqueID() {
  return drawUntil([](long id) { return id == 0 || id == -1 || (id >= 100001 && id <= 1000000); });
}

long createStepUniqueID() {
  return drawUntil([](long id) { return id == 0 || id == -1 || (id >= 10000 && id <= 39999); });
}

long createNonZeroUniqueID() {
  return drawUntil([](long id) { return id == 0 || id == -1; });
}

long createLargeUniqueID() {
  return drawUntil([](long id) { return id == 0 || id == -1 || (id >= 1 && id <= 100000); });
}

long createAnyUniqueID() { return drawId(); }

long createFourDigitIDFrom(const std::function<long()>& draw) {
  for (int attempt = 0; attempt < kMaxIdDraws; ++attempt) {
    // The sign is dropped before the test: -1234567 becomes 1234567 and is cut to 1234. A drawn
    // 5678 is refused although it has four digits already, because the range test comes before the
    // cutting.
    long value = std::labs(draw());
    if (value < 10000) continue;
    while (value >= 10000) value /= 10;
    return value;
  }
  showMessage("Error creating Globally Unique ID");
  return kIdDrawFailed;
}

long createFourDigitID() { return createFourDigitIDFrom(drawId); }

}  // namespace bw
