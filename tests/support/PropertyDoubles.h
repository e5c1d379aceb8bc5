#pragma once
// Doubles of what the equilibrium routes of contents reach outside the foundation: a
// property system behind the property-system interface, and the materials database's
// master set. Each installs itself while it lives and puts back what was there.

#include <map>
#include <string>
#include <vector>

#include "foundation/Array.h"
#include "foundation/neighbours.h"
#include "platform/material/VelloricComputationInterf.h"

namespace bw::test {

// Keeps what every interface was given. Not installed unless the test says so; installed,
// it answers every equilibrium with the results set here.
class RecordingPropertySystem : public PropertySystem {
 public:
  struct Request {
    std::string first, last, basis, phase;
    double temperature = 0.0, pressure = 0.0;
    std::vector<std::string> names;
    std::vector<double> amounts;
    std::string henryConstantID, chemistryID;
    int phaseCount = 0;  // 2 or 3 when an equilibrium was computed, else 0
  };

  explicit RecordingPropertySystem(bool installed = false);
  ~RecordingPropertySystem() override;
  RecordingPropertySystem(const RecordingPropertySystem&) = delete;
  RecordingPropertySystem& operator=(const RecordingPropertySystem&) = delete;

  bool isInstalled() const override { return installed_; }
  bool calculate(VelloricComputationInterf& request, int phaseCount) override;
  void release(const VelloricComputationInterf& request) override;

  // The answer of an installed system, by the index of the names given.
  double vaporFraction = 0.0;
  double l2Fraction = 0.0;
  std::vector<double> vapor, liquid1, liquid2;

  std::vector<Request> requests;

 private:
  bool installed_;
  int lastPhaseCount_ = 0;
  PropertySystem* previous_;
};

// Master rows of the materials database: CAS codes by material id. An id it lacks opens on
// an empty set.
class FakeMaterialCommonSet : public ICMaterialCommonSet {
 public:
  explicit FakeMaterialCommonSet(std::map<long, std::string> casCodes);
  ~FakeMaterialCommonSet() override;
  FakeMaterialCommonSet(const FakeMaterialCommonSet&) = delete;
  FakeMaterialCommonSet& operator=(const FakeMaterialCommonSet&) = delete;

  bool OpenSet(long materialID, const std::string& dbPath, const std::string& databank) override;
  bool IsEOF() const override { return current_ == casCodes_.end(); }
  std::string getCASCode() const override { return IsEOF() ? std::string() : current_->second; }
  void CloseSet() override {
    open = false;
    ++closes;
  }

  // OpenSet answers false (a database failure) while this is set.
  bool failOpen = false;
  bool open = false;
  int closes = 0;
  std::vector<long> openedIds;

 private:
  std::map<long, std::string> casCodes_;
  std::map<long, std::string>::const_iterator current_;
  MaterialCommonSetProvider previous_;
};

}  // namespace bw::test
