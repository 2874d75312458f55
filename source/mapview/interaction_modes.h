// The interaction modes of a right click on the map and the deployment editor's hover cursors:
// the map view, the panels and the editor share them.
#pragma once

// What a right click does in the deployment editor and in move planning (interactionMode of the
// program state, 0-6, the names are deployToolNames): place unit, remove unit, place supply,
// place objective, objective value, reentry point, toggle ownership. Mode 0 on entering the editor.
enum InteractionMode : int {
    kModePlaceUnit = 0,
    kModeRemoveUnit = 1,
    kModePlaceSupply = 2,
    kModePlaceObjective = 3,
    kModeObjectiveValue = 4,
    kModeReentryPoint = 5,
    kModeToggleOwnership = 6,
};
inline constexpr int kInteractionModes = 7;

// Which of the three hover cursors the deployment editor's help asks for.
enum class DeploymentCursor { normal, action, placing };
