/*
 * Asks fontconfig for the best match to a pattern, then accepts it only if it bears the requested
 * family name.
 */
#include "assetc/FontFinder.h"

#include <memory>
#include <stdexcept>

#include <fontconfig/fontconfig.h>
#include <strings.h>

namespace zubrix::assetc {

std::string findFontFile(const std::string& pattern) {
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> wanted(
        FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str())), FcPatternDestroy);
    FcChar8* family = nullptr;
    if (!wanted || FcPatternGetString(wanted.get(), FC_FAMILY, 0, &family) != FcResultMatch)
        throw std::runtime_error("the font pattern \"" + pattern + "\" names no family");
    // Copied before the substitutions below, which may add other families to the pattern, and
    // before the loop reuses the pointer.
    const std::string wantedFamily(reinterpret_cast<const char*>(family));
    FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> match(FcFontMatch(nullptr, wanted.get(), &result),
                                                                  FcPatternDestroy);
    // Fontconfig always offers something; only a font of the family asked for will do.
    for (int i = 0; match && FcPatternGetString(match.get(), FC_FAMILY, i, &family) == FcResultMatch; ++i) {
        // A font can carry several family names, for example in different languages, so they are
        // tried in turn until one fits, ignoring case: "m plus 2" accepts "M PLUS 2". The path is
        // copied into the result before the match is freed.
        FcChar8* file = nullptr;
        if (::strcasecmp(reinterpret_cast<const char*>(family), wantedFamily.c_str()) == 0 &&
            FcPatternGetString(match.get(), FC_FILE, 0, &file) == FcResultMatch)
            return reinterpret_cast<const char*>(file);
    }
    throw std::runtime_error("no installed font is of the family \"" + wantedFamily + "\"");
}

}  // namespace zubrix::assetc
