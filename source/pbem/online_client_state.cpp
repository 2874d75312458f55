// The online client's state, set up on first use.
#include "pbem/online_client_state.h"

namespace {

// The service files the game's requests under these two path segments.
void startPbemServerState(OnlineClientState& client)
{
    client.pathSegment1 = "DADI2";
    client.pathSegment2 = "zarvonne_iv_pc";
}

}  // namespace

OnlineClientState& onlineClient()
{
    static OnlineClientState client = [] {
        OnlineClientState c;
        startPbemServerState(c);
        return c;
    }();
    return client;
}

std::ofstream& onlineRequestLog()
{
    static std::ofstream log;
    return log;
}
