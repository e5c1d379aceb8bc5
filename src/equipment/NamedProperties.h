#pragma once
// The named numeric and text properties of a unit or a catalog item, as its property rows
// give them, and the one read of them by name. Names compare ignoring case. A property not
// found, NULL or blank is not given, never 0: what a reader takes then is stated at its call
// (FigureRule), either its own course (the reader knows what to do without it) or a figure
// that stands in, told as a Default naming the owner, the property, the value and its unit.
// A row whose name is one the readers ask for but for blanks around it, or whose number is
// no number, is a fault of the owner's data that the operations using it name before
// anything simulates.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

class IStep;

// What a reader takes for a named property the owner does not give.
struct FigureRule {
  enum class Absence {
    Choice,   // the reader's own course, which says nothing (1e35 to the reader)
    Default,  // `value` stands in, told as a Default
  };
  Absence absence = Absence::Choice;
  double value = 1e35;    // internal units
  std::string_view unit;  // the unit `value` is in, as the Default shows it
  // The reader records the Default in its own messages (a model's, counted with its
  // operation's); the read only shows it.
  bool readerRecords = false;
  // A report of the figures the run used: the default stands in without a word (it was told
  // where a model took it), and the read counts as the reader's own course.
  bool quiet = false;

  static FigureRule choice() { return {}; }
  static FigureRule byDefault(double value, std::string_view unit) { return {Absence::Default, value, unit}; }
  FigureRule recordedByReader() const {
    FigureRule rule = *this;
    rule.readerRecords = true;
    return rule;
  }
};

// One read by name, as a listener sees it: who asked the owner for what, what absence means
// at that call, and what the reader took.
struct FigureRead {
  std::string owner;
  std::string property;
  FigureRule::Absence absence = FigureRule::Absence::Choice;
  bool given = false;
  double taken = 1e35;
  std::string unit;  // of `taken` where a Default stood in
};
using FigureListener = std::function<void(const FigureRead&)>;
// Installs a listener of every read and answers the one it replaces; an empty one stops.
FigureListener setFigureListener(FigureListener listener);

// The text of a Default that stands in for a figure its owner lacks.
std::string unitFigureDefaultText(const std::string& owner, std::string_view property, double value,
                                  std::string_view unit);
// Shows it: the one place a unit's or catalog item's Default reaches the terminal, once per
// owner and property (the read keeps count of what it told).
void tellUnitFigureDefault(const std::string& owner, std::string_view property, double value,
                           std::string_view unit);

class NamedProperties {
 public:
  struct Numeric {
    std::string name;
    std::uint32_t key = 0;  // of the name, ignoring case
    double value = 1e35;    // internal units
    std::string unit;       // as stored
  };
  struct Text {
    std::string name;
    std::uint32_t key = 0;
    std::string value;
  };
  // A row the readers cannot take: its name, what it holds as shown, and what is wrong.
  struct Fault {
    std::string property;
    std::string shown;
    std::string nearName;  // the name it is but for blanks; empty for a value that is no number
  };
  // A Default told, waiting for a run to count it.
  struct Told {
    std::uint32_t key;
    bool counted;
  };

  // Replaces the properties by the rows of an open property set (CActualEquipmentPropertySet,
  // CCatalogEquipmentPropertySet), each converted to internal units.
  template <class PropertySet>
  void readRows(PropertySet& set);
  void clear();

  void appendNumeric(const std::string& name, double value, const std::string& unit);
  void appendText(const std::string& name, const std::string& value);
  // Every numeric property of that name takes the value; without one it is added (no unit).
  void setEveryNumeric(std::string_view name, double value);

  // The first property of that name ignoring case; null when none.
  const Numeric* findNumeric(std::string_view name) const;
  const Text* findText(std::string_view name) const;

  // The one read of a numeric property by name: its value, or what `rule` takes (told through
  // `tell` once per property until the properties are read again). `owner` names the unit.
  double read(std::string_view name, const FigureRule& rule, const std::string& owner, IStep* step) const;
  // A text property: its value, empty when not given (the readers' own course).
  std::string readText(std::string_view name, const std::string& owner) const;
  // Tells one read to the listener (a reader with its own lookup, "DeltaT" say).
  static void notify(const std::string& owner, std::string_view name, FigureRule::Absence absence, bool given,
                     double taken, std::string_view unit = {});
  static bool listening();

  const std::vector<Numeric>& numerics() const { return numerics_; }
  const std::vector<Fault>& faults() const { return faults_; }
  // Counts the Defaults told before the run had a step.
  void countToldDefaults(IStep* step) const;

  static std::uint32_t caseBlindKey(std::string_view text);

 private:
  void noteNameFault(const std::string& name, const std::string& shown);

  std::vector<Numeric> numerics_;
  std::vector<Text> texts_;
  std::vector<Fault> faults_;
  mutable std::vector<Told> told_;
};

}  // namespace bw
