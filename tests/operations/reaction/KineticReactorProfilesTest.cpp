// The kinetic reactor's profiles as plot, curve and point rows of the run's results
// database.
#include <gtest/gtest.h>

#include <string>

#include "external/dynamic/DravenorProfilePlots.h"
#include "support/ReactFixture.h"
#include "support/ReactionDataFixtures.h"

namespace bw {
namespace {

// Fills arrays of times and values, hands them to the profile writer and reads the plot, curve and
// point tables back through SQL. The plots member carries the IDs and the names of components and
// media, while profiles carries the numbers; a duty profile left empty gets no curve, and without
// times nothing is written. Each write adds rows to the same results database, so a second write
// in one test leaves the rows of the first in place.
class KineticReactorProfilesTest : public ::testing::Test {
 protected:
  KineticReactorProfilesTest() {
    plots.stepID = 7;
    plots.operationID = 70;
    plots.reactorID = 1104;
    plots.condenserID = 1101;
  }
  // 21 times, 360 s apart.
  void timesOfTwoHours() {
    for (int i = 0; i <= 20; ++i) profiles.time.add(360.0 * i);
  }
  static Array<double> filled(int count, double value) {
    Array<double> values;
    for (int i = 0; i < count; ++i) values.add(value);
    return values;
  }
  // The default condition 1 is true for each row, so a call without a condition counts the whole
  // table.
  long count(const std::string& table, const std::string& where = "1") const {
    return fixture.resultLong("SELECT COUNT(*) FROM " + table + " WHERE " + where);
  }
  std::string text(const std::string& sql) const { return fixture.resultText(sql); }

  test::ReactFixture fixture;
  DravenorProfilePlots plots;
  DravenorProfiles profiles;
};

TEST_F(KineticReactorProfilesTest, EachComponentTakesItsBlockOfTheCompositionProfile) {
  timesOfTwoHours();
  profiles.temperature = filled(21, 300.0);
  profiles.mass = filled(21, 1000.0);
  // Three components at 21 times give 63 values, stored component after component. Numbering them
  // makes the blocks visible: the first curve must run from 1 to 21, the second from 22 to 42 and
  // the third from 43 to 63.
  for (int i = 1; i <= 63; ++i) profiles.composition.add(i);
  for (long id : {test::kReactantX, test::kProductY, test::kShortcutA}) plots.components.add(PureComponent(id));
  ASSERT_TRUE(writeDravenorProfilePlots(plots, profiles));
  // Temperature, mass and composition, in that order; no duty without duty profiles.
  EXPECT_EQ(text("SELECT group_concat(PlotTypeID) FROM (SELECT PlotTypeID FROM PlotTable ORDER BY PlotID)"), "1,13,14");
  EXPECT_EQ(count("PlotTable", "StepID = 7 AND OperationID = 70 AND EquipmentID = 1104"), 3);
  const std::string composition = "(SELECT PlotID FROM PlotTable WHERE PlotTypeID = 14)";
  EXPECT_EQ(count("CurveTable", "PlotID = " + composition), 3);
  const std::string curves = "SELECT CurveID FROM CurveTable WHERE PlotID = " + composition + " ORDER BY CurveID";
  // Each curve is reduced to its count, minimum and maximum, as in 21:22.0-42.0. The inner ORDER
  // BY is there to join the pieces in curve order.
  EXPECT_EQ(text("SELECT group_concat(n) FROM (SELECT COUNT(*) || ':' || MIN(yValue) || '-' || MAX(yValue) AS n "
                 "FROM xyTable WHERE CurveID IN (" + curves + ") GROUP BY CurveID ORDER BY CurveID)"),
            "21:1.0-21.0,21:22.0-42.0,21:43.0-63.0");
  EXPECT_EQ(text("SELECT CurveName FROM CurveTable WHERE CurveID = (" + curves + " LIMIT 1)"),
            PureComponent(test::kReactantX).getCommonName());
}

TEST_F(KineticReactorProfilesTest, TheJacketPlotHasACurvePerDutyAndTheCondenserItsOwnPlot) {
  timesOfTwoHours();
  profiles.coolingDuty = filled(21, -1000.0);
  plots.coolingName = "Cooling Water";
  ASSERT_TRUE(writeDravenorProfilePlots(plots, profiles));
  EXPECT_EQ(count("PlotTable", "PlotTypeID = 15"), 1);
  EXPECT_EQ(text("SELECT group_concat(CurveName) FROM CurveTable WHERE PlotID = "
                 "(SELECT PlotID FROM PlotTable WHERE PlotTypeID = 15)"),
            "Cooling Water");

  // The cooling profile is still set and the second write adds to the first, so Cooling Water
  // comes up twice: once alone, then in the new jacket plot beside Steam. Brine stands in a plot
  // of its own, under the condenser's unit 1101.
  profiles.heatingDuty = filled(21, 2000.0);
  profiles.condenserDuty = filled(21, -500.0);
  plots.heatingName = "Steam";
  plots.condenserName = "Brine";
  ASSERT_TRUE(writeDravenorProfilePlots(plots, profiles));
  EXPECT_EQ(text("SELECT group_concat(CurveName) FROM (SELECT CurveName FROM CurveTable WHERE PlotID IN "
                 "(SELECT PlotID FROM PlotTable WHERE PlotTypeID = 15) ORDER BY CurveID)"),
            "Cooling Water,Steam,Cooling Water,Brine");
  EXPECT_EQ(count("PlotTable", "PlotTypeID = 15 AND EquipmentID = 1101"), 1);
}

TEST_F(KineticReactorProfilesTest, TimesAndValuesAreWrittenInTheRunsUnits) {
  test::ScopedDisplayUnits units{{{"Time", "min"}, {"Temperature", "C"}, {"Mass", "kg"}, {"EnergyRate", "W"}}};
  profiles.time.add(0.0);
  profiles.time.add(360.0);
  profiles.temperature.add(298.15);
  profiles.temperature.add(353.15);
  ASSERT_TRUE(writeDravenorProfilePlots(plots, profiles));
  EXPECT_EQ(text("SELECT xUOM || ' ' || yUOM FROM PlotTable WHERE PlotTypeID = 1"), "min C");
  // 360 s become 6 min, 298.15 K becomes 25 C and 353.15 K becomes 80 C. Ordering by rowid lists
  // the points in the order they were inserted.
  EXPECT_EQ(text("SELECT group_concat(xValue || ':' || yValue) FROM (SELECT xValue, yValue FROM xyTable WHERE CurveID = "
                 "(SELECT CurveID FROM CurveTable WHERE PlotID = (SELECT PlotID FROM PlotTable WHERE PlotTypeID = 1)) "
                 "ORDER BY rowid)"),
            "0.0:25.0,6.0:80.0");
}

// Profiles without times aren't an error: the writer returns true and leaves the tables empty.
TEST_F(KineticReactorProfilesTest, NoTimesNoPlots) {
  profiles.temperature = filled(3, 300.0);
  profiles.coolingDuty = filled(3, 1.0);
  ASSERT_TRUE(writeDravenorProfilePlots(plots, profiles));
  EXPECT_EQ(count("PlotTable"), 0);
  EXPECT_EQ(count("xyTable"), 0);
}

}  // namespace
}  // namespace bw
