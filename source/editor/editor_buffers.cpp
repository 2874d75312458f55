// The scenario editor's buffers, made on first use (empty).
#include "editor/editor_buffers.h"

std::string& editedScenarioText()
{
    static std::string text;
    return text;
}
