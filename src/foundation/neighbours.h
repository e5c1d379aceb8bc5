#pragma once
// The higher-layer objects that lower layers point to. Equipment units, contents and
// streams keep pointers to the operation, unit procedure, step and run controller that
// used them, but those classes are built in later layers; a lower layer never includes a
// higher one, so it holds these interfaces instead and the real classes derive from them.
// Members are added here as lower layers come to call them.

namespace bw {

class IOperation {
 public:
  virtual ~IOperation() = 0;
};

class IUnitProcedure {
 public:
  virtual ~IUnitProcedure() = 0;
};

class IStep {
 public:
  virtual ~IStep() = 0;
};

class ISimulation {
 public:
  virtual ~ISimulation() = 0;
};

inline IOperation::~IOperation() = default;
inline IUnitProcedure::~IUnitProcedure() = default;
inline IStep::~IStep() = default;
inline ISimulation::~ISimulation() = default;

}  // namespace bw
