// Stand-ins for neighbours' operations used by the transport decisions (see the header).
#include "opponent/pending_po-transport.h"

#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/region_reach.h"

// stand-in until the map-input owner lands
int reachableForceRing(int column, int row, int force)
{
    for (int ring = 1; ring <= 4; ++ring) {
        const bool found = walkHexRing(column, row, ring, [&](int c, int r, int) {
            return makeHexRef(c, r).isDryLandHex() && isHexOfForce(c, r, force) && !isHexUnreachable(column, row, c, r);
        });
        if (found)
            return ring;
    }
    return 4;
}
