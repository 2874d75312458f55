// Ford, naval support and air base visitors of the computer player's ring searches.
#include "opponent/search_visitors.h"

bool PrimaryFordVisitor::operator()(int, int, int) const { return false; }
bool SecondaryFordVisitor::operator()(int, int, int) const { return false; }
bool CoastalSupportVisitor::operator()(int, int, int) const { return false; }
bool NavalSupportVisitor::operator()(int, int, int) const { return false; }
bool NavalSupportDeepVisitor::operator()(int, int, int) const { return false; }
bool AirBaseSlotVisitor::operator()(int, int, int) const { return false; }

PrimaryFordVisitor primaryFordVisitor(Objective& result) { return {&result}; }
SecondaryFordVisitor secondaryFordVisitor(bool allowGreatRivers, Objective& result) { return {allowGreatRivers, &result}; }
CoastalSupportVisitor coastalSupportScore(int r1, int r2, NavalBestRecord& best) { return {r1, r2, &best}; }
NavalSupportVisitor navalSupportScore(int k, int r1, int r2, NavalBestRecord& best) { return {k, r1, r2, &best}; }
NavalSupportDeepVisitor navalSupportScoreDeep(int r1, int r2, NavalBestRecord& best) { return {r1, r2, &best}; }
AirBaseSlotVisitor airBaseSlotVisitor(const CUnitType* unit, AirBaseRecord& record, int minimumRing)
{
    return {unit, &record, minimumRing};
}

void labelSeaRegionsFrom(int, int) {}
bool isLabelledSeaHex(int, int) { return false; }
bool isSeaHex(int, int) { return false; }
