/*
 * Checks how JsonFieldReader fills setting records from JSON by field name, and what it reports
 * when the text does not fit. The helper parses a source and reads it into whatever type the test
 * names, from a single value up to maps of nested records. The first test covers accepted input,
 * including fields left out and values of free kind. The second expects a JsonFieldError and, for
 * the record faults, compares its file, key path and problem text.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "data/compati/JsonFieldError.h"
#include "data/compati/JsonFieldReader.h"
#include "data/compati/def/GameDef.h"

namespace zubrix {
namespace {

// T decides how the JSON is read. The target starts value-initialised, so a reference or optional
// that the source leaves out stays empty.
template <class T> T readFrom(const std::string& source) {
    T target{};
    JsonFieldReader("tables.json").read(Json::parse(source), target);
    return target;
}

TEST(JsonFieldReader, FillsNestedRecordsListsMapsAndValuesByName) {
    // JSON keys are texts, so the key "7" has to be converted to the integer 7 of the map.
    const auto games = readFrom<std::map<std::int32_t, Ref<CraneGameDef>>>(R"({"7": {
        "craneGameType": 1, "posDefID": 2, "stageID": 3, "bgSpineID": 4, "prizeShapeType": 2,
        "useCranePress": true, "craneSideSp": 1.5, "prizeNum": -1, "rouletteWinNumTable": [3, 10, 255, 20],
        "resetPrizeGetWinMark": false, "useItemNumByCredit": 2, "pushStressSp": 5, "pushStressTime": 6,
        "noFreeTicket": true, "countdown": 9, "icon": "assist", "tutorialCraneGameDefId": 0,
        "isAssistPriceZero": false,
        "slopeDef": {"imageName": "slope0", "x": 0.25, "y": -3, "pivotX": 0, "pivotY": 1}}})");
    ASSERT_EQ(games.size(), 1U);
    const auto& game = *games.at(7);
    EXPECT_EQ(game.stageID, 3);
    EXPECT_TRUE(game.useCranePress);
    EXPECT_EQ(game.craneSideSp, 1.5);
    EXPECT_EQ(game.prizeNum, -1);
    // The array of numbers becomes a byte block, in which 255 is the largest value that fits.
    EXPECT_EQ(game.rouletteWinNumTable, (Bytes{3, 10, 255, 20}));
    EXPECT_EQ(game.icon, "assist");
    // Stops the test here if the nested record is missing, because the next lines dereference it.
    ASSERT_TRUE(game.slopeDef);
    EXPECT_EQ(game.slopeDef->imageName, "slope0");
    EXPECT_EQ(game.slopeDef->y, -3);

    // Fields that may be null may be left out; values keep their kind, whole numbers as integers.
    const auto dict = readFrom<Ref<DictDef>>(R"({"uitext": {"%a": "A"}, "message": {}, "textplain": {},
        "voice": {}, "hintNum": 0, "guide": ["one", "two"],
        "others": {"n": 3, "big": 3000000000, "scale": "0.75", "r": 0.5, "ids": [1, "x"], "none": null}})");
    ASSERT_TRUE(dict);
    EXPECT_EQ(dict->uitext.at("%a"), "A");
    EXPECT_EQ(dict->others.at("n"), WireValue(3));
    // 3000000000 is above the 32-bit limit of 2147483647, so it is kept as a real number instead
    // of being cut off.
    EXPECT_EQ(dict->others.at("big"), WireValue(3e9));
    // A number in quotes stays a text; nothing is converted by its content.
    EXPECT_EQ(dict->others.at("scale"), WireValue("0.75"));
    EXPECT_EQ(dict->others.at("r"), WireValue(0.5));
    EXPECT_EQ(dict->others.at("ids"), WireValue(WireValue::List{1, "x"}));
    EXPECT_TRUE(dict->others.at("none").isNull());
    EXPECT_EQ(dict->guide, (std::vector<std::string>{"one", "two"}));
    // The source never mentions this field, and it ends up empty without an error.
    EXPECT_FALSE(dict->inviteRewardRobos);
}

TEST(JsonFieldReader, NamesTheFileAndTheKeyPathOfEveryFault) {
    // Holds the required fields of a banner except the id, so that each case differs from a valid
    // record by the one fault it is about.
    const std::string banner = R"("imgPath": "b.png", "actionType": 0, "actionParam": "", "startMs": 0,
        "endMs": 1, "priority": 0)";
    // The path joins map key and field with a dot and puts list positions in brackets, counted
    // from 0: the bad "2" in [1, "2"] is at 1.countryIds[1]. Faults in a map key or in the record
    // as a whole end the path at the key.
    const struct {
        std::string source;
        std::string path;
        std::string problem;
    } cases[] = {
        {R"({"1": {)" + banner + R"(}})", "1.id", "is missing"},
        {R"({"1": {"id": 1, "colour": 2, )" + banner + R"(}})", "1.colour", "is no field of this record"},
        {R"({"1": {"id": "1", )" + banner + R"(}})", "1.id", "expected a whole number, found a text"},
        {R"({"1": {"id": 1.5, )" + banner + R"(}})", "1.id", "expected a whole number, found a number"},
        {R"({"1": {"id": null, )" + banner + R"(}})", "1.id", "may not be null"},
        {R"({"1": {"id": 1, "countryIds": [1, "2"], )" + banner + R"(}})", "1.countryIds[1]",
         "expected a whole number, found a text"},
        {R"({"x": {"id": 1, )" + banner + R"(}})", "x", "the key is no 32-bit whole number"},
        {R"({"1": [1]})", "1", "expected an object of fields, found an array"},
    };
    for (const auto& fault : cases) {
        // Caught by hand because EXPECT_THROW would check the type alone and not the path and
        // problem.
        try {
            readFrom<std::map<std::int32_t, Ref<BannerDef>>>(fault.source);
            // Reached only if the faulty source was accepted. It records a failure and lets the
            // remaining cases run.
            ADD_FAILURE() << fault.source;
        } catch (const JsonFieldError& error) {
            EXPECT_EQ(error.file(), "tables.json");
            EXPECT_EQ(error.path(), fault.path) << fault.source;
            EXPECT_EQ(error.problem(), fault.problem) << fault.source;
        }
    }
    // Numbers must fit their field, and true has no wire form.
    EXPECT_THROW(readFrom<Ref<CraneItemDef>>(R"({"id": 1, "name": "", "desc": "", "icon": "", "objTex": "",
        "effectType": 128, "priority": 0, "animeName": ""})"),
                 JsonFieldError);
    using Values = std::map<std::string, WireValue>;
    EXPECT_THROW(readFrom<Values>(R"({"on": true})"), JsonFieldError);
    // One more than a byte can hold; it has to raise and not wrap around to 0.
    EXPECT_THROW(readFrom<std::optional<Bytes>>("[256]"), JsonFieldError);
}

}  // namespace
}  // namespace zubrix
