// Registers the base library's UI components with engine::ComponentRegistry and their serialised
// fields with engine::ComponentFields, so that layouts can carry them:
//   UITouchListener, TouchListener, DragDetector   no fields (their callbacks are set by code)
//   TMPStyle                                       style: "None", "Normal" or "Title"
// Start-up calls it once; calling it again does nothing.
#pragma once

namespace BaseLib {

void RegisterUIComponents();

}  // namespace BaseLib
