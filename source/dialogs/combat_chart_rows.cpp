// The rows of the combat chart, made on first use.
#include "dialogs/combat_chart_rows.h"

std::vector<CombatReportRecord>& chartAttackerRows()
{
    static std::vector<CombatReportRecord> rows;
    return rows;
}

std::vector<CombatReportRecord>& chartDefenderRows()
{
    static std::vector<CombatReportRecord> rows;
    return rows;
}
