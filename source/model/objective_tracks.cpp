// Compaction of the formations' objective tracks before a game file is written.
#include "model/objective_tracks.h"

#include "model/formation_table.h"
#include "model/unit_record.h"

void compactObjectiveTracks()
{
    for (auto& force : formationTable) {
        for (FormationRecord& formation : force) {
            if (!formationHasLiveUnits(&formation, false)) {
                continue;
            }
            for (auto& track : formation.objectives) {
                int used = 0;
                for (int i = 0; i < kObjectivesPerTrack; ++i) {
                    if (track[i].column == kOffMap) {
                        continue;
                    }
                    if (i != used) {
                        track[used] = track[i];
                        track[i].column = kOffMap;
                        track[i].value = 0;
                    }
                    ++used;
                }
            }
        }
    }
}
