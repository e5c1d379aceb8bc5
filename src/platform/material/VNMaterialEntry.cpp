/*
 * Passes a material's change on to the one shared material library.
 */
#include "platform/material/VNMaterialEntry.h"

#include "platform/material/Materials.h"

namespace bw {

void VNMaterialEntry::MaterialModified(long materialID) { Materials::Instance()->forgetMaterial(materialID); }

}  // namespace bw
