// Attack plans: the attackers and supporters of a target hex and the estimates the combat dialogs
// show (odds, strengths, cooperation, start round, loss and success texts), and the stepping of
// the planner from one attackable hex to the next.
#pragma once

#include <cstdint>
#include <string>

#include "model/unit_record.h"

constexpr int kPlanDirections = 6;
constexpr int kPlanStackDepth = 9;
constexpr int kPlanOthers = 27;
constexpr int kPlanNoOther = 20000;

// One target hex as the attack planner sees it. Rebuilt whenever a dialog needs it.
//
// | field      | meaning                                                                  |
// |------------|--------------------------------------------------------------------------|
// | tag        | the creator's own value, not read by the plan                            |
// | column,row | target hex                                                               |
// | attackers  | the stacks of the six neighbours (first unit, then the stack's chain)    |
// | neighbours | the six neighbours by direction slot (directions 0,1,3,4,5,2); column 999 |
// |            | when that side has no neighbour on the map                               |
// | others     | up to 27 unit indexes: -i fires on the hex without supporting, +i       |
// |            | supports the attack or is an aircraft in range; 20000 free              |
class AttackPlan {
public:
    int tag = 0;
    int column = kOffMap;
    int row = kOffMap;
    CUnitType* attackers[kPlanDirections][kPlanStackDepth] = {};
    std::int16_t neighbours[kPlanDirections][2] = {};
    int others[kPlanOthers] = {};
    int otherCount = 0;

    int attackerStrength(bool includeOthers, int displayKind) const;
    float modifiedAttackerStrength(int displayKind) const;
    int committedStrength() const;

    // 0 without odds, -1 when the defenders cannot be judged, else the odds percent.
    int oddsValue() const;
    std::string oddsText() const;
    int successOdds() const;
    int cooperationLevel() const;
    int cooperationClass() const;
    std::string cooperationText() const;
    // The same text for a level already counted (cooperationLevel reads every unit's orders).
    static std::string cooperationTextOf(int level);
    // 1..10.
    int startRound() const;
    int otherAttacksTime() const;

    std::string lossWord() const;
    std::string successWord() const;
    std::string lossEstimateText() const;
    std::string successEstimateText() const;
    int lossTextWidth() const;
    int successTextWidth() const;

private:
    int othersStrength() const;
};

// The target, its six neighbours and the stacks on them; initAttackPlan adds the side's other
// units that could join, which takes a scan of the whole side.
void setPlanNeighbours(AttackPlan& plan, int column, int row);
void initAttackPlan(AttackPlan& plan, int tag, int column, int row);

// The loss prediction from the assault ratio and the strength mix (with " (AR=n)" unless the
// defenders cannot be judged), and the success prediction from the assault odds.
std::string lossPredictionText(int ratio, int mix, bool defendersJudged);
std::string lossPredictionWord(int ratio, int mix, bool defendersJudged);
std::string successPredictionText(bool attackersPlanned, bool defendersJudged, int odds);
std::string successPredictionWord(bool attackersPlanned, bool defendersJudged, int odds);

// Display strength of the hex's stack (the first unit and up to 8 more) as the side to move sees
// it; 0 when the side has not identified the hex or nobody holds it.
int hexStackStrength(int column, int row, int displayKind);
// Tenths of the turn that units with orders on other hexes have used.
int otherAttacksTime(int column, int row);

// The unit's own target when its order stands; otherwise, unless mode is 0, a hex around it that
// it can assault (the search draws random numbers).
bool attackHexOfUnit(CUnitType* unit, int& outColumn, int& outRow, int mode);
// The next or previous attackable hex of the unit's force, in column then row order, wrapping
// around; the unit that gives it, or the null unit when there is none.
CUnitType* nextAttackableHex(CUnitType* unit, int& outColumn, int& outRow, int mode);
CUnitType* previousAttackableHex(CUnitType* unit, int& outColumn, int& outRow, int mode);
// The side's first unit that can carry out its order on the hex, else the first whose order on it
// is pending, else the null unit.
CUnitType* firstAttackerOfHex(int column, int row);
