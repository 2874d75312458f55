// The computer move battlefield shared by the benchmark and the tests.
#include "support/computer_battlefield.h"

#include <algorithm>
#include <memory>

#include "model/formation_table.h"
#include "model/hex_map.h"
#include "support/scenario_builder.h"

namespace zarvonne::test {

namespace {

constexpr int kUnitsPerFormation = 10;
// Every fifth attacking formation is Independent: its units choose a formation to support.
constexpr int kIndependentEvery = 5;
constexpr int kIconHeadquarters = 0;
constexpr int kIconFighter = 41;
constexpr int kIconDestroyer = 75;
// The southern rows are open sea, where the attacker's squadron sails.
constexpr int kFirstSeaRow = 90;

}  // namespace

void buildComputerBattlefield(const BattlefieldSize& size)
{
    // The builder's state lives on in the game tables; the builder object itself is only kept
    // so that nothing it owns is freed under them.
    static std::unique_ptr<ScenarioBuilder> builder;
    builder = std::make_unique<ScenarioBuilder>(99, 99);
    builder->equipScenario().ownColumns(0, 49, 0).ownColumns(50, 99, 1).spotAll(0x0F).seed(4242);
    for (int c = 0; c <= 99; ++c)
        for (int r = kFirstSeaRow; r <= 99; ++r)
            builder->feature(c, r, kFeatureDeepWater);

    const int attackers = size.sideUnits / kUnitsPerFormation;
    const int defenders = size.enemyUnits / kUnitsPerFormation;
    for (int f = 0; f < attackers; ++f) {
        builder->formation(0, f, f % kIndependentEvery == kIndependentEvery - 1 ? kOrdersIndependent : kOrdersAttack,
                           75, 30);
        formationAt(0, f)->state = 1;
    }
    for (int f = 0; f < defenders; ++f) {
        builder->formation(1, f, kOrdersDefend, 60, 30);
        formationAt(1, f)->state = 1;
    }
    const auto place = [&](int force, int column, int row, int icon, int equipment, int formation) {
        CUnitType* unit = builder->addUnit(force, column, row, icon, 20);
        ScenarioBuilder::giveSlots(unit, {{equipment, 20}});
        unit->fullMovement = unit->movementLeft = 20;
        builder->inFormation(unit, formation);
    };
    // The first unit of each formation is its headquarters.
    for (int i = 0; i < size.sideUnits; ++i)
        place(0, 5 + (i / 50) % 40, 5 + (i % 50) + (i / 2000), i % kUnitsPerFormation == 0 ? kIconHeadquarters : 10,
              kEqRifle, i / kUnitsPerFormation);
    for (int i = 0; i < size.enemyUnits; ++i)
        place(1, 55 + (i / 50) % 40, 5 + (i % 50), i % kUnitsPerFormation == 0 ? kIconHeadquarters : 10, kEqRifle,
              i / kUnitsPerFormation);
    // Aircraft at the rear of both sides and a squadron at sea, one to each of the first formations.
    const int extras = std::max(1, attackers / 20);
    for (int i = 0; i < extras; ++i) {
        place(0, 2, 5 + 2 * i, kIconFighter, kEqPlane, i % attackers);
        place(0, 10 + 3 * i, kFirstSeaRow + 2, kIconDestroyer, kEqShip, i % attackers);
    }
    for (int i = 0; i < std::max(1, defenders / 20); ++i)
        place(1, 97, 5 + 2 * i, kIconFighter, kEqPlane, i % std::max(defenders, 1));
}

}  // namespace zarvonne::test
