// The orders button of the formation dialog and the activation's editability.
#include "engine/formation_order_cycle.h"

#include "model/program_state.h"
#include "model/formation_record.h"
#include "model/formation_table.h"

#include <gtest/gtest.h>

namespace {

// Puts programState back when the test ends, even if a failed assertion leaves it early. The value
// is read as the guard is built, so the guard must come before the first change of state.
struct StateGuard {
    int saved = programState;
    ~StateGuard() { programState = saved; }
};

TEST(FormationOrderCycle, PlayCyclesTheSixOrdersEditorsEveryCode)
{
    StateGuard guard;
    struct Case {
        int state;
        int from;
        int to;
    };
    // Play and the editors differ on the same orders: from Screen, play goes on to Independent and
    // the map editor to Static. Hold lies outside the play cycle and stays Hold.
    const Case cases[] = {
        {kStatePlay, kOrdersDefend, kOrdersAttack},           {kStatePlay, kOrdersScreen, kOrdersIndependent},
        {kStatePlay, kOrdersIndependent, kOrdersAdvance},     {kStatePlay, kOrdersAdvance, kOrdersDefend},
        {kStateMovePlanning, kOrdersSecure, kOrdersScreen},   {kStatePlay, kOrdersHold, kOrdersHold},
        {kStateMapEditor, kOrdersScreen, kOrdersStatic},      {kStateMapEditor, kOrdersGarrison, kOrdersDefend},
        {kStateDeploymentEditor, kOrdersRetreat, kOrdersDefend},
    };
    for (const Case& c : cases) {
        programState = c.state;
        FormationRecord f{};
        // The low half holds the current orders and the high half the previous ones; 7 is there to
        // be overwritten, which is expected even when Hold stays Hold.
        f.orders = static_cast<std::uint32_t>(c.from) | (7U << 16);
        nextFormationOrders(&f);
        EXPECT_EQ(formationOrders(&f), c.to) << c.state << ": " << c.from;
        EXPECT_EQ(static_cast<int>(f.orders >> 16), c.from) << "the old orders kept in the high half";
    }
    programState = kStatePlay;
    FormationRecord manual{};
    manual.orders = kOrdersManual | (3U << 16);
    nextFormationOrders(&manual);
    EXPECT_EQ(manual.orders, kOrdersManual | (3U << 16)) << "Manual staying Manual changes nothing";
    // There is nothing to compare here: the call passes if it returns on a null pointer.
    nextFormationOrders(nullptr);
}

TEST(FormationOrderCycle, OnlyTheEditorsEditTheActivationOfStayingFormations)
{
    StateGuard guard;
    FormationRecord f{};
    for (int orders : {kOrdersStatic, kOrdersWait, kOrdersHold, kOrdersDelay, kOrdersManual}) {
        f.orders = static_cast<std::uint32_t>(orders);
        programState = kStateDeploymentEditor;
        EXPECT_TRUE(formationActivationEditable(&f)) << orders;
        programState = kStatePlay;
        EXPECT_FALSE(formationActivationEditable(&f)) << orders;
    }
    // An editor state is not enough by itself: the activation of a formation on Attack stays
    // closed even there.
    programState = kStateMapEditor;
    f.orders = kOrdersAttack;
    EXPECT_FALSE(formationActivationEditable(&f));
    EXPECT_FALSE(formationActivationEditable(nullptr));
}

}  // namespace
