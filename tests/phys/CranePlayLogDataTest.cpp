/*
 * Builds crane play logs byte by byte and checks how CranePlayLogData reads them, writes them back
 * and rejects damaged ones. sampleLog lays the fields down in wire order with the help of
 * shortRecord and armState, and its arguments vary the version, the obstacle count and the goal
 * position. The tests read such a buffer, compare chosen fields, and use a second buffer as the
 * expected result of write(). The damage tests cut, patch or rename parts of a good version 3 log
 * and expect a DecodeError.
 */
#include <gtest/gtest.h>

#include "data/compati/DecodeError.h"
#include "data/compati/WireWriter.h"
#include "data/compati/record/CraneObjPosData.h"
#include "data/compati/record/CraneObjPosDataSimple.h"
#include "data/compati/record/ItemParam.h"
#include "phys/CranePlayLogData.h"

namespace zubrix {
namespace {

void shortRecord(WireWriter& out, int mid, double x, double y) {
    out.i8(mid);
    out.f32(x);
    out.f32(y);
    out.f32(0.5);
}

// Version 3 inserts a value, here -40, ahead of the 3. A reader of versions 1 and 2 must not look
// for it, and the round trip expects sideSpeed 0 there.
void armState(WireWriter& out, int version) {
    out.i8(1);
    out.i32(-1);
    if (version >= 3) out.i32(-40);
    out.i32(3);
    out.i32(20);
}

// A log of one credit with an action of every kind that carries a payload.
Bytes sampleLog(int version, int obstacleCount = 1, double goalX = 300, double goalY = 400) {
    WireWriter out;
    out.i16(version);
    out.i32(4242);
    out.i16(1);
    out.i16(7);
    out.i32(0);  // first arm state
    out.i8(10);
    armState(out, version);
    out.i32(16);  // position upload
    out.i8(12);
    out.i32(3);
    out.i8(1);
    shortRecord(out, 5, 300, 400);
    out.i32(32);  // goal
    out.i8(11);
    out.i8(1);
    shortRecord(out, 5, goalX, goalY);
    out.i32(48);  // quake
    out.i8(8);
    out.i32(9);
    out.i8(2);
    out.i32(64);  // bomb
    out.i8(8);
    out.i32(10);
    out.i8(3);
    out.i8(33);
    out.i32(80);  // arm power
    out.i8(8);
    out.i32(11);
    out.i8(1);
    armState(out, version);
    out.i32(96);  // an unknown type carries nothing
    out.i8(42);
    out.i8(2);
    out.utf("a.jpg");
    out.utf("b.jpg");
    out.i8(2);
    for (int type : {0, 1}) {
        out.i8(type + 1);
        out.f32(100);
        out.f32(200);
        out.f32(0);
        out.i8(type);
        out.i32(type == 0 ? 2 : 77);
        out.i32(18);
        if (version >= 3) out.f32(0.75);
    }
    out.i32(3);
    out.i8(obstacleCount);
    // A count of 0 or -1 ends the buffer right after the count, so a reader that went on to look
    // for an entry would run off the end.
    if (obstacleCount > 0) {
        out.i8(9);
        out.i32(4);
        out.i32(12);
        out.i32(1);
    }
    return out.take();
}

TEST(CranePlayLogData, ReadsEveryVersionAndWritesItBack) {
    for (int version : {1, 2, 3}) {
        SCOPED_TRACE(version);
        const Bytes bytes = sampleLog(version);
        const auto log = CranePlayLogData::read(bytes);
        EXPECT_EQ(log.playId, 4242);
        ASSERT_EQ(log.playList.size(), 1u);
        const auto& actions = log.playList[0].actionList;
        ASSERT_EQ(actions.size(), 7u);
        EXPECT_EQ(actions[0].armState->sideSpeed, version >= 3 ? -40 : 0);
        EXPECT_EQ(actions[0].armState->pushTime, 20);
        EXPECT_EQ(actions[1].objMoveSequence, 3);
        EXPECT_EQ(actions[1].posDatas[0]->x, 300);
        // The objects of a goal action stand at one fixed point.
        EXPECT_EQ(actions[2].posDatas[0]->x, 80);
        EXPECT_EQ(actions[2].posDatas[0]->y, 750);
        EXPECT_FALSE(actions[3].itemEffect->isArmPower());
        EXPECT_EQ(actions[4].itemEffect->bombModelId, 33);
        EXPECT_EQ(actions[5].itemEffect->armState->pushSpeed, 3);
        EXPECT_EQ(actions[6].type, 42);
        EXPECT_EQ(log.initPosDatas[0]->scale, version >= 3 ? 0.75 : 1);
        EXPECT_EQ(log.initPosDatas[1]->scale, version >= 3 ? 0.75 : 0.9);
        EXPECT_EQ(log.initPosDatas[1]->id, 77);
        EXPECT_EQ(log.craneGameDefId, 3);
        EXPECT_EQ(log.obstaclePrizeMap->at(9)->id, 12);
        // A version 1 log stores bare names and getPrizeImageNames puts "l/" in front of them.
        // write() must still emit the bare form, or the byte comparison below would fail for that
        // version.
        const std::vector<std::string> oldNames{"l/a.jpg", "l/b.jpg"};
        const std::vector<std::string> names{"a.jpg", "b.jpg"};
        EXPECT_EQ(log.getPrizeImageNames(), version < 2 ? oldNames : names);

        // Only the goal action's positions differ from the file.
        EXPECT_EQ(log.write(), sampleLog(version, 1, 80, 750));
    }
}

TEST(CranePlayLogData, LeavesTheObstacleMapAbsentForANoneOrNegativeCount) {
    for (int count : {0, -1}) {
        const auto log = CranePlayLogData::read(sampleLog(3, count));
        EXPECT_FALSE(log.obstaclePrizeMap.has_value());
    }
}

TEST(CranePlayLogData, ReadsADamagedLogAsAnError) {
    const Bytes bytes = sampleLog(3);
    // Every proper prefix must throw, from zero bytes up to one byte short. The full length is
    // left out because it reads correctly.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        EXPECT_THROW(CranePlayLogData::read(ByteView(bytes.data(), length)), DecodeError) << length;
    }
    // A credit count far beyond the bytes fails before it allocates.
    Bytes huge = bytes;
    // Offsets 6 and 7 hold the credit count, after two bytes of version and four of play id. With
    // the high byte first, 0x7f 0xff makes 32767 credits.
    huge[6] = 0x7f;
    huge[7] = 0xff;
    EXPECT_THROW(CranePlayLogData::read(huge), DecodeError);
}

TEST(CranePlayLogData, RefusesPictureNamesThatLeaveTheirFolder) {
    for (const char* name : {"../../secret.png", "/etc/passwd", "l/../../x.png"}) {
        auto log = CranePlayLogData::read(sampleLog(3));
        log.prizeImageNames = {name};
        EXPECT_THROW(CranePlayLogData::read(log.write()), DecodeError) << name;
    }
}

}  // namespace
}  // namespace zubrix
