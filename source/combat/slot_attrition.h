// The per-slot rules of fire on a unit: which slots a fire kind reaches and how hard, the volley
// of shots on a slot, and the loss of troops carried in transports.
#pragma once

#include "model/unit_record.h"

// What a slot rule decides: whether the slot is fired on, and the hit chance per item.
struct SlotFire {
    bool hit = true;
    int attrition = 0;
};

// One shot per item of the slot with chance `attrition`; landed shots go to the single-shot
// rules of the enemy force, and each effective (or forced) one costs an item.
void slotAttritionRolls(CUnitType* unit, int fireKind, bool forced, int force, int column, int row, int slot,
                        bool outsideBattle, int items, int attrition, int* weightedLosses, bool airLoss);
// Ground slots: flag A chemical fire, flag B nuclear fire, reduce = not flanked.
SlotFire slotAttritionModifier(const CUnitType* unit, int fireKind, bool chemical, bool nuclear, bool reduce,
                               int attrition, int type);
// Aircraft slots.
SlotFire airSlotAttritionModifier(const CUnitType* unit, int fireKind, int attrition, int type);
// Mode 1 asks whether the carriers protect their troops; mode 0 may destroy one carried item.
bool transportedTroopsHit(CUnitType* unit, int mode, bool quiet);
