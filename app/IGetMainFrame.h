#pragma once
// Marker of the work windows: the main window sets the main frame pointer and shares its skin
// resources with a window that carries it, before creating it.
class IGetMainFrame {
 public:
  virtual ~IGetMainFrame() = default;
};
