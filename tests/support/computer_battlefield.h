// The battlefield the computer move benchmark plays and the tests replay at a smaller size: one
// side attacks in columns of stacks from the western half toward the middle of the defended
// eastern half, with headquarters, Independent formations, aircraft and a squadron at sea.
#pragma once

namespace zarvonne::test {

struct BattlefieldSize {
    int sideUnits = 2000;  // ground units of the attacking side, ten to a formation
    int enemyUnits = 500;  // ground units of the defending side, ten to a formation
};

// Replaces the whole game state with the battlefield (side 0 attacks; the seed is fixed).
void buildComputerBattlefield(const BattlefieldSize& size);

}  // namespace zarvonne::test
