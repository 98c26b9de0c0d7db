/*
 * Lists file names in ten separate groups under one id and hands the id and all the groups to an
 * io object under their own names.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/Record.h"

namespace zubrix {

// The cached files to purge for one revision; a null list names none.
struct RefreshCacheDef : RecordOf<CompatibleDataIO::ID_RefreshCacheDef> {
    std::int32_t id = 0;
    // Each list starts without a value. A list that is present but empty also names no file, so a
    // reader must check for a value first and then accept zero entries.
    std::optional<std::vector<std::string>> atlas;
    std::optional<std::vector<std::string>> html;
    std::optional<std::vector<std::string>> json;
    std::optional<std::vector<std::string>> music;
    std::optional<std::vector<std::string>> particle;
    std::optional<std::vector<std::string>> png;
    std::optional<std::vector<std::string>> sound;
    std::optional<std::vector<std::string>> spine;
    std::optional<std::vector<std::string>> test;
    std::optional<std::vector<std::string>> banner;

    // A new group of files needs both a member and a line here, or io never sees it.
    template <class Io> void fields(Io& io) {
        io("id", id);
        io("atlas", atlas);
        io("html", html);
        io("json", json);
        io("music", music);
        io("particle", particle);
        io("png", png);
        io("sound", sound);
        io("spine", spine);
        io("test", test);
        io("banner", banner);
    }
};

}  // namespace zubrix
