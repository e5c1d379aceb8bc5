#pragma once
// Whether a material id that a project's data give names a material of the kind its field
// needs. The answer is the reason it does not, as the fault that names the field says it
// ("which names no material"); empty when it does. Every check of a material id, the
// reference map's and the models' own, asks here.

#include <string>

#include "platform/material/Material.h"

namespace bw {

enum class MaterialKind {
  Any,            // any row of the materials database
  PureComponent,  // a material that is not a mixture
  Utility,        // a heating or cooling service of the materials database's own
  Gas,            // a material that is wholly gas, as its data give it
};

// The reason an empty id gives where a material of the kind is needed ("which names no
// material", "which names no utility").
std::string noMaterialReason(MaterialKind kind);
// 0 and the missing id leave a field that may be empty not given (no fault) unless
// `required`; -1 is no id at all (a query's "every material").
std::string materialReferenceFault(long id, MaterialKind kind, bool required = false);
// Why no material could be made of the id a field gives: the reason above, else that it
// names no usable material.
std::string unmadeMaterialFault(long id);

// The gas an operation default names (the purge, sweep, pressurizing, blow, drying and
// initial gases), as the reference map takes those defaults: the id where it names a gas;
// otherwise 0, and the gas made of it is air, the gas a unit holds where none is given. A
// default that names no gas where one is needed is an error the run's check of the map has
// counted, and the models never take another material for a gas.
long defaultGasID(long defaultID);
Material defaultGas(long defaultID);

}  // namespace bw
