#pragma once
// What the engine tells the material library about the project's materials.

namespace bw {

class VNMaterialEntry {
 public:
  // The material changed in the materials database (a step stored it as its output): the
  // library forgets what it holds of it, so that its next use reads it again.
  void MaterialModified(long materialID);
};

}  // namespace bw
