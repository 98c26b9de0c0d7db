/*
 * Collects text tables keyed by name, along with lists for the guide, notices and invitations, and
 * visits them in wire order. The tables are plain maps, so a missing table can only appear as an
 * empty one, while the lists can also be null.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/Record.h"
#include "data/compati/WireValue.h"

namespace zubrix {

// The text dictionaries of the setting file.
struct DictDef : RecordOf<CompatibleDataIO::ID_DictDef> {
    // The transparent comparator lets a string_view be looked up without building a std::string.
    std::map<std::string, std::string, std::less<>> uitext;
    // Entries keep their own kind, so check it before taking a text or number. A client-side
    // writer rejects integer, list and map entries, which have no natural identifier there.
    std::map<std::string, WireValue, std::less<>> message;
    std::map<std::string, WireValue, std::less<>> textplain;
    // Links, switches and tuning values.
    std::map<std::string, WireValue, std::less<>> others;
    std::map<std::string, WireValue, std::less<>> voice;
    std::optional<std::vector<std::int32_t>> inviteRewardRobos;
    std::optional<std::vector<std::int32_t>> guideLocalizeImages;
    std::optional<std::vector<std::string>> guide;
    std::optional<std::vector<std::int32_t>> noticeLocalizeImages;
    std::optional<std::vector<std::string>> notice;
    std::int32_t hintNum = 0;

    template <class Io> void fields(Io& io) {
        io("uitext", uitext);
        io("message", message);
        io("textplain", textplain);
        io("others", others);
        io("voice", voice);
        io("inviteRewardRobos", inviteRewardRobos);
        io("guideLocalizeImages", guideLocalizeImages);
        io("guide", guide);
        io("noticeLocalizeImages", noticeLocalizeImages);
        io("notice", notice);
        io("hintNum", hintNum);
    }
};

}  // namespace zubrix
