// Inside the platform layer only: the toolkit region behind a Region.
#pragma once

#include "platform/region.h"

#include <QRegion>

namespace platform {

struct Region::Impl {
    QRegion region;
};

}  // namespace platform
