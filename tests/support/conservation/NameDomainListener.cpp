// Linked into every test program beside the conservation observer: a reader that meets a
// name outside its domain and goes on fails the test unless the run names it, in a message it
// shows or a fault an operation notes, before the test ends.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/host/NameWatch.h"
#include "support/NameDomainExpectation.h"

namespace bw::test {

namespace {

struct Watch {
  std::vector<std::pair<std::string, std::string>> unnamed;  // (domain, name)
  std::vector<std::string> texts;                            // what the run named this test
};

Watch& watch() {
  static Watch current;
  return current;
}

ExpectNameOutsideDomain*& innermost() {
  static ExpectNameOutsideDomain* current = nullptr;
  return current;
}

bool named(const std::string& name, const std::string& text) { return text.find(name) != std::string::npos; }

void onName(const std::string& domain, const std::string& name) {
  if (reportNameToExpectation(domain, name)) return;
  Watch& w = watch();
  for (const std::string& text : w.texts)
    if (named(name, text)) return;
  for (const auto& [d, n] : w.unnamed)
    if (d == domain && n == name) return;
  w.unnamed.emplace_back(domain, name);
}

void onText(const std::string& text) {
  Watch& w = watch();
  w.texts.push_back(text);
  std::erase_if(w.unnamed, [&](const auto& entry) { return named(entry.second, text); });
}

class NameDomainListener : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { watch() = {}; }
  void OnTestEnd(const ::testing::TestInfo&) override {
    for (const auto& [domain, name] : watch().unnamed)
      ADD_FAILURE() << "a reader met \"" << name << "\", outside the domain " << domain
                    << ", and went on: no message or fault of the run names it";
    watch() = {};
  }
};

const bool installed = [] {
  setNameOutsideDomainObserver(onName);
  setFaultTextObserver(onText);
  ::testing::UnitTest::GetInstance()->listeners().Append(new NameDomainListener);
  return true;
}();

}  // namespace

bool reportNameToExpectation(const std::string& domain, const std::string& name) {
  if (!innermost()) return false;
  innermost()->names_.emplace_back(domain, name);
  return true;
}

ExpectNameOutsideDomain::ExpectNameOutsideDomain() : outer_(innermost()) {
  (void)installed;
  innermost() = this;
}

ExpectNameOutsideDomain::~ExpectNameOutsideDomain() {
  innermost() = outer_;
  EXPECT_FALSE(names_.empty()) << "a name outside its domain was expected and none was met";
}

}  // namespace bw::test
