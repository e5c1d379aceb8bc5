/*
 * Checks the lookups that turn a method code into names and groups, and an activity model code
 * into a keyword. Codes 1 to 48 form the table; each has a model name and a display name, which
 * may differ. Any other code tested falls back to the first displacement method but gets an empty
 * display name, so a caller can still tell it apart.
 */
#include <gtest/gtest.h>

#include <string>

#include "emissions/AirEmissionMethods.h"
#include "emissions/EmissionServices.h"

namespace bw {
namespace {

TEST(AirEmissionMethods, EveryCodeHasBothNamesAndOnlyThreeDiffer) {
  int differing = 0;
  // Counting the differing names as well as checking their codes makes sure that all three of them
  // do differ.
  for (int code = 1; code <= 48; ++code) {
    const AirEmissionMethod& method = getAirEmissionMethod(code);
    EXPECT_EQ(method.code, code);
    EXPECT_FALSE(std::string(method.modelName).empty()) << code;
    EXPECT_EQ(getAirEmissionModelName(code), method.displayName) << code;
    if (std::string(method.modelName) != method.displayName) {
      ++differing;
      EXPECT_TRUE(code == 32 || code == 33 || code == 39) << code;
    }
  }
  EXPECT_EQ(differing, 3);
  EXPECT_EQ(getAirEmissionMethod(32).modelName, std::string("MACT Heat(1)"));
  EXPECT_EQ(getAirEmissionModelName(32), "MACT Heat (1)");
  EXPECT_EQ(getAirEmissionModelName(39), "MACT Air Dry");
  EXPECT_EQ(getAirEmissionModelName(47), "EIIP Depressurization");
}

TEST(AirEmissionMethods, CodesOutsideTheTableRunAsTheFirstDisplacementWithoutADisplayName) {
  for (int code : {0, 49, -3}) {
    EXPECT_EQ(getAirEmissionMethod(code).modelName, std::string("1978 CTG Displacement")) << code;
    EXPECT_EQ(getAirEmissionModelName(code), "") << code;
  }
  EXPECT_EQ(EmissionServices::instance().getAirEmissionModelName(49), "");
  // 4294967297 is 2^32 + 1. Cut to 32 bits it would become 1, a valid code, so the range has to be
  // judged before the value is narrowed.
  EXPECT_EQ(EmissionServices::instance().getAirEmissionModelName(4294967297L), "");
  EXPECT_EQ(EmissionServices::instance().getAirEmissionModelName(2), "1978 CTG Evacuation");
}

TEST(AirEmissionMethods, GroupsAndActivityModelKeywords) {
  // Runs past both ends of the table, so codes outside it must belong to no group.
  for (int code = -1; code <= 50; ++code) {
    EXPECT_EQ(isDisplacementCode(code), code == 1 || code == 8 || code == 16) << code;
    EXPECT_EQ(isVacuumCode(code), code == 6 || code == 13 || code == 21 || (code >= 25 && code <= 28) ||
                                      code == 38 || code == 45)
        << code;
    EXPECT_EQ(isAt1996Code(code), (code >= 16 && code <= 23) || code == 28) << code;
  }
  const char* keywords[] = {"IDEAL",   "WILSON",  "NRTL",     "B-PITZER", "IDEAL", "ELECNRTL", "IDEAL",   "IDEAL",
                            "UNIFAC",  "UNIF-LBY", "UNIF-DMD", "UNIQUAC", "VANLAAR", "IDEAL",  "WILS-VOL", "PITZER"};
  for (int code = 0; code <= 15; ++code) EXPECT_EQ(getActivityModelKeyword(code), keywords[code]) << code;
  // Codes beyond either end of the list count as the ideal solution.
  EXPECT_EQ(getActivityModelKeyword(16), "IDEAL");
  EXPECT_EQ(getActivityModelKeyword(-1), "IDEAL");
}

}  // namespace
}  // namespace bw
