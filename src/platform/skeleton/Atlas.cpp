/*
 * Turns the text of an atlas into pages and regions, or throws at the first thing it can't accept.
 * readAtlas() runs one AtlasReader: read() takes the text line by line, splits the line into words
 * and picks a method by the first word and by whether a page is open. The first line with words
 * opens a page, the following lines describe it, and a blank line or the end of the text closes
 * it. While the page is open its regions' names and lines wait in `pending`, for endPage() to
 * check against the page's size.
 */
#include "platform/skeleton/Atlas.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include <fmt/format.h>

#include "platform/skeleton/FormatError.h"

namespace zubrix::skeleton {
namespace {

// No texture is larger; refusing more keeps every sum of coordinates far from overflowing.
constexpr int MAX_PIXELS = 1 << 16;
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// The words are views into `line`, so they last only as long as the text behind it. Runs of blanks
// count as one gap, and a line of blanks alone gives no words.
std::vector<std::string_view> wordsOf(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        if (isBlank(line[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < line.size() && !isBlank(line[end])) ++end;
        words.push_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

// Reads line by line, keeping the line's number for errors. CR LF, CR and LF all end a line.
class AtlasReader {
public:
    AtlasReader(std::string_view text, std::string_view fileName) : text(text), fileName(fileName) {
        // Left in place, the mark would become part of the first page's name.
        if (this->text.starts_with(BYTE_ORDER_MARK)) this->text.remove_prefix(BYTE_ORDER_MARK.size());
        rest = this->text;
    }

    Ref<const Atlas> read() {
        auto atlas = std::make_shared<Atlas>();
        // An empty line is still an engaged optional, so it doesn't stop the loop; only the end of
        // the text does.
        while (const auto line = nextLine()) {
            const auto words = wordsOf(*line);
            if (words.empty()) {
                endPage(*atlas);
            } else if (!page) {
                // With no page open the line is taken as a name, whatever its first word is:
                // "size" here would name a page.
                beginPage(*atlas, words);
            } else if (words[0] == "size") {
                readSize(words);
            } else if (words[0] == "scale") {
                readScale(words);
            } else if (words[0] == "region") {
                readRegion(*atlas, words);
            } else {
                fail(fmt::format("unknown line \"{}\"", words[0]));
            }
        }
        // The last page needs no blank line after it. If one did close it, this call does nothing.
        endPage(*atlas);
        if (atlas->pages.empty()) fail("the atlas has no pages");
        return atlas;
    }

private:
    struct PendingRegion {
        int line;
        std::string name;
    };

    std::optional<std::string_view> nextLine() {
        if (finished) return std::nullopt;
        ++lineNumber;
        const auto end = rest.find_first_of("\r\n");
        // What follows the last line break is a line too, perhaps an empty one. Empty text
        // therefore gives one empty line and then fails for want of pages.
        if (end == std::string_view::npos) {
            finished = true;
            return rest;
        }
        const auto line = rest.substr(0, end);
        // CR LF must go as one break, or the LF would count as an empty line and close the page.
        // "a\r\n\r\nb" gives "a", "" and "b".
        const bool pair = rest[end] == '\r' && end + 1 < rest.size() && rest[end + 1] == '\n';
        rest.remove_prefix(end + (pair ? 2 : 1));
        return line;
    }

    [[noreturn]] void fail(std::string_view problem, int line = 0) const {
        // Lines count from 1, so 0 is free to mean the line being read.
        throw FormatError(fmt::format("{}:{}", fileName, line ? line : lineNumber), problem);
    }

    void beginPage(Atlas& atlas, const std::vector<std::string_view>& words) {
        const auto name = words[0];
        if (words.size() != 1) fail("a page begins with its image's name, which holds no spaces");
        if (name == "." || name == ".." || name.find_first_of("/\\") != std::string_view::npos)
            fail(fmt::format("the page \"{}\" is not a file name beside the atlas", name));
        // Earlier pages are all in the atlas by now, because a page begins only after endPage()
        // has moved the one before there.
        for (const auto& other : atlas.pages)
            if (other->name == name) fail(fmt::format("the page \"{}\" is written twice", name));
        page = std::make_shared<Page>(Page{std::string(name)});
        pageLine = lineNumber;
        // These belong to one page; kept from the page before, they would refuse this page's size
        // or let it go without one.
        hasSize = hasScale = false;
        pending.clear();
    }

    void readSize(const std::vector<std::string_view>& words) {
        if (hasSize) fail("the page's size is written twice");
        if (words.size() != 3) fail("expected \"size WIDTH HEIGHT\"");
        page->width = integer(words[1], 1);
        page->height = integer(words[2], 1);
        hasSize = true;
    }

    void readScale(const std::vector<std::string_view>& words) {
        if (hasScale) fail("the page's scale is written twice");
        if (words.size() != 2) fail("expected \"scale PIXELS_A_POINT\"");
        double scale = 0;
        const auto word = words[1];
        // from_chars stops at the first character that doesn't fit, so "2x" is refused by the
        // comparison of `end` with the word's end. It also accepts "inf" and "nan", hence the
        // check for finite values.
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), scale);
        if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(scale) || scale <= 0)
            fail(fmt::format("the scale \"{}\" is not a number above 0", word));
        page->scale = scale;
        hasScale = true;
    }

    void readRegion(Atlas& atlas, const std::vector<std::string_view>& words) {
        if (words.size() != 6 && words.size() != 10)
            fail(
                "expected \"region NAME X Y WIDTH HEIGHT\", then optionally \"LEFT TOP FULL_WIDTH "
                "FULL_HEIGHT\"");
        // The region shares the page object itself, so a size or scale written further down still
        // reaches it.
        Region region{std::string(words[1]), page};
        region.x = integer(words[2], 0);
        region.y = integer(words[3], 0);
        region.width = integer(words[4], 1);
        region.height = integer(words[5], 1);
        if (words.size() == 10) {
            region.left = integer(words[6], 0);
            region.top = integer(words[7], 0);
            region.fullWidth = integer(words[8], 1);
            region.fullHeight = integer(words[9], 1);
            // Touching the edge is allowed: left 2 and width 10 fit a full width of 12, but not
            // one of 11.
            if (region.left + region.width > region.fullWidth ||
                region.top + region.height > region.fullHeight)
                fail(fmt::format("the region \"{}\" does not lie within its untrimmed size", region.name));
        } else {
            region.fullWidth = region.width;
            region.fullHeight = region.height;
        }
        // Copied first, because `region` is moved from below while the name is still needed for
        // the error and for `pending`.
        const auto name = region.name;
        if (!atlas.regions.emplace(name, std::move(region)).second)
            fail(fmt::format("the region \"{}\" is written twice", name));
        pending.push_back({lineNumber, name});
    }

    // Checked once the page is whole, because its size may follow its regions.
    void endPage(Atlas& atlas) {
        // Makes repeated blank lines, and blank lines before the first page, harmless.
        if (!page) return;
        if (!hasSize) fail(fmt::format("the page \"{}\" has no size", page->name), pageLine);
        for (const auto& [line, name] : pending) {
            // The name is certain to be there: readRegion() adds to `pending` only after storing
            // the region.
            const auto& region = atlas.regions.at(name);
            if (region.x + region.width > page->width || region.y + region.height > page->height)
                fail(fmt::format("the region \"{}\" does not lie on its page", name), line);
        }
        // Leaving `page` null is what makes the next line with words begin a new page.
        atlas.pages.push_back(std::exchange(page, nullptr));
    }

    int integer(std::string_view word, int least) const {
        int value = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        // A number too large for int comes back as an error, not as a wrapped value. With both
        // terms held to 65536, a sum such as x + width is at most 131072.
        if (error != std::errc() || end != word.data() + word.size() || value < least || value > MAX_PIXELS)
            fail(fmt::format("\"{}\" is not a whole number from {} to {}", word, least, MAX_PIXELS));
        return value;
    }

    // The views borrow the caller's text, which must outlive the reader; names are copied into
    // strings before they enter the atlas.
    std::string_view text;
    std::string_view rest;
    std::string_view fileName;
    int lineNumber = 0;
    bool finished = false;

    Ref<Page> page;
    int pageLine = 0;
    bool hasSize = false;
    bool hasScale = false;
    std::vector<PendingRegion> pending;
};

}  // namespace

const Region* Atlas::findRegion(std::string_view name) const {
    // The map's transparent comparison looks up the view without building a string. The pointer is
    // into the map, so it lasts no longer than the atlas.
    const auto found = regions.find(name);
    return found == regions.end() ? nullptr : &found->second;
}

Ref<const Atlas> readAtlas(std::string_view text, std::string_view fileName) {
    return AtlasReader(text, fileName).read();
}

}  // namespace zubrix::skeleton
