#pragma once
// The flowsheet simulator's data tree held in memory (header-only): nodes with labelled
// elements and named children, and a driver that finds them by path and counts what the
// engine releases.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/siblings/SimulatorApps.h"

namespace bw::test {

class FakeNode : public IHNode {
 public:
  // Counts what it hands out and what comes back released.
  FakeNode(int* handed, int* releases, double value = 0.0) : handed_(handed), releases_(releases), value_(value) {}

  // A node is its own element list when it has elements.
  IHNode* getElements() override { return hand(elements_.empty() ? nullptr : this); }
  int getCount() const override { return static_cast<int>(elements_.size()); }
  IHNode* getElement(int index) override {
    if (index < 0 || index >= getCount()) return nullptr;
    return hand(elements_[static_cast<std::size_t>(index)].second.get());
  }
  std::string getLabel(int index) const override {
    if (index < 0 || index >= getCount()) return "";
    return elements_[static_cast<std::size_t>(index)].first;
  }
  double getValue() const override { return value_; }
  void release() override { ++*releases_; }

  // An element with its label; a null node marks a tray the tree lacks.
  FakeNode* addElement(const std::string& label, bool present = true, double value = 0.0) {
    elements_.emplace_back(label, present ? std::make_unique<FakeNode>(handed_, releases_, value) : nullptr);
    return elements_.back().second.get();
  }
  FakeNode* addChild(const std::string& name, double value = 0.0) {
    children_[name] = std::make_unique<FakeNode>(handed_, releases_, value);
    return children_[name].get();
  }
  FakeNode* child(const std::string& name) {
    const auto it = children_.find(name);
    return hand(it == children_.end() ? nullptr : it->second.get());
  }
  FakeNode* hand(FakeNode* node) {
    if (node) ++*handed_;
    return node;
  }

 private:
  int* handed_;
  int* releases_;
  double value_;
  std::vector<std::pair<std::string, std::unique_ptr<FakeNode>>> elements_;
  std::map<std::string, std::unique_ptr<FakeNode>> children_;
};

class FakeTarnwellApp : public CTarnwellApp {
 public:
  // The output node of the block ("3-2").
  FakeNode* addOutput(const std::string& block) {
    outputs_["Data\\Blocks\\B:" + block + "\\Output"] = std::make_unique<FakeNode>(&handed, &releases);
    return outputs_["Data\\Blocks\\B:" + block + "\\Output"].get();
  }
  // A profile node below the output with two time points: answers the last, to which the
  // test adds the trays.
  static FakeNode* addProfile(FakeNode* output, const std::string& name) {
    FakeNode* profile = output->addChild(name);
    profile->addElement("0");
    FakeNode* last = profile->addElement("1");
    return last;
  }

  IHNode* GetNodeFromPath(const std::string& path) override {
    paths.push_back(path);
    const auto it = outputs_.find(path);
    if (it == outputs_.end()) return nullptr;
    ++handed;
    return it->second.get();
  }
  IHNode* GetNode(IHNode* parent, const std::string& path) override {
    auto* node = dynamic_cast<FakeNode*>(parent);
    return node ? node->child(path) : nullptr;
  }
  Array<std::string> GetAllComponentNames() override { return names; }
  Array<long> GetAllComponentIDs() override { return ids; }

  Array<std::string> names;
  Array<long> ids;
  std::vector<std::string> paths;
  int handed = 0;
  int releases = 0;

 private:
  std::map<std::string, std::unique_ptr<FakeNode>> outputs_;
};

}  // namespace bw::test
