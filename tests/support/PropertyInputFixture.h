#pragma once
// A project whose materials database holds a test's materials, the dynamic simulator's
// driver recording the components, a fixed local time (Thu March 05, 2026 at 02:07:09 PM)
// and the message sink captured: what the property generator's input file needs.

#include <gtest/gtest.h>

#include <string>

#include "external/dynamic/PropertyInputFile.h"
#include "platform/material/Materials.h"
#include "properties/CMaterialSet.h"
#include "properties/CVNInorganicPropertiesSet.h"
#include "properties/CVNPureCompPropertiesSet.h"
#include "properties/CVNThermoPropertiesSet.h"
#include "properties/CVNTransportPropertiesSet.h"
#include "support/FixedLocalTime.h"
#include "support/HostDoubles.h"
#include "support/ProjectFixture.h"
#include "support/RecordingZendrixApp.h"

namespace bw::test {

class PropertyInputFixture : public ::testing::Test {
 protected:
  explicit PropertyInputFixture(const std::string& materialsSql) {
    project.runSql(materials, materialsSql);
    project.connect();
    Materials::Instance()->CleanUpPureComponentArray();
  }
  ~PropertyInputFixture() override {
    Materials::Instance()->CleanUpPureComponentArray();
    CMaterialSet::Destroy();
    CVNPureCompPropertiesSet::Destroy();
    CVNThermoPropertiesSet::Destroy();
    CVNTransportPropertiesSet::Destroy();
    CVNInorganicPropertiesSet::Destroy();
  }

  // Writes the file of run "_7-3-12" with that option set; answers its bytes ("" when none).
  std::string write(const std::string& optionSet = "NRTL") {
    PropertyInputRequest request;
    request.directory = project.projectDir();
    request.runFileSuffix = "_7-3-12";
    request.propertyOptionSet = optionSet;
    request.databanks = getPropertyDatabanks();
    result = writePropertyInputFile(request);
    return readFile(result.path);
  }
  // Rows read afresh by the next write.
  void changeMaterials(const std::string& sql) {
    project.runSql(materials, sql);
    Materials::Instance()->CleanUpPureComponentArray();
  }

  ProjectFixture project;
  const std::string materials = project.databasePath(dblayout::kMaterialsDatabase);
  RecordingZendrixApp driver;
  ScopedZendrixApp usesDriver{&driver};
  MessageCapture messages;
  PropertyInputResult result;

 private:
  FixedLocalTime clock_;
};

}  // namespace bw::test
