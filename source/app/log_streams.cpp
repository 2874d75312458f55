// The log file streams, constructed on first use.
#include "app/log_streams.h"

std::ofstream& textLogStream()
{
    static std::ofstream stream;
    return stream;
}

std::ofstream& debugLogStream()
{
    static std::ofstream stream;
    return stream;
}

std::ofstream& crashLogStream()
{
    static std::ofstream stream;
    return stream;
}
