// The map scale: kilometres per hex and distances in kilometres turned into hexes.
#include "model/map_scale.h"

#include "model/scenario_state.h"

// Length in kilometres of n hexes: 3 hexes at scale 1 give 15. Scale 6 and unlisted values use 50
// km.
float kmPerHex(float n)
{
    float km = 50.0f;
    switch (scenarioEnvironment.scale) {
    case 0: km = 2.5f; break;
    case 1: km = 5.0f; break;
    case 2: km = 10.0f; break;
    case 3: km = 15.0f; break;
    case 4: km = 20.0f; break;
    case 5: km = 25.0f; break;
    case 7: km = 0.25f; break;
    case 8: km = 0.5f; break;
    case 9: km = 1.0f; break;
    case 10: km = 100.0f; break;
    case 11: km = 200.0f; break;
    default: break;
    }
    return n * km;
}

// Divides by the same hex sizes as kmPerHex, dropping the fraction: 9 km at scale 2 is 0 hexes.
int scaledRange(int d)
{
    switch (scenarioEnvironment.scale) {
    // Multiplying first keeps precision: 9 km gives 18 / 5 = 3, not 2.
    case 0: return 2 * d / 5;
    case 1: return d / 5;
    case 2: return d / 10;
    case 3: return d / 15;
    case 4: return d / 20;
    case 5: return d / 25;
    case 7: return 4 * d;
    case 8: return 2 * d;
    case 9: return d;
    case 10: return d / 100;
    case 11: return d / 200;
    default: return d / 50;
    }
}
