// The presentation of one step: the counter sliding into the entered hex and the movement sound.
#pragma once

#include <string>

#include "model/unit_record.h"

// Moves the unit's counter into the entered hex. With `animate` the counter slides there in five
// frames and the answer is the formation-highlight option, which is off during the step; without,
// the unit is simply placed (with `placementFlag` as the redeploy flag) and the answer is 0.
int animateUnitStep(CUnitType* unit, int fromColumn, int fromRow, int toColumn, int toRow, int moveMode, bool animate,
                    bool placementFlag);

// The sound of a movement class; the foot, truck and jet choices draw on rndAlt. A class without
// a sound of its own repeats the last name returned.
std::string movementSoundName(const CUnitType* unit, int movementClass);
