#pragma once
// A material without an amount: components in six phases, a temperature and pressure,
// user-measured overrides, particle size distributions and activity coefficients. The
// phases hold amounts on the material's own basis; everything a caller sees is a fraction
// or an intensive property, in internal units (K, Pa, kmol, kg, m3, J).
//
// Property rules:
//   molar density   1/rho = sum over phases of phi_p / rho_p; vapour is an ideal gas at the
//                   material's T and P (R = 8314.4 J/(kmol K)); a condensed phase adds the
//                   molar volumes of its components. A phase with moles but no density
//                   gives 0.
//   heat per mole   sum_p phi_p sum_i x_i integral(Cp_i,p dT) at the fixed phase split
//                   (sensible heat only; latent heat is the models' business).
//   heat of vaporization  sum_i z_i dHv_i(T), 0 at or above a component's Tc.
//   liquid vapour pressure  sum_i x_i gamma_i Psat_i(T) over LIQUID1 and LIQUID2 pooled.
//   viscosity       liquid: ln mu = sum x_i ln mu_i; vapour: Herning-Zipperer,
//                   mu = sum y_i mu_i sqrt(M_i) / sum y_i sqrt(M_i).
//   conductivity    liquid: sum w_i k_i (mass fractions); vapour as the viscosity.
//   transfer values (what moves when vapour stays behind): the same without the VAPOR
//                   phase; a material that is all vapour answers its own values.
// Non-zero measured density, viscosity and heat capacity replace the computed values of
// the condensed phases and the transfer values, never those of vapour.

#include <array>
#include <string>
#include <vector>

#include "foundation/Array.h"
#include "platform/material/Composition.h"
#include "platform/material/Phase.h"
#include "platform/material/PureComponent.h"
#include "platform/material/SizeDistributionElement.h"
#include "platform/material/ThermoPhase.h"
#include "platform/material/ThermoState.h"

namespace bw {

class Utf16TextStream;
namespace dao {
class Database;
}

class Material {
 public:
  Material();
  Material(const Material&) = default;
  Material& operator=(const Material&) = default;
  virtual ~Material();

  // Identity.
  const std::string& getName() const { return name_; }
  void setName(const std::string& name) { name_ = name; }
  long getMaterialID() const { return materialID_; }
  // The id under which the material was stored.
  void setMaterialID(long id) { materialID_ = id; }
  // The contents or stream number of this material (0 until one is given).
  int getID() const { return id_; }
  void setContentsID();
  void setStreamID();
  static void initializeContentsCounter(int next);
  static void initializeStreamCounter(int next);
  static void initializeCounters();

  // Fills the material from the materials database: a mixture from its composition rows
  // (mass parts), anything else as its own component in its stored phase, at its available
  // temperature and pressure or else ambient. The second argument is not used. False, with
  // the material left empty, when the id is unknown.
  bool createFromMaterialID(long materialID, long unused = -1);
  bool createUtilityFromComponentID(long componentID);

  // State. Setters ignore 1e35 and non-positive values and never move material between
  // phases; setCondition sets both and then splits the fluids by an isothermal Raoult flash.
  double getTemperature() const { return state_.getTemperature(); }
  double getPressure() const { return state_.getPressure(); }
  void setTemperature(double temperature) { state_.setTemperature(temperature); }
  void setPressure(double pressure) { state_.setPressure(pressure); }
  void setCondition(double temperature, double pressure);

  // Composition.
  ThermoPhase* getPhase(PHASE phase);
  const ThermoPhase* getPhase(PHASE phase) const;
  double getPhaseFraction(PHASE phase) const;  // mole basis
  // getPhaseFraction of every phase, indexed by phase, the total summed once.
  std::array<double, kPhaseCount> getPhaseFractions() const;
  double getMassPhaseFraction(PHASE phase) const;
  double getMoleFraction(const PureComponent& component) const;
  double getMoleFractionInPhase(PHASE phase, const PureComponent& component) const;
  Array<Composition> getCompositionListInPhase(PHASE phase) const;
  void getCompositionListInPhase(Array<Composition>& list, PHASE phase) const;
  void getIDsOfComponentsInPhase(Array<long>& ids, PHASE phase) const;
  // Every component, in the order in which it first entered the material.
  Array<PureComponent> getPureComponentList() const;
  int getNumberOfComponents() const;
  // Rescales the amounts so that they total `kmol`; the next addition is on that basis.
  void setMaterialBasis(double kmol);
  // Adds kmol of a component to a phase (negative removes, never below zero) and
  // renormalises every fraction on the new total.
  void addPureComponentToPhaseInMaterial(PHASE phase, const PureComponent& component, double kmol);

  // Molecular weights, kg/kmol.
  double getMolecularWeight() const;
  double getPhaseMolecularWeight(PHASE phase) const;
  double getTransferMolecularWeight() const;
  // Molar densities, kmol/m3.
  double getDensity() const;
  double getDensity(double temperature, double pressure) const;
  double getPhaseDensity(PHASE phase) const;
  double getTransferDensity() const;
  double getComponentDensityInPhase(PHASE phase, const PureComponent& component) const;
  // Heat capacities, J/(kmol K).
  double getHeatCapacity() const;
  double getHeatCapacity(double temperature) const;
  double getTransferHeatCapacity() const;
  // Viscosities, Pa s; thermal conductivities, W/(m K).
  double getViscosity() const;
  double getViscosity(double temperature) const;
  double getTransferViscosity() const;
  double getThermalConductivity() const;
  double getThermalConductivity(double temperature) const;
  // Sensible heat of one kmol from t1 to t2, J/kmol.
  double getHeatPerMole(double t1, double t2) const;
  // Changes the temperature so that one kmol takes up q joules (the inverse of
  // getHeatPerMole from the present temperature). False, with a message and the temperature
  // unchanged, when no temperature from 1 K to 100000 K does (no heat capacity, no amount).
  bool heatOneMole(double q);
  // Latent heat per kmol of material, J/kmol (positive also for condensation).
  double getHeatOfVaporization() const;
  double getHeatOfVaporization(double temperature) const;
  double getHeatOfCondensation() const;
  // Pa. With `useActivity` the LIQUID1 activity coefficients apply (1 where unset).
  double getLiquidVaporPressure(double temperature, bool useActivity) const;

  // Measured overrides in internal units; 0 means none.
  double getMeasuredDensity() const { return measuredDensity_; }
  double getMeasuredViscosity() const { return measuredViscosity_; }
  double getMeasuredHeatCapacity() const { return measuredHeatCapacity_; }
  void setMeasuredDensity(double value) { measuredDensity_ = usable(value); }
  void setMeasuredViscosity(double value) { measuredViscosity_ = usable(value); }
  void setMeasuredHeatCapacity(double value) { measuredHeatCapacity_ = usable(value); }

  // Activity coefficients; 1e35 when none is set. The forms without a phase mean LIQUID1.
  void setActivityCoefficient(const PureComponent& component, double value);
  void setActivityCoefficient(PHASE phase, const PureComponent& component, double value);
  double getActivityCoefficient(const PureComponent& component) const;
  double getActivityCoefficient(PHASE phase, const PureComponent& component) const;
  // LIQUID1 Henry's constants (Pa, p = x H); 1e35 when none is set.
  void setHenrysConstant(const PureComponent& component, double value);
  double getHenrysConstant(const PureComponent& component) const;

  // Particle size distributions.
  Array<SizeDistributionElement> getPhaseSizeDistribution(PHASE phase) const;
  // Whether getPhaseSizeDistribution would answer any class, without copying them.
  bool hasPhaseSizeDistribution(PHASE phase) const;
  void setPhaseSizeDistribution(PHASE phase, const Array<SizeDistributionElement>& sizes);
  void normalizePhaseSizeDistribution(PHASE phase);
  // Lays the phase's distribution on the union of its class boundaries and those of
  // `classes` (all boundaries ascending), splitting each old fraction by width.
  void updatePhaseSizeDistribution(PHASE phase, const Array<SizeDistributionElement>& classes);

  // Composition tables for the run's text files; the stream's precision is left as found.
  void printComposition(Utf16TextStream& out) const;
  void printContentsComposition(Utf16TextStream& out) const;
  void printStreamComposition(Utf16TextStream& out) const;
  void printAirEmissionStreamComposition(Utf16TextStream& out) const;
  // Writes the phases, their components and their size classes (sizes in `sizeUnit`) as
  // rows of the results database for the owner ("contents", "stream", "utility",
  // "Air-Emission") and its id, replacing rows written for it before. False, after a
  // message for a database error, when nothing could be written.
  bool writeCompositionToDB(dao::Database* results, const std::string& ownerType, long ownerID,
                            const std::string& sizeUnit) const;
  // Lets go of the three result sets that the writes keep open between calls; the next
  // write opens new ones.
  static void releaseCompositionSets();
  // While one lives, the writes of compositions of `ownerType` into `results` know which
  // owners have rows: none when the file held no row of that owner type as the scope began,
  // then those written meanwhile. An owner without rows skips the look-up and delete of
  // earlier rows. For one writer's pass, in which nothing else writes those tables.
  class NewOwnersScope {
   public:
    NewOwnersScope(dao::Database* results, const std::string& ownerType);
    ~NewOwnersScope();
    NewOwnersScope(const NewOwnersScope&) = delete;
    NewOwnersScope& operator=(const NewOwnersScope&) = delete;
  };

  // Price and environmental figures of the material from its components' data: the cost
  // (per kmol) and the heat content (J/kmol) weighted by mole fraction; BOD, COD, ThOD, TOC
  // and nitrogen (kg/kg) by mass fraction. A component without the figure counts as 0.
  double getCost() const;
  double getBTUContent() const;
  double getBOD() const;
  double getCOD() const;
  double getThOD() const;
  double getTOC() const;
  double getNitrogen() const;
  // BOD, COD, ThOD, TOC and nitrogen in that order, as their getters give them, in one pass.
  struct WasteFigures {
    double bod = 0, cod = 0, thod = 0, toc = 0, nitrogen = 0;
  };
  WasteFigures getWasteFigures() const;

 private:
  static double usable(double value) { return value > 0.0 && value < 1e35 ? value : 0.0; }
  double getTotalMoles() const;
  double phaseMoles(PHASE phase) const;
  double condensedPhaseDensity(PHASE phase, double temperature, double pressure) const;
  double phaseHeatCapacity(PHASE phase, double temperature) const;
  double liquidViscosity(const PHASE* phases, int count, double temperature) const;
  double vaporViscosity(double temperature) const;
  double liquidConductivity(const PHASE* phases, int count, double temperature) const;
  double vaporConductivity(double temperature) const;
  void splitFluids();
  void clearComposition();
  void writeCompositionTable(Utf16TextStream& out, const std::string& indent, int nameWidth) const;
  double moleWeighted(double PureComponentData::*figure) const;
  double massWeighted(double PureComponentData::*figure) const;
  // kmol of the component over all phases.
  double componentMoles(const PureComponent& component) const;
  // Each component once, in the order first added (as getPureComponentList), not copied.
  struct ComponentOrder {
    const PureComponent* component;
    long order;
  };
  std::vector<ComponentOrder> componentsInOrder() const;

  std::string name_;
  long materialID_ = 0;
  int id_ = 0;
  ThermoState state_;
  ThermoPhase phases_[kPhaseCount] = {ThermoPhase(LIQUID1), ThermoPhase(LIQUID2), ThermoPhase(VAPOR),
                                      ThermoPhase(SOLID),   ThermoPhase(CELL1),   ThermoPhase(CELL2)};
  double measuredDensity_ = 0.0;
  double measuredViscosity_ = 0.0;
  double measuredHeatCapacity_ = 0.0;
  long nextOrder_ = 1;  // first-added order of components
};

}  // namespace bw
