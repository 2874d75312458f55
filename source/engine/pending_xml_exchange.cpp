// stand-in until the event engine's combination tests land
#include "engine/pending_xml_exchange.h"

// stand-in until the event engine lands
bool isEffectValidForTrigger(const EventRecord&, int) { return true; }
// stand-in until the event engine lands
bool isTriggerValidForEffect(const EventRecord&, int) { return true; }
