// The online client's state, made on first use.
#include "pbem/online_client.h"

OnlineClient::~OnlineClient()
{
    account.requestLog = nullptr;
}

OnlineClient& onlineClient()
{
    static OnlineClient client;
    return client;
}

std::ofstream& onlineRequestLog()
{
    static std::ofstream log;
    return log;
}
