// Naval fire of a unit's slots and the damage naval hits do to the slots of the unit hit.
#pragma once

#include <cstddef>

#include "model/unit_record.h"

// What combat does with an item lost to naval fire and with a ship's damage points. Combat
// installs its own (replacement pool, news and loss tally); the built-in one only takes the item
// out of the slot, which is all the rules here rely on.
class NavalLossServices {
public:
    virtual ~NavalLossServices() = default;
    // Takes one item out of the slot: NUMBER falls by one.
    virtual void loseItem(CUnitType* unit, int slot, bool combatLoss, int flag);
    // Damage points dealt to a ship of `type` of the force (loss tally and combat news, kind 4).
    virtual void recordDamagePoints(int force, int type, int points);
};
NavalLossServices& navalLossServices();
// Installs `services` (not owned); nullptr restores the built-in ones.
void setNavalLossServices(NavalLossServices* services);

// Hits one firing slot produces; one explanatory line goes into `text` (cut to 131 characters).
int navalFireHits(const CUnitType* unit, int slot, bool coastal, char* text, std::size_t size);
// A slot chosen at random, weighted by the stacking size of its items; slot 0 when none has any.
int pickWeightedSlot(const CUnitType* unit);
// 1 when the slot has no item left, else 0. `embarkedSum` may be null.
int applyNavalDamage(CUnitType* unit, int slot, int points, int* embarkedSum, int flag);
// One point of damage unless the slot has reached the cap of its naval class.
int applyOneNavalHit(CUnitType* unit, int slot, int* embarkedSum, int flag);
// Over the slots with naval items on hand.
void sumNavalNumberAndDamage(const CUnitType* unit, int& damageSum, int& numberSum);
