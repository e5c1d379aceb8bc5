#pragma once
// The modelling tool's driver held in memory (header-only): it records the component calls
// in order and keeps the registry, answering each material under its name with a prefix
// the test sets. While a ScopedZendrixApp lives, it is the driver the engine uses.

#include <string>
#include <vector>

#include "platform/siblings/SimulatorApps.h"

namespace bw::test {

class RecordingZendrixApp : public CZendrixApp {
 public:
  void ClearComponents() override {
    calls.push_back("ClearComponents");
    ids.clear();
    names.clear();
  }
  std::string AddComponent(long materialID, std::string& materialName) override {
    calls.push_back("AddComponent:" + std::to_string(materialID) + ":" + materialName);
    ids.push_back(materialID);
    names.push_back(namePrefix + materialName);
    return names.back();
  }
  std::string GetComponent(long materialID) override {
    calls.push_back("GetComponent:" + std::to_string(materialID));
    for (std::size_t i = 0; i < ids.size(); ++i)
      if (ids[i] == materialID) return names[i];
    return "";
  }
  void GetAllComponentIDs(Array<long>& out) override {
    calls.push_back("GetAllComponentIDs");
    for (long id : ids) out.add(id);
  }
  void GetAllComponentNames(Array<std::string>& out) override {
    calls.push_back("GetAllComponentNames");
    for (const std::string& name : names) out.add(name);
  }

  std::string namePrefix;
  std::vector<long> ids;
  std::vector<std::string> names;
  std::vector<std::string> calls;
};

class ScopedZendrixApp {
 public:
  explicit ScopedZendrixApp(CZendrixApp* app) : previous_(zendrixApp) { zendrixApp = app; }
  ~ScopedZendrixApp() { zendrixApp = previous_; }
  ScopedZendrixApp(const ScopedZendrixApp&) = delete;
  ScopedZendrixApp& operator=(const ScopedZendrixApp&) = delete;

 private:
  CZendrixApp* previous_;
};

}  // namespace bw::test
