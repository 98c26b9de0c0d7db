/*
 * Holds the server's Catalogue against the setting file that clients download, so that nothing the
 * server offers is undefined or different on the device. The served file is found by name and
 * decoded as a client would decode it; the tests then compare it with a running server, damage
 * copies of it to see the Catalogue constructor refuse them, and place it beside other files to
 * see which one load() picks. The last test covers the choice of a language for names, which needs
 * no file.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ServerFixture.h"
#include "data/compati/CompatibleDataIO.h"
#include "data/compati/def/GameDef.h"
#include "devserver/Catalogue.h"
#include "devserver/State.h"

namespace zubrix::devserver {
namespace {

using ::testing::HasSubstr;

const std::filesystem::path SETTINGS = std::filesystem::path(SERVED_DIR) / "setting";

// The Japanese setting file that the build serves.
std::filesystem::path servedFile() {
    // Stays empty if no name fits. Should several fit, the last one the directory lists is taken,
    // in no particular order, so the folder is expected to hold one Japanese file.
    std::filesystem::path file;
    for (const auto& entry : std::filesystem::directory_iterator(SETTINGS)) {
        const auto name = entry.path().filename().string();
        // rfind from position 0 can match only at the start, so this is a test for the prefix.
        if (name.rfind("setting.dat.", 0) == 0 && name.find(".en.") == std::string::npos &&
            name.find(".tw.") == std::string::npos)
            file = entry.path();
    }
    return file;
}

// Decoded anew, as the client reads it.
Ref<GameDef> servedDefinitions() {
    std::ifstream in(servedFile(), std::ios::binary);
    // The extra parentheses around the first argument keep the line from being parsed as a
    // function declaration.
    const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return CompatibleDataIO::read(bytes, WireSide::Client).recordOf<GameDef>();
}

class CatalogueAgreement : public ServerFixture {};

// Whatever the server offers or hands out, the client finds defined in the file it downloads, with the same
// values; and the server announces that file's version.
TEST_F(CatalogueAgreement, EverythingTheServerUsesIsDefinedInTheServedSettingFile) {
    const auto file = servedDefinitions();
    const auto& catalogue = server->catalogue();
    EXPECT_EQ(catalogue.settingVersion(), file->version);
    EXPECT_EQ(server->state().settingVersion(), file->version);

    EXPECT_GE(catalogue.services().size(), 24u);
    for (const auto& service : catalogue.services()) {
        // Asserted before at() is called, so that a missing game is reported with the service's id
        // and not as an exception.
        ASSERT_TRUE(file->craneGameMap.contains(service.machine)) << service.id;
        const auto& game = *file->craneGameMap.at(service.machine);
        EXPECT_EQ(static_cast<std::size_t>(game.prizeNum), service.prizes.size()) << service.id;
        // 0 stands for no discount and has no definition to look for.
        if (service.discount != 0) {
            EXPECT_TRUE(file->discountMap.contains(service.discount)) << service.id;
        }
    }
    ASSERT_EQ(catalogue.machines().size(), 3u);
    for (const auto& machine : catalogue.machines()) {
        const auto& game = *file->craneGameMap.at(machine.id);
        const auto& layout = *file->craneObjPosMap.at(game.posDefID);
        EXPECT_EQ(machine.craneX, layout.cranex) << machine.id;
        EXPECT_EQ(machine.craneY, layout.craney) << machine.id;
        EXPECT_EQ(machine.itemsByCredit, game.useItemNumByCredit) << machine.id;
        EXPECT_EQ(machine.pushStressSp, game.pushStressSp) << machine.id;
        // Each prize stands inside the range where a play run on the device would place it.
        ASSERT_EQ(machine.spots.size(), layout.prizes->size()) << machine.id;
        for (std::size_t k = 0; k < machine.spots.size(); ++k) {
            const auto& place = *(*layout.prizes)[k];
            // Only x has a random part. With a basex of 100 and a rndOffx of 20, for example, any
            // x from 100 to 120 passes, both ends included; y, scale and appearTime must match
            // exactly.
            EXPECT_GE(machine.spots[k].x, place.basex) << machine.id;
            EXPECT_LE(machine.spots[k].x, place.basex + place.rndOffx) << machine.id;
            EXPECT_EQ(machine.spots[k].y, place.y) << machine.id;
            EXPECT_EQ(machine.spots[k].scale, place.scale) << machine.id;
            EXPECT_EQ(machine.spots[k].appearTime, place.appearTime) << machine.id;
        }
    }
    for (const auto& discount : catalogue.discounts())
        EXPECT_EQ(discount.borders, file->discountMap.at(discount.id)->discountBoders.value()) << discount.id;
    for (const auto& grant : Catalogue::startingTickets()) {
        ASSERT_TRUE(file->ticketMap.contains(grant.id)) << grant.id;
        EXPECT_EQ(catalogue.ticket(grant.id)->discount, file->ticketMap.at(grant.id)->discount);
    }
    // The set drops repeated types, so its size is the number of different ones: the catalogue
    // must offer three kinds of ticket.
    std::set<std::int8_t> ticketTypes;
    for (const auto& ticket : catalogue.tickets()) ticketTypes.insert(ticket.type);
    EXPECT_EQ(ticketTypes.size(), 3u);
    for (const auto& grant : Catalogue::startingItems()) {
        ASSERT_TRUE(file->craneItemMap.contains(grant.id)) << grant.id;
        EXPECT_EQ(catalogue.item(grant.id)->effect, file->craneItemMap.at(grant.id)->effectType);
    }
}

TEST(Catalogue, RefusesDefinitionsThatLackWhatTheServerUses) {
    // Each case damages one definition and gives the part of the message that must name it, so
    // that whoever edits the setting file can find the entry.
    const struct {
        const char* name;
        std::function<void(GameDef&)> breakIt;
        const char* message;
    } cases[] = {
        {"a crane game that a service plays on", [](GameDef& def) { def.craneGameMap.erase(2); },
         "service 103: crane game 2 is not in the setting file"},
        {"a crane game's start layout",
         [](GameDef& def) {
             // Changes a copy and puts it into the map, because the map holds references and the
             // record behind one may be shared.
             auto game = std::make_shared<CraneGameDef>(*def.craneGameMap.at(3));
             game->posDefID = 99;
             def.craneGameMap[3] = game;
         },
         "crane game 3: start layout 99 is not in the setting file"},
        {"as many places as prizes",
         [](GameDef& def) {
             auto game = std::make_shared<CraneGameDef>(*def.craneGameMap.at(3));
             // The game announces 2 prizes while its layout still places 3, so the two counts
             // contradict each other.
             game->prizeNum = 2;
             def.craneGameMap[3] = game;
         },
         "crane game 3: 2 prizes, but its start layout places 3"},
        {"a discount", [](GameDef& def) { def.discountMap.erase(2); },
         "discount 2 is not in the setting file"},
        {"a ticket that new accounts get", [](GameDef& def) { def.ticketMap.erase(4); },
         "ticket 4 is not in the setting file"},
        {"an item that new accounts get", [](GameDef& def) { def.craneItemMap.erase(3); },
         "item 3 is not in the setting file"},
    };
    for (const auto& entry : cases) {
        // Decoded again for every case, so the damage of one does not carry over into the next.
        auto def = std::make_shared<GameDef>(*servedDefinitions());
        entry.breakIt(*def);
        try {
            Catalogue catalogue(*def);
            // Reached only if the constructor accepted the damaged definitions. An exception other
            // than a runtime_error is not caught here and fails the test.
            ADD_FAILURE() << entry.name << ": accepted";
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), HasSubstr(entry.message)) << entry.name;
        }
    }
}

// Gives each test a folder of its own under the system's temporary directory. The process id and
// the test's name in its path keep tests that run side by side apart.
class CatalogueFile : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("catalogue-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run that ended before TearDown may have left under the same name.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    void write(const std::string& name, const Bytes& bytes) const {
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before a test loads the folder.
        std::ofstream(folder / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    std::filesystem::path folder;
};

TEST_F(CatalogueFile, ReadsTheHighestJapaneseVersionAndNamesWhatItCannotRead) {
    auto def = std::make_shared<GameDef>(*servedDefinitions());
    // Higher than the served version, so that the new file must win once both lie in the folder.
    // The same number goes into the record and into the file's name.
    const auto version = def->version + 6;
    def->version = version;
    const auto newerName = fmt::format("setting.dat.{}.13", version);
    Bytes newer;
    // As the setting compiler writes it.
    CompatibleDataIO::write(newer, WireValue(def), -1, WireSide::Server);

    // Only other languages: the server has nothing to play by.
    write("setting.dat.en.9.13", newer);
    EXPECT_THAT([&] { Catalogue::load(folder); },
                ::testing::ThrowsMessage<std::runtime_error>(HasSubstr(folder.string())));

    std::filesystem::copy_file(servedFile(), folder / servedFile().filename());
    write(newerName, newer);
    // The served file is readable too, so this shows that the higher number decides.
    EXPECT_EQ(Catalogue::load(folder).settingVersion(), version);

    // A record cut short.
    const auto broken = fmt::format("setting.dat.{}.13", version + 1);
    // Just the root's tag, with no body. Although two readable files lie beside it, load() must
    // not fall back to them: it raises and names the broken one.
    write(broken, Bytes{0x00, 0x14});
    EXPECT_THAT([&] { Catalogue::load(folder); },
                ::testing::ThrowsMessage<std::runtime_error>(HasSubstr(broken)));
}

// The server words its names, notices and pages in the language whose texts the client shows: the client
// shows traditional Chinese for Hong Kong too, and English for simplified Chinese and for a Japanese that
// names a region.
TEST(Catalogue, SpeaksTheLanguageWhoseTextsTheClientShows) {
    // The texts are Japanese, English and traditional Chinese, in that order. Codes are not
    // matched by their first letters: "ja" gives Japanese but "ja-JP" gives English, as do an
    // unknown code and an empty one.
    const Catalogue::Names names{"ねこ", "cat", "貓"};
    const struct {
        const char* language;
        const char* shown;
    } cases[] = {{"ja", "ねこ"},   {"zh-TW", "貓"},  {"zh-HK", "貓"}, {"tw", "貓"}, {"en", "cat"},
                 {"zh-CN", "cat"}, {"ja-JP", "cat"}, {"ko", "cat"},   {"", "cat"}};
    for (const auto& c : cases) EXPECT_EQ(names.in(c.language), c.shown) << c.language;
}
}  // namespace
}  // namespace zubrix::devserver
