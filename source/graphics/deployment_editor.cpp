// Incomplete: the deployment editor's modes arrive with their work; until then each entry point
// only logs once.
#include "graphics/deployment_editor.h"

#include "model/stand_in_calls.h"

// Holds the current interaction mode, which cycleInteractionMode steps round in a ring. The other
// entry points leave it untouched.
int interactionMode = kModePlaceUnit;

void cycleInteractionMode(bool previous)
{
    noteStandInCall("cycleInteractionMode");
    // A remainder in C++ keeps the sign of the dividend, so stepping back from mode 0 gives -1;
    // adding kInteractionModes and taking the remainder again turns that into the last mode.
    interactionMode = ((interactionMode + (previous ? -1 : 1)) % kInteractionModes + kInteractionModes) % kInteractionModes;
}

bool clickInteractionModeButton(bool)
{
    noteStandInCall("clickInteractionModeButton");
    return false;
}

void drawInteractionModeBox() { noteStandInCall("drawInteractionModeBox"); }

std::string describeHexForDeployment(DeploymentCursor& cursor)
{
    noteStandInCall("describeHexForDeployment");
    // The cursor is an output that is set on each call, so the caller's earlier shape does not
    // linger.
    cursor = DeploymentCursor::normal;
    return {};
}

std::string describeHexForDeployment(int, int, DeploymentCursor& cursor)
{
    // The two numbers are ignored, so both overloads give the same answer.
    return describeHexForDeployment(cursor);
}

bool placeSelectedUnit(int, int) { return standInAnswer("placeSelectedUnit", 0) != 0; }
void selectNextUnitToDeploy(CUnitType*) { noteStandInCall("selectNextUnitToDeploy"); }
bool removeUnitAtHex(int, int) { return standInAnswer("removeUnitAtHex", 1) != 0; }
bool placeReentryPoint(int, int) { return standInAnswer("placeReentryPoint", 1) != 0; }
void toggleHexOwnership(int, int) { noteStandInCall("toggleHexOwnership"); }
void removeAllUnits() { noteStandInCall("removeAllUnits"); }
