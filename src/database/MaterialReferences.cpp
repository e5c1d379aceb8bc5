#include "database/MaterialReferences.h"

#include "database/FieldRowColumns.h"
#include "platform/material/Materials.h"

namespace bw {

std::string materialReferenceFault(long id, MaterialKind kind, bool required) {
  if (id == 0 || id == kParameterMissingId) return required ? "which names no material" : "";
  // The queries' "every material"; other ids below 0 are drawn ids of materials the engine made.
  if (id == -1) return "which is not a real id";
  const auto data = Materials::Instance()->GetPureComponentData(id);
  if (!data) return "which names no material";
  if (kind == MaterialKind::PureComponent && data->materialTypeID == 2) return "which is a mixture, not a pure component";
  return "";
}

std::string unmadeMaterialFault(long id) {
  const std::string fault = materialReferenceFault(id, MaterialKind::Any, true);
  return fault.empty() ? "which names no material" : fault;
}

}  // namespace bw
