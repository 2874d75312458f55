// The time-zone bias through Qt's view of the system zone.
#include "platform/time_zone.h"

#include <QDateTime>
#include <QTimeZone>

namespace platform {
namespace {

std::optional<int>& biasOverride()
{
    static std::optional<int> value;
    return value;
}

}  // namespace

int timeZoneBiasMinutes()
{
    if (biasOverride())
        return *biasOverride();
    const QTimeZone zone = QTimeZone::systemTimeZone();
    if (!zone.isValid())
        return 0;
    // Seconds east of UTC in standard time; the bias counts the other way, in minutes.
    return -zone.standardTimeOffset(QDateTime::currentDateTimeUtc()) / 60;
}

void setTimeZoneBiasOverride(std::optional<int> minutes) { biasOverride() = minutes; }

}  // namespace platform
