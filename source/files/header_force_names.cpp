// The header's copy of the force names.
#include "files/header_force_names.h"

#include "files/scenario_file.h"
#include "model/scenario_state.h"
#include "base/text_conversion.h"
#include "base/text_helpers.h"

// Copies a force's current name into the header. The size of the first field bounds both, less one
// byte that stays free for the terminator.
void copyForceNameToHeader(int force)
{
    if (force != 0 && force != 1)
        return;
    char* field = force == 0 ? scenarioFile.header.forceName1 : scenarioFile.header.forceName2;
    constexpr std::size_t size = sizeof scenarioFile.header.forceName1;
    copyBoundedText(field, size, cutUtf8(forceName(force), size - 1));
}
