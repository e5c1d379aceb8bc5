#pragma once
// Turns the rows of the materials database into PureComponentData: the master row of a
// material, the property rows that hold its constants (those of the material that its
// row 469 names, when it names one) and, for a mixture, its composition rows.
//
// The master row's cost is converted to a price per kmol; properties 65 to 70 of the material
// itself give its environmental figures, as stored.
// Property numbers read: 1 molecular weight, 4 to 13 regulatory categories (texts), 30 phase, 31 Tc, 32 Pc, 34 Zc, 35 Tb, 64 RKTZRA,
// 470 packing void fraction; the blocks PLXANT 138-148, DNLDIP 119-127, DNSDIP 420-428,
// CPLDIP 94-102, CPSDIP 429-437, CPIGDP 72-80, DHVLDP 150-158, DHVLWT 159-165, MULDIP 176-184,
// MUVDIP 167-175, KLDIP 195-203, KVDIP 186-194 (elements, then value and temperature units).
// Constants are converted to internal units; a block keeps its elements as stored with the
// linear maps of its units. A block whose first element is missing, or whose unit is unknown
// (or per mass without a molecular weight), counts as not given.
// For the property generator's input the rows the property facades read: the constants of
// its PURE-1 block (converted as the pure-component facade converts them), the formula (38 to
// 47 atomic numbers, 48 to 57 counts), the correlation parameters as stored, and the equation
// switches THRSWT(1..8) at 480 to 487 and TRNSWT(1..5) at 488 to 492.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/material/PureComponentData.h"

namespace bw {

inline constexpr long kPropertyRedirect = 469;
inline constexpr long kPropertyVoidFraction = 470;
inline constexpr long kPropertyFirstThermoSwitch = 480;
inline constexpr long kPropertyFirstTransportSwitch = 488;

// Whether the library or a property facade reads the property number: a row of any other
// number is one no reader finds.
bool isMaterialPropertyNumber(long propertyID);

struct MaterialMasterRow {
  long materialID = -999999999;
  std::string name;
  std::string alias;
  std::string casCode;
  long materialTypeID = -999999999;
  double availableTemperature = 1e35;
  std::string availableTemperatureUOM;
  double availablePressure = 1e35;
  std::string availablePressureUOM;
  double cost = 1e35;
  std::string costUOM;
  std::string runtimeParamLookup;
};

struct MaterialPropertyRow {
  double doubleValue = 1e35;
  std::string valueUOM;
  std::string textValue;
  long integerValue = -999999999;
};

// Property rows of one material by property number.
using MaterialPropertyRows = std::map<long, MaterialPropertyRow>;

// The molecular weight, critical temperature and correlation blocks of the rows, as
// buildPureComponentData reads them: for a judge of every material's correlations, which
// needs no more of each.
void readCorrelationBlocks(const MaterialPropertyRows& rows, PureComponentData& data);

// The block whose first element is the property number, as the library reads it; null for a
// number no block the library evaluates starts at.
const CorrelationBlock* correlationBlockAt(const PureComponentData& data, long firstProperty);
// Its value at T (K), in internal units, as the library evaluates that block (with the data's
// critical temperature); false where the block is not given or its data give no value there.
bool evaluateCorrelationAt(const PureComponentData& data, long firstProperty, double t, double& out);

// What the library computes with in place of element `element` (from 1, its limits counted)
// of the block at `firstProperty` when the element's row gives no value, and whether that is
// what a missing element means (0 for the coefficients and lower limit the property facades
// fill in); none for the block's upper limit, where no limit is taken, or an element of no
// block. A block holds correlationElementCount elements (0 for a number no block starts at).
struct NotGivenElement {
  std::string taken;
  bool meant = false;
};
int correlationElementCount(long firstProperty);
std::optional<NotGivenElement> notGivenElement(long firstProperty, int element);

// The unit rows the library converts a material's figures by: each constant converted by the
// unit of its own row, and each block's value and temperature units (rows `first + elements`
// and the next). `taken` is the unit read where the row gives none, where a default is named
// for it; null where none is, and the figures cannot be read without their unit.
struct FigureUnit {
  long property;       // the row holding the unit
  long valueProperty;  // the row of the value it gives the unit of (a block's first element)
  const char* taken;
  bool temperature;    // a block's temperature unit
};
std::vector<FigureUnit> figureUnits();

// The material type a master row's MaterialTypeID gives (a row that names none is a pure
// component, 1).
long materialTypeOfMaster(long storedTypeID);

// `own`: the material's own property rows (the constants' rows when it has no redirect).
std::shared_ptr<PureComponentData> buildPureComponentData(const MaterialMasterRow& master, long constantsMaterialID,
                                                          const MaterialPropertyRows& constants,
                                                          std::vector<MaterialCompositionRow> composition,
                                                          const MaterialPropertyRows* own = nullptr);

}  // namespace bw
