/*
 * Builds the setting files from texts, JSON settings and served files held in memory, then decodes
 * them as the client does and compares the records. The fixture holds a valid set of sources; a
 * test calls build() on it as it stands, or changes a source and compares the message that
 * failure() returns. The decoded records are also written back to bytes, which must equal the
 * compiler's output. The remaining tests cover the list of resources and the wording of faults.
 */
#include <gtest/gtest.h>

#include "assetc/AssetError.h"
#include "assetc/TextTable.h"
#include "assetc/setting/SettingFiles.h"
#include "data/compati/CompatibleDataIO.h"
#include "data/compati/def/GameDef.h"
#include "util/ObjectUtil.h"

namespace zubrix::assetc {
namespace {

// The view is made from the string's own pointer and length, so the string must outlive its use.
ByteView viewOf(const std::string& contents) {
    return {reinterpret_cast<const std::uint8_t*>(contents.data()), contents.size()};
}

// What the client makes of a setting file.
Ref<GameDef> decoded(const std::string& file) {
    return CompatibleDataIO::read(viewOf(file), WireSide::Client).recordOf<GameDef>();
}

class SettingFilesTest : public testing::Test {
protected:
    // One key begins with "%" and the other does not; both must reach the decoded uitext
    // unchanged.
    SettingFilesTest() {
        texts.read("texts/common.json", R"({"%common.ok": {"ja": "OK", "en": "OK", "tw": "確定"},
            "common.close": {"ja": "閉じる", "en": "Close", "tw": "關閉"}})");
    }

    // Reads the members anew at each call, so a change to settings takes effect at the next build.
    Compiler::SettingFiles build() const { return buildSettingFiles(texts, settings, served); }

    // The message of the error that the sources raise.
    std::string failure() const {
        // A build that succeeds gives "no error", which matches no expected message, so a fault
        // that goes unnoticed fails the comparison.
        try {
            build();
        } catch (const AssetError& error) {
            return error.what();
        }
        return "no error";
    }

    TextTable texts;
    // Names here are relative to settings/, the prefix that the messages add. The sources mix
    // values that are the same in each language with objects keyed by language, from which each
    // file takes its own text. 2147483647 is the largest 32-bit signed integer, so it checks that
    // the upper end survives.
    FileSet settings = {
        {"setting.json", R"({"version": 57})"},
        {"others.json", R"({"langs": "ja,en,tw", "show.playing.num": 2147483647, "scale": 0.5,
            "url.rule": {"ja": "http://h/ja", "en": "http://h/en", "tw": "http://h/tw"}})"},
        {"ticketMap.json", R"(// one ticket
            {"1": {"id": 1, "type": 1, "name": {"ja": "無料券", "en": "Free ticket", "tw": "免費券"},
            "desc": "", "icon": "free", "priority": 2, "winNum": 0, "useMin": 1, "useMax": 0,
            "isCantUseItem": false, "discount": 0, "cantUseCraneIds": [4, 5]}})"},
        {"craneObjPosMap.json", R"({"3": {"cranex": 320, "craney": 180, "obstacles": [],
            "prizes": [{"basex": 1, "rndOffx": 2, "y": 3, "appearTime": 0, "rot": 0.1, "rotVel": 0,
            "scale": 1.5}]}})"},
    };
    // The first two must appear in fileInfoMap, and the one under l/ must not.
    FileSet served = {
        {"rsrc/png/a.png", std::string(51201, 'a')},
        {"rsrc_en/banner/b.png", "bb"},
        {"l/prize.png", "not a resource"},
    };
};

TEST_F(SettingFilesTest, WritesOneFileALanguageThatTheClientDecodesToTheSameRecords) {
    const auto files = build();
    ASSERT_EQ(files.packaged.size(), 3U);
    // The packaged and the served file of a language have the same contents under different names.
    // The served name includes the version, 57, from setting.json; Japanese has no language code
    // in either name.
    EXPECT_EQ(files.served.at("setting/setting.dat.57.13"), files.packaged.at("0.dat"));
    EXPECT_EQ(files.served.at("setting/setting.dat.en.57.13"), files.packaged.at("0.en.dat"));
    EXPECT_EQ(files.served.at("setting/setting.dat.tw.57.13"), files.packaged.at("0.tw.dat"));
    ASSERT_EQ(files.served.size(), 3U);

    const auto ja = decoded(files.packaged.at("0.dat"));
    const auto tw = decoded(files.packaged.at("0.tw.dat"));
    EXPECT_EQ(ja->version, 57);
    ASSERT_TRUE(ja->dict);
    EXPECT_EQ(tw->dict->uitext.at("%common.ok"), "確定");
    EXPECT_EQ(ja->dict->uitext.at("common.close"), "閉じる");
    EXPECT_EQ(ja->dict->others.at("show.playing.num"), WireValue(2147483647));
    EXPECT_EQ(ja->dict->others.at("scale"), WireValue(0.5));
    // The same key gives a plain text after decoding, the one for the file's language, and no
    // longer an object with three.
    EXPECT_EQ(tw->dict->others.at("url.rule"), WireValue("http://h/tw"));
    EXPECT_EQ(tw->ticketMap.at(1)->name, "免費券");
    EXPECT_EQ(ja->ticketMap.at(1)->cantUseCraneIds, (std::vector<std::int32_t>{4, 5}));
    const auto& layout = *ja->craneObjPosMap.at(3);
    ASSERT_EQ(layout.prizes->size(), 1U);
    // 1.5 has an exact binary form and can be compared directly; 0.1 has none, so rot is compared
    // as a float, with the tolerance of that type.
    EXPECT_EQ(layout.prizes->front()->scale, 1.5);
    EXPECT_FLOAT_EQ(static_cast<float>(layout.prizes->front()->rot), 0.1F);
    // An empty list in the source arrives as a list that is present and empty, not as a null
    // pointer. A table without a source file, as below, is simply an empty map.
    EXPECT_TRUE(layout.obstacles && layout.obstacles->empty());
    EXPECT_TRUE(ja->craneGameMap.empty());

    // The server writes what it read back exactly as the compiler did: nothing was lost on the way.
    Bytes again;
    CompatibleDataIO::write(again, WireValue(tw), -1, WireSide::Server);
    EXPECT_EQ(std::string(again.begin(), again.end()), files.packaged.at("0.tw.dat"));
}

TEST_F(SettingFilesTest, ListsTheSizeAndHashOfEveryServedResource) {
    const auto def = decoded(build().packaged.at("0.en.dat"));
    ASSERT_EQ(def->fileInfoMap.size(), 2U);
    for (const auto& [path, contents] : served) {
        // The skipped path would make at() throw, as it is not in the map; the size check above
        // shows that nothing else was added.
        if (path.starts_with("l/")) continue;
        const auto& info = *def->fileInfoMap.at(path);
        EXPECT_EQ(info.path, path);
        EXPECT_EQ(info.size, static_cast<std::int32_t>(contents.size()));
        EXPECT_EQ(info.hash, ObjectUtil::hashValueExt(viewOf(contents)));
    }
}

TEST_F(SettingFilesTest, FailsNamingTheFileAndTheKeyAtFault) {
    // Each case replaces or adds one file in the valid set, so the message can come from that
    // change alone. An unknown table is refused even when its object is empty. In
    // craneGameMap.json the record is complete, but posDefID 9 points to nothing, because the
    // fixture's craneObjPosMap.json holds just the key 3.
    const struct {
        std::string file;
        std::string source;
        std::string message;
    } cases[] = {
        {"ticketMap.json", R"({"1": {"id": 1, "type": 1, "name": {"ja": "券", "en": "Ticket"}}})",
         R"(settings/ticketMap.json: 1.name: the text lacks "tw")"},
        {"ticketMap.json", R"({"1": {"id": "one"}})",
         "settings/ticketMap.json: 1.id: expected a whole number, found a text"},
        {"others.json", R"({"mission.enable": true})",
         "settings/others.json: mission.enable: true and false have no wire form; write 1 or 0"},
        {"setting.json", R"({"version": 1, "revision": 2})",
         "settings/setting.json: revision: is no field of this record"},
        {"prizeMap.json", "{}", "settings/prizeMap.json: names no table of the setting file"},
        {"fileInfoMap.json", "{}", "settings/fileInfoMap.json: names no table of the setting file"},
        {"ticketMap.json", "[]", "settings/ticketMap.json: is not a JSON object"},
        {"pushCategoryBitMap.json", R"({"3": {"id": 4, "bit": 2}})",
         "settings/pushCategoryBitMap.json: 3.id: is 4, but the record stands under 3"},
        {"craneGameMap.json", R"({"1": {"craneGameType": 0, "posDefID": 9, "stageID": 1, "bgSpineID": 1,
            "prizeShapeType": 0, "useCranePress": false, "craneSideSp": 0, "prizeNum": 1,
            "resetPrizeGetWinMark": false, "useItemNumByCredit": 0, "pushStressSp": 0, "pushStressTime": 0,
            "noFreeTicket": false, "countdown": 0, "icon": "", "tutorialCraneGameDefId": 0,
            "isAssistPriceZero": false}})",
         "settings/craneGameMap.json: 1.posDefID: 9 is in no craneObjPosMap.json"},
        {"notes.txt", "", "settings/notes.txt: settings/ holds only JSON files, and no folders"},
    };
    for (const auto& fault : cases) {
        // The copy is put back after each case; otherwise an earlier fault would stay in the set
        // and could be reported in place of the next one.
        const auto kept = settings;
        settings[fault.file] = fault.source;
        EXPECT_EQ(failure(), fault.message);
        settings = kept;
    }
    // Nothing is restored after this: it is the last step, and GoogleTest makes a new fixture for
    // each test.
    settings.erase("setting.json");
    EXPECT_EQ(failure(), "settings/setting.json: is missing: it holds the setting version");
}

}  // namespace
}  // namespace zubrix::assetc
