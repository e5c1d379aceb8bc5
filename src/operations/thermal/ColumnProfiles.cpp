// The final tray profiles of a distillation's column from the flowsheet simulator's data
// tree: under "Data\Blocks\B:<block>\Output" each profile node holds one element per time
// point, the last of which lists the trays, labelled by their numbers.

#include <charconv>
#include <string>

#include "equipment/EquipmentUnit.h"
#include "external/flowsheet/ColumnLink.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/framework/PlotRows.h"
#include "operations/thermal/BatchStillOperation.h"
#include "platform/material/PureComponent.h"
#include "platform/siblings/SimulatorApps.h"

namespace bw {

namespace {

constexpr long kFlowPlot = 10;

enum class Profile { Value, Composition };

struct ProfileRow {
  const char* node;
  long plotTypeID;  // 0: a curve on the flow plot
  const char* yType;
  const char* curveName;
  Profile kind;
};

constexpr ProfileRow kRows[] = {
    {"B_TEMP_O\\", 8, "Temperature", nullptr, Profile::Value},
    {"B_PRES_O\\", 9, "Pressure", nullptr, Profile::Value},
    {"LIQ_FL_O\\", kFlowPlot, "MoleFlowRate", "LIQUID", Profile::Value},
    {"VAP_FL_O\\", 0, "MoleFlowRate", "VAPOR", Profile::Value},
    {"X_TRAY_O\\", 11, "", nullptr, Profile::Composition},
    {"Y_TRAY_O\\", 12, "", nullptr, Profile::Composition},
};

// Releases a node of the tree when the scope ends.
class Held {
 public:
  explicit Held(IHNode* node) : node_(node) {}
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  ~Held() {
    if (node_) node_->release();
  }
  IHNode* get() const { return node_; }
  IHNode* operator->() const { return node_; }
  explicit operator bool() const { return node_ != nullptr; }

 private:
  IHNode* node_;
};

// A tray's label as its number; one that is not a number in full takes the tray's place
// (index + 1).
double trayNumber(const std::string& label, int index) {
  double value = 0.0;
  const char* end = label.data() + label.size();
  const auto [last, error] = std::from_chars(label.data(), end, value);
  if (error != std::errc() || last != end || label.empty()) return index + 1.0;
  return value;
}

// "<unit procedure>-<operation>" and nothing else, so that the path names one block.
bool isBlockId(const std::string& id) {
  const std::size_t dash = id.find('-');
  if (dash == std::string::npos || dash == 0 || dash + 1 == id.size()) return false;
  for (std::size_t i = 0; i < id.size(); ++i)
    if (i != dash && (id[i] < '0' || id[i] > '9')) return false;
  return true;
}

}  // namespace

bool BatchStillOperation::readColumnProfiles() {
  CTarnwellApp* app = tarnwellApp;
  if (!app) return true;
  const std::string block = makeColumnBlockId(this);
  if (!isBlockId(block)) return true;
  const Held output(app->GetNodeFromPath("Data\\Blocks\\B:" + block + "\\Output"));
  if (!output) return true;

  const EquipmentUnit* vessel = getVessel();
  const long vesselID = vessel ? vessel->getId() : op::kMissingId;
  const long stepID = getStepId();
  bool written = true;
  long flowPlotID = 0;
  for (const ProfileRow& row : kRows) {
    const Held node(app->GetNode(output.get(), std::string(row.node) + "O-1"));
    if (!node) continue;
    const Held times(node->getElements());
    if (!times || times->getCount() <= 0) continue;
    const Held final(times->getElement(times->getCount() - 1));
    if (!final) continue;
    const Held trays(final->getElements());
    if (!trays) continue;
    const int trayCount = trays->getCount();

    const std::string yUnit = row.kind == Profile::Value ? getDisplayUnit(row.yType) : std::string();
    long plotID = 0;
    if (row.plotTypeID == 0 && flowPlotID != 0) {
      plotID = flowPlotID;
    } else {
      // A vapour flow without a liquid flow gets the flow plot of its own.
      const long type = row.plotTypeID == 0 ? kFlowPlot : row.plotTypeID;
      if (!addPlot(type, stepID, getId(), vesselID, "", yUnit, &plotID)) return false;
      if (type == kFlowPlot) flowPlotID = plotID;
    }

    if (row.kind == Profile::Value) {
      Array<double> x, y;
      for (int j = 0; j < trayCount; ++j) {
        const Held tray(trays->getElement(j));
        if (!tray) continue;
        x.add(trayNumber(trays->getLabel(j), j));
        y.add(convertInternalToUserUnits(yUnit, tray->getValue(), 0.0, 0.0));
      }
      written = (row.curveName ? addNamedCurve(plotID, row.curveName, x, y) : addCurve(plotID, x, y)) && written;
      continue;
    }

    // One curve per component; the two lists are walked to the shorter.
    const Array<std::string> names = app->GetAllComponentNames();
    const Array<PureComponent> components = getSimulatorComponents();
    const int count = names.getCount() < components.getCount() ? names.getCount() : components.getCount();
    for (int i = 0; i < count; ++i) {
      Array<double> x, y;
      for (int j = 0; j < trayCount; ++j) {
        const Held tray(trays->getElement(j));
        if (!tray) continue;
        // A simulator may leave out a component the tray does not hold.
        const Held fraction(app->GetNode(tray.get(), names[i]));
        x.add(trayNumber(trays->getLabel(j), j));
        y.add(fraction ? fraction->getValue() : 0.0);
      }
      written = addNamedCurve(plotID, components[i].getCommonName(), x, y) && written;
    }
  }
  return written;
}

}  // namespace bw
