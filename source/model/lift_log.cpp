// Where the last helicopter lift started and which units gave lift to it.
#include "model/lift_log.h"

LiftOrigin liftOrigin{999, 999, 0};
LiftLog liftLog{};
