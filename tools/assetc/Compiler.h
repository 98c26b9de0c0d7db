#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "assetc/FileSet.h"

namespace zubrix::assetc {

class TextTable;

// Compiles the asset sources (assets/README.md tells the rules) into the packaged tree and the
// development server's tree. Pictures, atlases, skeletons and sounds are taken from the cache when
// nothing that made them has changed; layouts, pages and copies are cheap and made every time.
class Compiler {
public:
    struct Options {
        std::filesystem::path source;  // assets/
        std::filesystem::path served;  // what only the development server has; may be absent
        std::filesystem::path packageOutput;
        std::filesystem::path servedOutput;
        std::filesystem::path cache;  // empty: none
        std::string salt;             // the compiler's own identity, part of every cache key
        unsigned jobs = 1;            // pictures, atlases, skeletons and sounds made at once
    };

    struct Report {
        int built = 0;    // jobs made anew
        int reused = 0;   // jobs taken from the cache
        int written = 0;  // files whose contents changed
    };

    // The binary setting files: the packaged copies by their path inside rsrc/setting/, the downloads by
    // their path inside the served tree.
    struct SettingFiles {
        FileSet packaged;
        FileSet served;
    };

    // Turns the texts, the sources of settings/ (by their path inside it) and the finished served tree
    // (whose resources the setting files list) into the setting files. It needs the game's wire codec, so
    // the program that has the codec provides it; without one, no setting file is written.
    using SettingCompiler =
        std::function<SettingFiles(const TextTable& texts, const FileSet& settings, const FileSet& served)>;

    explicit Compiler(Options options);
    ~Compiler();

    void setSettingCompiler(SettingCompiler compiler);

    // Throws AssetError naming the file at fault; nothing is written then.
    Report run();

private:
    struct Run;
    Options options;
    SettingCompiler settingCompiler;
};

}  // namespace zubrix::assetc
