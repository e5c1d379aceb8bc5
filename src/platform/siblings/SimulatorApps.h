#pragma once
// The outside simulators' application objects as the host hands them to the engine. The
// simulators are not installed here: the flowsheet simulator's driver below holds no data
// tree, only the components registered with it and its input file's name, and the objects
// stay null unless a host passes one, so the external-model operations take their "not
// installed" road.

#include <string>

#include "foundation/Array.h"

namespace bw {

// The modelling tool's driver of the dynamic simulator: one run of a flowsheet input file,
// the run's results by variable name, and the components its model knows, by material id
// and by the name it gives them. This one starts nothing and registers none.
class CZendrixApp {
 public:
  virtual ~CZendrixApp() = default;
  // The run of the files named by the run file suffix ("_12-3-7"): start the tool (0: it did
  // not start), run the flowsheet (0: the run failed), its status (0: none, the run failed).
  virtual int StartupApp(std::string& runFileSuffix);
  virtual int RunZendrix(std::string& runFileSuffix);
  virtual int GetRunStatus();
  // Results of the run: the simulated time at its end (h); a variable's value at its end;
  // the variable's values at the times `x` (h) in the unit given, appended to `y`.
  virtual double GetSimulationTime();
  virtual double GetVariable(const std::string& name);
  virtual int GetProfile(const std::string& name, Array<double>& x, Array<double>& y, const std::string& unit);
  // Keeps the run; then the tool is shut down. Each start is shut down once.
  virtual int SaveRun();
  virtual void ShutdownApp();
  // Empties the component list.
  virtual void ClearComponents();
  // Registers a material; answers the name the model knows it by ("" when not registered).
  virtual std::string AddComponent(long materialID, std::string& materialName);
  // The registered name of a material; "" when it is not registered.
  virtual std::string GetComponent(long materialID);
  // The registered materials' ids and names: two parallel lists in registration order.
  virtual void GetAllComponentIDs(Array<long>& ids);
  virtual void GetAllComponentNames(Array<std::string>& names);
};

// A node of the flowsheet simulator's data tree. Whatever a node hands out (its element
// list, an element) is released by the caller after use.
class IHNode {
 public:
  virtual ~IHNode() = default;
  // The node's element list, itself a node whose elements are the children; null when none.
  virtual IHNode* getElements() = 0;
  // Of an element list: the number of elements, the element at an index (null outside 0 to
  // count - 1) and its label (the element's name in the tree; "" outside).
  virtual int getCount() const = 0;
  virtual IHNode* getElement(int index) = 0;
  virtual std::string getLabel(int index) const = 0;
  // The node's value as a number.
  virtual double getValue() const = 0;
  // The caller is done with the node.
  virtual void release() = 0;
};

// The flowsheet simulator's driver: the data tree of its running simulation, the components
// it holds and the input file it reads. This one has no tree; it keeps what is registered.
class CTarnwellApp {
 public:
  virtual ~CTarnwellApp() = default;
  // The node at a path of names separated by "\"; null when there is none.
  virtual IHNode* GetNodeFromPath(const std::string& path);
  // The node below `parent` at a path relative to it; null when there is none.
  virtual IHNode* GetNode(IHNode* parent, const std::string& path);
  // The components as two parallel lists in registration order: their names (the name list
  // of the input file's sequence) and their material ids.
  virtual Array<std::string> GetAllComponentNames();
  virtual Array<long> GetAllComponentIDs();
  // Empties the component list.
  virtual void ClearComponents();
  // Registers a material under its name.
  virtual void AddComponent(long materialID, const std::string& materialName);
  // The input file's name, without directory and extension.
  virtual void setInputFileName(const std::string& name);
  virtual std::string getInputFileName() const;

 private:
  Array<std::string> componentNames_;
  Array<long> componentIDs_;
  std::string inputFileName_;
};

// Not owned; null until the host hands one over.
extern CZendrixApp* zendrixApp;
extern CTarnwellApp* tarnwellApp;

}  // namespace bw
