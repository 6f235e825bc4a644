#pragma once
// The waiting overlay of the server clients: one element per key, made on first use from
// the template's shape and kept for reuse.

#include <map>
#include <string>
#include <vector>

#include "engine/ui/Widgets.h"
#include "store/common/StoreInstanceBase.h"
#include "store/common/WaitingOverlay.h"

class WaittingUI : public StoreInstanceBase<WaittingUI>, public WaitingOverlay {
 public:
  struct Cell {
    engine::Ref<engine::GameObject> gameObject;
    engine::Ref<engine::Label> text_desc;
    int status = 0;
  };
  std::vector<Cell*> cells;
  std::map<std::string, Cell> usedCells;
  engine::Ref<engine::GameObject> cellTemp;

  void Show(engine::GameObject& parentEx, const std::string& desc) override;
  void Show(const std::string& name, engine::GameObject* parent, const std::string& desc) override;
  void Hide(const std::string& name) override;
  // Keys whose element is showing.
  std::vector<std::string> Showing() const;

 protected:
  void OnInstanceAwake() override;
  void OnInstanceDestroy() override;
};
