// The column's tray profiles from the flowsheet simulator's data tree, written as plots 8 to
// 12 when the results are written: which nodes make which plots and curves, the trays'
// labels as abscissae, the compositions per component, the inputs it does not trust, and
// when it runs at all. The tree is held in memory; every node handed out comes back
// released.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "operations/thermal/BatchDistillation.h"
#include "support/ChargeTransferFixture.h"
#include "support/ColumnTreeFake.h"
#include "support/ContentsTestSupport.h"
#include "support/RegistryFake.h"

namespace bw {
namespace {

constexpr long kColumnProfilesOp = 80;
constexpr long kVessel = 1104;

// Hands the driver to the engine while it lives.
class ScopedTarnwellApp {
 public:
  explicit ScopedTarnwellApp(CTarnwellApp* app) { tarnwellApp = app; }
  ~ScopedTarnwellApp() { tarnwellApp = nullptr; }
  ScopedTarnwellApp(const ScopedTarnwellApp&) = delete;
  ScopedTarnwellApp& operator=(const ScopedTarnwellApp&) = delete;
};

class ColumnProfilesTest : public ::testing::Test {
 protected:
  ColumnProfilesTest() {
    installStellix(true);
    app.ids.add(test::kWaterID);
    app.ids.add(test::kTolueneID);
    app.names.add("WATER");
    app.names.add("TOLUENE");
    output = app.addOutput("3-2");
  }

  // The simulator's keys with the batch column installed, enabled or not.
  void installStellix(bool enabled) {
    registry.clear();
    registry.addKey("HKEY_LOCAL_MACHINE\\SOFTWARE\\Quellmark\\Tarnwell\\38.0");
    const std::string user = "HKEY_CURRENT_USER\\SOFTWARE\\Quellmark\\Tarnwell\\38.0\\mmgini";
    registry.setValue(user, "stellix", "1");
    registry.setValue(user, "stellixenabled", enabled ? "1" : "0");
  }

  // Ten trays labelled 1 to 10 with values `first`, first + 1, ...
  static void tenTrays(test::FakeNode* last, double first) {
    for (int j = 0; j < 10; ++j) last->addElement(std::to_string(j + 1), true, first + j);
  }
  // A distillation of that model name, its details written.
  void write(const std::string& modelName = "stellix") {
    fixture.addOperation(kColumnProfilesOp, 17, "Distil");
    fixture.addId(fixture.addGroup(kColumnProfilesOp, 200017), 100094, kVessel);
    auto op = fixture.make<BatchDistillation>(kColumnProfilesOp, "Distil", 17, 13);
    op->setDisplayName("Distil", 3, 2);
    op->setModelName(modelName);
    ASSERT_TRUE(op->writeOperationDetails());
  }
  std::string rows(const std::string& sql) const { return fixture.resultText(sql); }
  // "type:curve name" of every curve, in order.
  std::string curves() const {
    return rows("SELECT group_concat(PlotTypeID || ':' || ifnull(CurveName, '-'), ' ') FROM (SELECT * FROM CurveTable "
                "JOIN PlotTable USING (PlotID) ORDER BY CurveID)");
  }
  std::string points(const std::string& where) const {
    return rows("SELECT group_concat(printf('%g,%g', xValue, yValue), ' ') FROM (SELECT * FROM xyTable JOIN CurveTable "
                "USING (CurveID) JOIN PlotTable USING (PlotID) WHERE " +
                where + " ORDER BY xyTable.rowid)");
  }

  test::ChargeTransferFixture fixture;
  test::ScopedDisplayUnits units{{{"Temperature", "K"}, {"Pressure", "Pa"}, {"MoleFlowRate", "kmole/s"}}};
  test::ScopedRegistry registry;
  test::FakeTarnwellApp app;
  ScopedTarnwellApp installed{&app};
  test::FakeNode* output = nullptr;
};

TEST_F(ColumnProfilesTest, ATemperatureAloneMakesOnePlotOverTheTrays) {
  tenTrays(test::FakeTarnwellApp::addProfile(output, "B_TEMP_O\\O-1"), 350.0);
  write();
  EXPECT_EQ(app.paths, std::vector<std::string>{"Data\\Blocks\\B:3-2\\Output"});
  EXPECT_EQ(rows("SELECT group_concat(PlotTypeID || ' ' || StepID || ' ' || EquipmentID || ' ' || OperationID || ' [' "
                 "|| xUOM || '] ' || yUOM, ';') FROM PlotTable"),
            "8 7 1104 80 [] K");
  EXPECT_EQ(curves(), "8:-");
  EXPECT_EQ(points("PlotTypeID = 8"), "1,350 2,351 3,352 4,353 5,354 6,355 7,356 8,357 9,358 10,359");
  EXPECT_EQ(app.releases, app.handed);
}

TEST_F(ColumnProfilesTest, FlowsShareOnePlotAndCompositionsGetACurvePerComponent) {
  tenTrays(test::FakeTarnwellApp::addProfile(output, "B_PRES_O\\O-1"), 1e5);
  tenTrays(test::FakeTarnwellApp::addProfile(output, "LIQ_FL_O\\O-1"), 1.0);
  tenTrays(test::FakeTarnwellApp::addProfile(output, "VAP_FL_O\\O-1"), 2.0);
  // Two trays; the second holds no toluene node, which the simulator may leave out.
  for (const char* name : {"X_TRAY_O\\O-1", "Y_TRAY_O\\O-1"}) {
    test::FakeNode* trays = test::FakeTarnwellApp::addProfile(output, name);
    test::FakeNode* top = trays->addElement("1");
    top->addChild("WATER", 0.25);
    top->addChild("TOLUENE", 0.75);
    trays->addElement("2")->addChild("WATER", 1.0);
  }
  write();
  EXPECT_EQ(curves(), "9:- 10:LIQUID 10:VAPOR 11:Water 11:Toluene 12:Water 12:Toluene");
  EXPECT_EQ(rows("SELECT group_concat(PlotTypeID || ':' || yUOM, ' ') FROM PlotTable"), "9:Pa 10:kmole/s 11: 12:");
  EXPECT_EQ(points("CurveName = 'VAPOR'").substr(0, 11), "1,2 2,3 3,4");
  EXPECT_EQ(points("PlotTypeID = 11"), "1,0.25 2,1 1,0.75 2,0");
  EXPECT_EQ(points("PlotTypeID = 12"), "1,0.25 2,1 1,0.75 2,0");
  EXPECT_EQ(app.releases, app.handed);
}

TEST_F(ColumnProfilesTest, WhatTheTreeHoldsIsNotTrusted) {
  // A vapour flow without a liquid flow gets a flow plot of its own; a label that is no
  // number takes the tray's place; an empty element list is passed over; the simulator's
  // name list, longer than its id list, is walked to the shorter.
  test::FakeNode* vapour = test::FakeTarnwellApp::addProfile(output, "VAP_FL_O\\O-1");
  vapour->addElement("top", true, 5.0);
  vapour->addElement("2.5e0", true, 6.0);
  vapour->addElement(" 7", true, 7.0);
  vapour->addElement("4", false);
  output->addChild("B_TEMP_O\\O-1");
  app.names.add("NITROGEN");
  test::FakeNode* x = test::FakeTarnwellApp::addProfile(output, "X_TRAY_O\\O-1");
  x->addElement("1")->addChild("NITROGEN", 1.0);
  write();
  EXPECT_EQ(curves(), "10:VAPOR 11:Water 11:Toluene");
  EXPECT_EQ(points("PlotTypeID = 10"), "1,5 2.5,6 3,7");
  EXPECT_EQ(points("PlotTypeID = 11"), "1,0 1,0");
  EXPECT_EQ(app.releases, app.handed);
}

TEST_F(ColumnProfilesTest, OnlyAnInstalledStellixColumnIsRead) {
  tenTrays(test::FakeTarnwellApp::addProfile(output, "B_TEMP_O\\O-1"), 350.0);
  // The check's codes: 0 installed and enabled, 1 no simulator, 3 not enabled.
  struct Case {
    const char* modelName;
    int check;
    const char* displayName;
    bool read;
  };
  const Case cases[] = {
      {"Shortcut", 0, "3.2. Distil", false}, {"STELLIX", 1, "3.2. Distil", false}, {"Stellix", 3, "3.2. Distil", false},
      // A display name that gives no block id of two numbers is not used.
      {"Stellix", 0, "Distil", false}, {"Stellix", 0, "3.2 Distil", false}, {"Stellix", 0, "-3.2. Distil", false},
      {"Stellix", 0, "3.2. Distil", true},
  };
  long op = kColumnProfilesOp;
  for (const Case& c : cases) {
    ++op;
    registry.clear();
    if (c.check != 1) installStellix(c.check == 0);
    app.paths.clear();
    fixture.addOperation(op, 17, "Distil");
    fixture.addId(fixture.addGroup(op, 200017), 100094, kVessel);
    auto still = fixture.make<BatchDistillation>(op, "Distil", 17, 13);
    still->setName(c.displayName);
    still->setModelName(c.modelName);
    ASSERT_TRUE(still->writeOperationDetails()) << c.modelName << " " << c.displayName;
    EXPECT_EQ(app.paths.size(), c.read ? 1u : 0u) << c.modelName << " " << c.displayName;
    EXPECT_EQ(rows("SELECT COUNT(*) FROM PlotTable WHERE OperationID = " + std::to_string(op)), c.read ? "1" : "0")
        << c.modelName << " " << c.displayName;
  }
  // Without the simulator's driver nothing is read.
  tarnwellApp = nullptr;
  write("Stellix");
  EXPECT_EQ(rows("SELECT COUNT(*) FROM PlotTable WHERE OperationID = " + std::to_string(kColumnProfilesOp)), "0");
}

}  // namespace
}  // namespace bw
