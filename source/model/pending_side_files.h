// Operations of the map display that the editor side files call before they land.
#pragma once

// stand-in until the map display's deployment commands land: with keep false every unit record
// of the force leaves the map (column and target column 999, no next unit, status not deployed);
// the unit-change notification goes out once when a unit had attack orders or flies.
void undeployForce(int force, bool keep);
