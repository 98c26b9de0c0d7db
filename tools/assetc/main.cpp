// zubrix-assetc: compiles assets/ into the packaged tree and the development server's tree.

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <thread>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "assetc/AssetError.h"
#include "assetc/Compiler.h"
#include "assetc/FileIo.h"
#include "assetc/Hash.h"
#include "assetc/setting/SettingFiles.h"

// NOLINTNEXTLINE(bugprone-exception-escape): outside the try only the option set-up runs, which cannot fail.
int main(int argc, char** argv) {
    using zubrix::assetc::Compiler;
    // The parser is bound to these variables by reference and fills them while parsing, so they
    // must live until then and be read only afterwards.
    Compiler::Options options;
    std::string cache;
    CLI::App app("Compiles the asset sources into the packaged tree.");
    app.add_option("--source", options.source, "the asset sources")
        ->required()
        ->check(CLI::ExistingDirectory);
    app.add_option("--static", options.served, "what only the development server has");
    app.add_option("--package", options.packageOutput, "the packaged tree to write")->required();
    app.add_option("--served", options.servedOutput, "the development server's tree to write")->required();
    app.add_option("--cache", cache, "the cache folder, unless ZUBRIX_ASSET_CACHE names one");
    // The build's own limit, which a shared machine sets, else a job a core.
    const char* level = std::getenv("CMAKE_BUILD_PARALLEL_LEVEL");
    // atoi gives 0 for text that is no number, which falls through to the core count like an unset
    // variable. hardware_concurrency may return 0 when the count is unknown, hence the floor of
    // one job.
    options.jobs = level && std::atoi(level) > 0 ? static_cast<unsigned>(std::atoi(level))
                                                 : std::max(1U, std::thread::hardware_concurrency());
    app.add_option("--jobs", options.jobs, "pictures and sounds made at once");
    // Returns from main with the parser's exit code for bad arguments and also for --help, so
    // nothing below runs then.
    CLI11_PARSE(app, argc, argv);

    try {
        const char* shared = std::getenv("ZUBRIX_ASSET_CACHE");
        // The environment wins over --cache, and an empty variable counts as unset. This has to
        // wait for the parse, which fills cache.
        options.cache = shared && *shared ? shared : cache;
        // Unlike --source, a folder that does not exist is no error here: it is treated as if the
        // option had not been given.
        if (!options.served.empty() && !std::filesystem::is_directory(options.served)) options.served.clear();
        // A changed compiler makes everything anew.
        options.salt = zubrix::assetc::Hash::of(zubrix::assetc::readFile("/proc/self/exe"));
        Compiler compiler(options);
        compiler.setSettingCompiler(zubrix::assetc::buildSettingFiles);
        const auto report = compiler.run();
        fmt::print("assets: {} built, {} from the cache, {} files written\n", report.built, report.reused,
                   report.written);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        // Errors from any step end up here as one line, and the exit status tells the calling
        // build that it failed.
        fmt::print(stderr, "assetc: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
