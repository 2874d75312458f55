// Operations of other parts of the turn engine and the map that movement calls, held here until
// their own code lands.
#include "engine/pending_move-exec.h"

#include "engine/move_rules.h"
#include "engine/movement_costs.h"
#include "model/game_host.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"

MoveDisplayOptions moveDisplayOptions;
bool gameChangedMark = false;
bool experimentalAIP[2] = {false, false};



void setUnitFacing(CUnitType*, int) {}

int hexLineBetween(int fromColumn, int fromRow, int toColumn, int toRow, int (*out)[2], int capacity)
{
    // Steps to the neighbour nearest the goal until it is reached.
    int count = 0;
    int c = fromColumn;
    int r = fromRow;
    while (count < capacity) {
        out[count][0] = c;
        out[count][1] = r;
        ++count;
        if (c == toColumn && r == toRow)
            break;
        int bestC = c;
        int bestR = r;
        int bestD = hexDistance(c, r, toColumn, toRow);
        anyNeighbour(c, r, [&](int nc, int nr) {
            const int d = hexDistance(nc, nr, toColumn, toRow);
            if (d < bestD) {
                bestD = d;
                bestC = nc;
                bestR = nr;
            }
            return false;
        });
        if (bestC == c && bestR == r)
            break;
        c = bestC;
        r = bestR;
    }
    return count;
}

void showHexEffect(const char*, int, int) {}

// stand-in until the turn reports are built
void addTurnReportLine(int kind, int, int, int, const std::string& text)
{
    gameHost().logLine("Reports  :", std::to_string(kind) + " " + text);
}

void addSituationReportLine(const std::string& text)
{
    gameHost().logLine("Reports  :", text);
}

// stand-in until the computer player is built
bool poAvoidsHexEntry(CUnitType*, int, int, int) { return false; }
int poCurrentLocalOrders() { return 19; }
void setPoAssaultHex(int, int) {}
