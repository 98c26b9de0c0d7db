/*
 * Turns the command line and an optional configuration file into one Options value, or into an
 * exception whose text can be shown to the user. CLI11 writes most settings straight into the
 * struct; the ones that are std::optional there go through local variables first and are copied
 * only when given. The configuration file and the certificate file each have a size ceiling,
 * checked while the options are parsed. The window size is taken apart by hand once CLI11 has
 * finished.
 */
#include "app/Options.h"

#include <charconv>
#include <filesystem>
#include <memory>
#include <sstream>
#include <vector>

#include <CLI/CLI.hpp>

namespace zubrix {
namespace {

// Both bounds are inclusive and hold for each side on its own: 64x16384 passes, 63x1136 does not.
constexpr int MIN_SIDE = 64;
constexpr int MAX_SIDE = 16384;
// Must match the highest code listed at Options::platform.
constexpr int LAST_PLATFORM = 4;
// Far above what a file of options or of certificates holds; a name such as /dev/zero must not be read for
// ever at start-up.
constexpr std::size_t MAX_CONFIG_BYTES = std::size_t{64} << 10;
constexpr std::uintmax_t MAX_CA_FILE_BYTES = std::uintmax_t{4} << 20;

std::string tooLarge(const std::string& what, std::uintmax_t maxBytes) {
    return what + " is larger than " + std::to_string(maxBytes) + " bytes";
}

// Reads the configuration file with a ceiling, whatever kind of file it is.
class BoundedConfig : public CLI::ConfigTOML {
public:
    std::vector<CLI::ConfigItem> from_config(std::istream& input) const override {
        // Asks for one byte more than allowed, so that a full buffer proves the input too long:
        // 65536 bytes pass, while a longer or endless input gives a count of 65537 and throws.
        std::string text(MAX_CONFIG_BYTES + 1, '\0');
        input.read(text.data(), static_cast<std::streamsize>(text.size()));
        const auto length = static_cast<std::size_t>(input.gcount());
        // ConfigError is a ParseError, so Options::parse() reports it as an OptionsError like a
        // mistyped option.
        if (length > MAX_CONFIG_BYTES)
            throw CLI::ConfigError(tooLarge("--config: the file", MAX_CONFIG_BYTES));
        // Drops the unread tail of zero bytes, which the TOML reader would otherwise take for
        // content.
        text.resize(length);
        std::istringstream bounded(text);
        return CLI::ConfigTOML::from_config(bounded);
    }
};

// A file that a library reads whole later on, checked while a bad one can still be named.
CLI::Validator readableFileUpTo(std::uintmax_t maxBytes) {
    // For CLI11 an empty result accepts the value; other text rejects it and becomes the message.
    return CLI::Validator(
        [maxBytes](std::string& path) -> std::string {
            std::error_code error;
            if (!std::filesystem::exists(path, error)) return "no such file: " + path;
            if (!std::filesystem::is_regular_file(path, error)) return path + " is not a regular file";
            const auto size = std::filesystem::file_size(path, error);
            if (error) return "cannot read " + path;
            if (size > maxBytes) return tooLarge(path, maxBytes);
            return {};
        },
        "FILE");
}

// "640x1136" splits at the first 'x' into 640 and 1136. Gives nullopt for anything that is not two
// whole numbers within the bounds.
std::optional<WindowSize> parseSize(const std::string& text) {
    const auto cross = text.find('x');
    if (cross == std::string::npos) return std::nullopt;
    WindowSize size;
    const char* end = text.data() + text.size();
    const auto width = std::from_chars(text.data(), text.data() + cross, size.width);
    const auto height = std::from_chars(text.data() + cross + 1, end, size.height);
    // from_chars stops quietly at the first character that it cannot use, so each end pointer must
    // be compared too: in "640x1136x2" the height reads 1136 but stops before the end, and the
    // text is refused.
    if (width.ec != std::errc{} || width.ptr != text.data() + cross || height.ec != std::errc{} ||
        height.ptr != end || cross == 0 || size.width < MIN_SIDE || size.height < MIN_SIDE ||
        size.width > MAX_SIDE || size.height > MAX_SIDE)
        return std::nullopt;
    return size;
}

}  // namespace

Options Options::parse(std::span<const std::string> arguments) {
    Options options;
    CLI::App app("Zubrix, the crane game.", "zubrix");
    app.set_config("--config", "", "Read options from this file (one 'name = value' a line)");
    app.config_formatter(std::make_shared<BoundedConfig>());
    app.add_option("--host", options.host, "Game server host, with an optional :port")->capture_default_str();
    app.add_option("--ca-file", options.caFile,
                   "Trust the certificates of this PEM file instead of the system's")
        ->check(readableFileUpTo(MAX_CA_FILE_BYTES));
    app.add_option("--data-dir", options.dataDir,
                   "Keep stores and cache in this folder (default: XDG folders)");
    std::string lang;
    app.add_option("--lang", lang, "Language: ja, en or zh-TW (default: from the locale)")
        ->check(CLI::IsMember({"ja", "en", "zh-TW"}));
    std::string size;
    app.add_option("--size", size, "Window size WxH (default: the largest 640:1136 window that fits)");
    // -1 means not given; the range check keeps a user from entering it.
    int platform = -1;
    app.add_option("--platform", platform, "Platform code 0..4 (default: detected, 3 on a desktop)")
        ->check(CLI::Range(0, LAST_PLATFORM));
    app.add_option("--prize-host", options.prizeHost, "Host of the prize pictures fetched over HTTP")
        ->capture_default_str();
    app.add_option("--prize-secure-host", options.prizeSecureHost,
                   "Host of the prize pictures fetched over HTTPS")
        ->capture_default_str();
    app.add_option("--attribution-key", options.attributionKey,
                   "Developer key of the install-attribution service")
        ->capture_default_str();
    app.add_option("--store-app-id", options.storeAppId, "Store identifier of the iOS edition")
        ->capture_default_str();
    app.add_option("--ownership-key", options.ownershipKey, "Key that ties local data to this device")
        ->capture_default_str();

    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    // CallForHelp derives from ParseError, so it has to be caught first, or --help would end as a
    // bad option.
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        throw HelpRequested(app.help());
    } catch (const CLI::ParseError& error) {
        throw OptionsError(error.what());
    }

    if (!lang.empty()) options.lang = lang;
    if (platform >= 0) options.platform = platform;
    if (!size.empty()) {
        options.size = parseSize(size);
        if (!options.size)
            throw OptionsError("--size: expected WIDTHxHEIGHT between " + std::to_string(MIN_SIDE) + " and " +
                               std::to_string(MAX_SIDE) + ", such as 640x1136, not '" + size + "'");
    }
    return options;
}

}  // namespace zubrix
