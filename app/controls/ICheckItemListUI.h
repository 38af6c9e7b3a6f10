#pragma once
// The check-item data of the elements inside a list: its header items and its rows.
#include "app/controls/ICheckItemBaseUI.h"

class ICheckItemListUI : public ICheckItemBaseUI {
 public:
  ~ICheckItemListUI() override = default;
};
