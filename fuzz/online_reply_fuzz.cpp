// The online client's reading of service replies: the split into result line and JSON text, the
// error members, the game and challenge readers over every element, the summary decoder and the
// log redaction, all on arbitrary bytes.
#include "pbem/online_lists.h"
#include "pbem/online_log_text.h"
#include "pbem/online_records.h"
#include "pbem/online_reply.h"

#include <json/value.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const ReplyParts parts = splitReply(bytes);
    const ServiceError error = readServiceError(parts.jsonText);
    (void)withoutControlChars(error.comment);
    (void)redactSecrets(bytes);

    OnlineAccount account;
    account.setAccountNames(parts.resultLine);
    GameList games{&account, {}, {}, {}};
    ChallengeList challenges{&account, &games, {}};
    Json::Value root;
    if (parseJsonText(parts.jsonText, root) && root.isArray()) {
        for (const Json::Value& element : root) {
            VostrelCPP::Game game;
            game.owner = &games;
            readGameFromJson(game, element);
            (void)game.myForceName();
            (void)game.viewedByMe();
            (void)formatServerDate(game.lastUploadDate);
            (void)serverDateKey(game.lastUploadDate);
            (void)game.miscData.toJsonText();
            VostrelCPP::Challenge challenge;
            challenge.owner = &challenges;
            readChallengeFromJson(challenge, element);
            (void)challenge.miscData.pouchTextForDisplay();
        }
    }
    const MiscData misc = parseMiscData(bytes);
    (void)parseMiscData(misc.toJsonText());
    (void)toIntOrZero(bytes);
    (void)toUnsignedOrZero(bytes);
    (void)parseServerDate(bytes);
    return 0;
}
