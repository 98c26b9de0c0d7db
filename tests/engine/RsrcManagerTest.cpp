/*
 * Tests the loading side of RsrcManager from request to callback: where a file is looked for, how
 * requests share a load, how often a bad download is tried again, what is delivered on failure,
 * and how long contents stay in memory. A test prepares files and server scripts, makes its
 * requests, steps frames until nothing is under way, and checks the recorded answers, server hits
 * and error reports. Finished loads belong to a generation that finishLoading() ends; within it a
 * repeated request is mostly answered inside the call, while sounds, clips and failed atlases
 * follow rules of their own.
 */
#include <atomic>
#include <future>
#include <thread>

#include <nlohmann/json.hpp>

#include "ResourceFixture.h"
#include "data/compati/def/FileInfoDef.h"
#include "platform/runtime/BackgroundWork.h"
#include "util/ObjectUtil.h"

namespace zubrix {
namespace {

using BitmapAnswers = Answers<Ref<const Bitmap>>;
using BytesAnswers = Answers<Ref<const Bytes>>;

std::string textOf(const Ref<const Bytes>& bytes) {
    return bytes ? std::string(asText(*bytes)) : "<none>";
}

// The size and hash are taken from the given content, so for this path just those bytes pass
// validation.
Ref<const RsrcManager::FileInfoTable> tableOf(const std::string& path, const std::string& content) {
    auto entry = std::make_shared<FileInfoDef>();
    entry->path = path;
    entry->size = static_cast<std::int32_t>(content.size());
    entry->hash = ObjectUtil::hashValueExt(toBytes(content));
    return std::make_shared<const RsrcManager::FileInfoTable>(RsrcManager::FileInfoTable{{path, entry}});
}

TEST_F(ResourceTest, RequestsShareOneReadAndAFinishedLoadAnswersInsideTheCall) {
    // The package and the cache hold the same name in different colours, so the colour of the
    // answer shows which one was read.
    putPackage("rsrc/a.png", png(PACKAGED));
    putCache("rsrc/a.png", png(CACHED));
    BitmapAnswers first, second, later;
    rsrc().loadBitmapData("rsrc/a.png", false, first.callback());
    rsrc().loadBitmapData("rsrc/a.png", false, second.callback());
    // The count is of waiting requests, not of files: two requests for one path make 2.
    EXPECT_EQ(rsrc().pendingCount(), 2);
    EXPECT_FALSE(rsrc().isLoaded());
    EXPECT_EQ(first.size() + second.size(), 0u) << "answered inside the request";
    settle();
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    // Compares the pointers, so equal pixels from two separate reads would not pass.
    EXPECT_EQ(first.content(), second.content()) << "one read for both";
    EXPECT_EQ(colourOf(first.content()), PACKAGED) << "the package comes before the cache";
    EXPECT_FALSE(first.failed());
    EXPECT_TRUE(rsrc().isLoaded());

    rsrc().loadBitmapData("rsrc/a.png", false, later.callback());
    // No frame has run since the request, so the answer must have come from inside the call.
    ASSERT_EQ(later.size(), 1u);
    EXPECT_EQ(later.content(), first.content());
    EXPECT_FALSE(later.failed());
    EXPECT_EQ(rsrc().pendingCount(), 0);
}

TEST_F(ResourceTest, ACallbackThatThrowsIsReportedAndTheOthersAreStillAnswered) {
    putPackage("rsrc/t.png", png(PACKAGED));
    BitmapAnswers after;
    // Registered first, so that the second callback is reached only if the exception is caught
    // between the two.
    rsrc().loadBitmapData("rsrc/t.png", false,
                          [](Ref<const Bitmap>, bool) { throw std::runtime_error("caller"); });
    rsrc().loadBitmapData("rsrc/t.png", false, after.callback());
    settle();
    EXPECT_EQ(after.size(), 1u);
    EXPECT_EQ(reports, std::vector<std::string>{"caller"});
    // The request whose callback threw must be counted as done too, or the manager would never be
    // loaded again.
    EXPECT_TRUE(rsrc().isLoaded());
}

TEST_F(ResourceTest, TwoKindsOfOnePathLoadApart) {
    const std::string picture = png(PACKAGED);
    putPackage("rsrc/b.png", picture);
    BitmapAnswers bitmap;
    BytesAnswers bytes;
    rsrc().loadBitmapData("rsrc/b.png", false, bitmap.callback());
    rsrc().loadByteArray("rsrc/b.png", bytes.callback());
    settle();
    ASSERT_EQ(bitmap.size(), 1u);
    ASSERT_EQ(bytes.size(), 1u);
    EXPECT_EQ(colourOf(bitmap.content()), PACKAGED);
    EXPECT_EQ(textOf(bytes.content()), picture);
    // A load is known by its kind as well as its path, so one file read as a picture and as bytes
    // makes two entries.
    EXPECT_EQ(rsrc().currentGeneration().size(), 2u);
}

TEST_F(ResourceTest, ADownloadIsCachedValidatedAndReadFromTheCacheNextTime) {
    const std::string picture = png(SERVED);
    // The blank in the name has to survive both the request address and the cache path; the server
    // and the cache see it unescaped.
    server.serve("/res/rsrc/c d.png", picture);
    rsrc().fileInfoList(tableOf("rsrc/c d.png", picture));
    BitmapAnswers answers;
    rsrc().loadBitmapData("rsrc/c d.png", false, answers.callback());
    settle();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(colourOf(answers.content()), SERVED);
    EXPECT_FALSE(answers.failed());
    EXPECT_EQ(cached("rsrc/c d.png"), picture);

    // Drops the contents in memory but leaves the cache files. Without it the next request would
    // be answered from memory and would not show that the cache is read.
    RsrcManager::clearCache();
    BitmapAnswers again;
    rsrc().loadBitmapData("rsrc/c d.png", false, again.callback());
    settle();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(colourOf(again.content()), SERVED);
    EXPECT_EQ(server.totalHits(), 1) << "the second run reads the cache copy";
    EXPECT_TRUE(reports.empty());
}

TEST_F(ResourceTest, ACacheCopyThatFailsValidationIsDeletedAndFetchedAgain) {
    const std::string good = png(SERVED);
    // The front is still the whole picture, so the copy is turned down for its size and not
    // because it cannot be decoded.
    putCache("rsrc/e.png", good + "tail");
    server.serve("/res/rsrc/e.png", good);
    rsrc().fileInfoList(tableOf("rsrc/e.png", good));
    BitmapAnswers answers;
    rsrc().loadBitmapData("rsrc/e.png", false, answers.callback());
    settle();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(colourOf(answers.content()), SERVED);
    EXPECT_FALSE(answers.failed());
    EXPECT_EQ(cached("rsrc/e.png"), good);
    // The one report is about the cache copy; the download that replaces it passes and adds none.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("cache file corruption rsrc/e.png"), std::string::npos) << reports[0];
    EXPECT_NE(reports[0].find("file size of rsrc/e.png was invalid"), std::string::npos) << reports[0];
}

// The server sends wrong bytes so many times before the right ones. Only a load whose every try failed
// delivers the dummy, and only then is it marked failed, also for later requests.
TEST_F(ResourceTest, WrongBytesAreRetriedFourTimesThenTheDummyIsDeliveredAsFailed) {
    const std::string good = png(SERVED);
    rsrc().fileInfoList(tableOf("rsrc/f.png", good));
    // A proper picture of the same length in another colour: it gets past the size check and fails
    // on the hash.
    const std::string wrong = png(CACHED);
    // With 4 wrong answers the fifth try gets the good one. With 5 all tries are used up and the
    // good answer is never asked for.
    for (const int wrongTries : {4, 5}) {
        SCOPED_TRACE(wrongTries);
        reports.clear();
        RsrcManager::clearCache();
        // Both stores are emptied, as otherwise the second round could be answered from the good
        // copy of the first.
        RsrcManager::clearFileCache();
        std::vector<ScriptedServer::Answer> script(wrongTries, {200, wrong});
        script.push_back({200, good});
        server.serve("/res/rsrc/f.png", script);
        // The server's counts run on through both rounds, so each round is measured from its own
        // start.
        const int hitsBefore = server.hits("/res/rsrc/f.png");
        BitmapAnswers answers, later;
        rsrc().loadBitmapData("rsrc/f.png", false, answers.callback());
        settle();
        ASSERT_EQ(answers.size(), 1u);
        // Five requests in both rounds: four wrong and one good, or five wrong.
        EXPECT_EQ(server.hits("/res/rsrc/f.png") - hitsBefore, 5);
        EXPECT_EQ(reports.size(), static_cast<std::size_t>(wrongTries));
        EXPECT_NE(reports.at(0).find("load error: rsrc/f.png, 1, "), std::string::npos) << reports[0];
        EXPECT_NE(reports.at(0).find("hash value of rsrc/f.png was invalid"), std::string::npos);
        const bool fiveFailed = wrongTries == 5;
        EXPECT_EQ(colourOf(answers.content()), fiveFailed ? DUMMY : SERVED);
        EXPECT_EQ(answers.failed(), fiveFailed);
        EXPECT_EQ(isCached("rsrc/f.png"), !fiveFailed) << "no copy that failed stays";
        rsrc().loadBitmapData("rsrc/f.png", false, later.callback());
        // Answered inside the call with the same failed flag, so a load that has used up its tries
        // is not started again within the generation.
        ASSERT_EQ(later.size(), 1u);
        EXPECT_EQ(later.failed(), fiveFailed);
        EXPECT_TRUE(rsrc().isLoaded());
    }
}

TEST_F(ResourceTest, FailedDownloadsEndInOneAnswerOfTheDummyOrNothing) {
    server.serve("/res/rsrc/err.png", {{500, "oops"}});
    server.serve("/res/rsrc/bad.json", "{not json");
    // The fixture writes a dummy for pictures but none for sounds, so this test supplies it.
    putPackage("rsrc/test/dummy.mp3", "ID3");
    BitmapAnswers missing, failing;
    BytesAnswers bytes;
    Answers<Ref<const Json>> layout;
    Answers<std::string> sound;
    rsrc().loadBitmapData("rsrc/none.png", false, missing.callback());
    rsrc().loadBitmapData("rsrc/err.png", false, failing.callback());
    rsrc().loadByteArray("rsrc/none.bin", bytes.callback());
    rsrc().loadLayoutData("rsrc/bad.json", layout.callback());
    rsrc().loadMP3("rsrc/none.mp3", sound.callback());
    settle();
    // These are assertions, not expectations, because content() below throws when there is no
    // answer.
    ASSERT_EQ(missing.size(), 1u);
    ASSERT_EQ(failing.size(), 1u);
    ASSERT_EQ(bytes.size(), 1u);
    ASSERT_EQ(layout.size(), 1u);
    ASSERT_EQ(sound.size(), 1u);
    EXPECT_EQ(colourOf(missing.content()), DUMMY);
    EXPECT_TRUE(missing.failed());
    EXPECT_EQ(colourOf(failing.content()), DUMMY);
    EXPECT_TRUE(failing.failed());
    // Bytes and layouts have no dummy, so a failed load of either gives null.
    EXPECT_EQ(bytes.content(), nullptr);
    EXPECT_TRUE(bytes.failed());
    EXPECT_EQ(layout.content(), nullptr) << "five tries that do not parse";
    EXPECT_TRUE(layout.failed());
    // The status is 200, but content that does not parse counts as a failed try like wrong bytes
    // do, so the file is fetched five times.
    EXPECT_EQ(server.hits("/res/rsrc/bad.json"), 5);
    // A sound is answered with the path of a file, here that of the packaged dummy.
    EXPECT_EQ(sound.content(), Folders::package() + "/rsrc/test/dummy.mp3");
    EXPECT_TRUE(sound.failed());
    EXPECT_TRUE(rsrc().isLoaded());

    BitmapAnswers later;
    rsrc().loadBitmapData("rsrc/none.png", false, later.callback());
    ASSERT_EQ(later.size(), 1u);
    EXPECT_EQ(colourOf(later.content()), DUMMY);
    EXPECT_TRUE(later.failed());
}

TEST_F(ResourceTest, AMissingDummyIsLookedForOnceInThePackageOnly) {
    Files::remove(Folders::package() + "/" + RsrcManager::DUMMY_BITMAP);
    BitmapAnswers answers;
    rsrc().loadBitmapData("rsrc/none.png", false, answers.callback());
    settle();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers.content(), nullptr);
    EXPECT_TRUE(answers.failed());
    // A 404 ends the download at the first try, unlike wrong bytes, which are fetched again.
    EXPECT_EQ(server.hits("/res/rsrc/none.png"), 1);
    EXPECT_EQ(server.totalHits(), 1) << "the dummy is never downloaded";
}

TEST_F(ResourceTest, AStalledAnswerEndsAtTheIdleTimeOut) {
    BitmapAnswers answers;
    // Moves the resource address below "/stall/", where the server holds each request until it is
    // released. This test never releases it, so the load can end only by the time-out.
    ApplicationSettings::setResourceUrlBase("http://" + server.host() + "/stall/");
    rsrc().loadBitmapData("rsrc/slow.png", false, answers.callback());
    // The clock may move only once the request has reached the server; earlier there would be no
    // waiting answer to time out.
    frameUntil([&] { return server.isStalling(); });
    ASSERT_TRUE(server.isStalling());
    frame();
    // The clock is virtual, so the whole time-out passes at once and the test does not wait for
    // it.
    Clock::advance(Http::DEFAULT_IDLE_TIMEOUT_MS);
    settle();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(colourOf(answers.content()), DUMMY);
    EXPECT_TRUE(answers.failed());
    EXPECT_TRUE(rsrc().isLoaded());
}

TEST_F(ResourceTest, NamesThatLeaveTheFoldersFailLikeMissingFilesAndTouchNothing) {
    putPackage("rsrc/ok.png", png(PACKAGED));
    // The target really exists, and in a colour other than the dummy's, so a path that got out of
    // the package folder would show in the answer.
    Files::write(root + "/outside.png", toBytes(png(SERVED)));
    // From the package folder "rsrc/../.." leads to root, where the outside picture lies; the last
    // path gets there through the name of an existing file. The third holds a zero character, so
    // its length of 12 is given, or the string would end at "rsrc/a".
    const std::vector<std::string> paths = {"rsrc/../../outside.png", "/etc/passwd",
                                            std::string("rsrc/a\0b.png", 12),
                                            "rsrc/ok.png/../../../outside.png"};
    for (const auto& path : paths) {
        SCOPED_TRACE(path);
        BitmapAnswers bitmap;
        BytesAnswers bytes;
        rsrc().loadBitmapData(path, false, bitmap.callback());
        rsrc().loadByteArray(path, bytes.callback());
        // A request without a callback must end like the others, which isLoaded() shows after the
        // loop.
        rsrc().loadBitmapData(path, true, nullptr);
        settle();
        ASSERT_EQ(bitmap.size(), 1u);
        EXPECT_EQ(colourOf(bitmap.content()), DUMMY);
        EXPECT_TRUE(bitmap.failed());
        ASSERT_EQ(bytes.size(), 1u);
        EXPECT_EQ(bytes.content(), nullptr);
        EXPECT_TRUE(bytes.failed());
    }
    // The names are turned down before a request is made, so the server never sees them.
    EXPECT_EQ(server.totalHits(), 0);
    EXPECT_TRUE(rsrc().isLoaded());
    EXPECT_FALSE(RsrcManager::getCacheFile("../outside.png"));
}

TEST_F(ResourceTest, APrizeImageComesFromThePrizeCacheElseFromThePrizeHost) {
    // In the cache a prize image lies below "prize/", so "l/p1.png" is stored as "prize/l/p1.png".
    // On the host the same kind of name is asked for below "/prizeimg/".
    putCache("prize/l/p1.png", png(CACHED));
    server.serve("/prizeimg/l/p2.png", png(SERVED));
    BitmapAnswers first, second;
    rsrc().loadBitmapData("l/p1.png", true, first.callback());
    rsrc().loadBitmapData("l/p2.png", true, second.callback());
    settle();
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(colourOf(first.content()), CACHED);
    EXPECT_EQ(colourOf(second.content()), SERVED);
    EXPECT_TRUE(isCached("prize/l/p2.png"));
    EXPECT_FALSE(isCached("l/p2.png"));
    // The one hit is for p2; p1 was found in the cache and needed no request.
    EXPECT_EQ(server.totalHits(), 1);
}

TEST_F(ResourceTest, ACacheThatCannotBeWrittenStillDeliversTheDownloadOnce) {
    const std::string picture = png(SERVED);
    server.serve("/res/rsrc/g.png", picture);
    server.serve("/res/rsrc/g.mp3", "ID3 served");
    putPackage("rsrc/test/dummy.mp3", "ID3");
    // A file where the cache folder should be.
    Files::write(RsrcManager::getCacheDirectory(), toBytes("not a folder"));
    BitmapAnswers bitmap;
    Answers<std::string> sound;
    rsrc().loadBitmapData("rsrc/g.png", false, bitmap.callback());
    rsrc().loadMP3("rsrc/g.mp3", sound.callback());
    settle();
    ASSERT_EQ(bitmap.size(), 1u);
    // The picture is made from the downloaded bytes, so it does not depend on the cache write.
    EXPECT_EQ(colourOf(bitmap.content()), SERVED);
    EXPECT_FALSE(bitmap.failed());
    ASSERT_EQ(sound.size(), 1u);
    EXPECT_EQ(sound.content(), Folders::package() + "/rsrc/test/dummy.mp3") << "a sound needs its copy";
    EXPECT_TRUE(sound.failed());
    // One report for each of the two downloads: a failed cache write is reported once and does not
    // lead to further tries.
    EXPECT_EQ(reports.size(), 2u);
    for (const auto& report : reports) EXPECT_NE(report.find("createCacheFile failed"), std::string::npos);
    // The two downloads may end in either order, so the picture's report can be the first or the
    // last.
    EXPECT_TRUE(reports.front().ends_with(" - rsrc/g.png") || reports.back().ends_with(" - rsrc/g.png"))
        << "a report names the cache path";
}

TEST_F(ResourceTest, CancelledLoadsAnswerOnceWithNothingWhileNeverCancelLoadsRunOn) {
    putPackage("rsrc/h.png", png(PACKAGED));
    server.serve("/res/rsrc/i.png", png(SERVED));
    server.serve("/zubrix_s/static/setting/setting.dat.57.13", "setting 57");
    BitmapAnswers read, downloading;
    BytesAnswers setting;
    rsrc().loadBitmapData("rsrc/h.png", false, read.callback());
    rsrc().loadBitmapData("rsrc/i.png", false, downloading.callback());
    rsrc().downloadGameSetting(57, setting.callback());
    // Answers the cancelled loads inside the call, before any frame has run, which is why the next
    // lines check without settle(). The setting download is not cancelled and goes on.
    rsrc().finishLoading();
    ASSERT_EQ(read.size(), 1u);
    ASSERT_EQ(downloading.size(), 1u);
    // A cancelled picture gives null and not the dummy, which is kept for loads that failed.
    EXPECT_EQ(read.content(), nullptr);
    EXPECT_TRUE(read.failed());
    EXPECT_TRUE(downloading.failed());
    EXPECT_TRUE(rsrc().isLoaded());
    EXPECT_TRUE(rsrc().currentGeneration().empty());
    // Runs the frames in which a cancelled read or transfer would deliver its late second answer.
    settle();
    EXPECT_EQ(read.size(), 1u) << "a cancelled load answers no more";
    EXPECT_EQ(downloading.size(), 1u);
    ASSERT_EQ(setting.size(), 1u);
    EXPECT_EQ(textOf(setting.content()), "setting 57");
    EXPECT_FALSE(setting.failed());
    EXPECT_EQ(cached("setting/setting.dat.13"), "setting 57");

    BitmapAnswers again;
    rsrc().loadBitmapData("rsrc/h.png", false, again.callback());
    settle();
    ASSERT_EQ(again.size(), 1u);
    // The cancelled load is not remembered as a failure, so the same path loads normally
    // afterwards.
    EXPECT_EQ(colourOf(again.content()), PACKAGED) << "a new generation loads anew";
}

TEST_F(ResourceTest, AGenerationKeepsItsContentsUntilTheNextEndsAndHoldersKeepTheirs) {
    putPackage("rsrc/kept.png", png(PACKAGED));
    putPackage("rsrc/dropped.bin", "bytes");
    BitmapAnswers kept;
    BytesAnswers dropped;
    rsrc().loadBitmapData("rsrc/kept.png", false, kept.callback());
    rsrc().loadByteArray("rsrc/dropped.bin", dropped.callback());
    settle();
    ASSERT_EQ(dropped.size(), 1u);
    // A weak reference watches the contents without keeping them alive.
    const Weak<const Bytes> unheld = dropped.content();
    // Drops the test's own reference, so that from here on the manager alone decides how long the
    // bytes live.
    dropped.list.clear();
    rsrc().finishLoading();
    EXPECT_FALSE(unheld.expired()) << "the previous generation stays in memory";
    BytesAnswers fresh;
    rsrc().loadByteArray("rsrc/dropped.bin", fresh.callback());
    // Still unanswered after the call: the previous generation is kept in memory but not searched,
    // so the file is read anew.
    EXPECT_EQ(fresh.size(), 0u) << "but is not found";
    settle();
    // Ends the second generation, and with it goes the one before. The bytes held by fresh are a
    // new object, so they do not keep the old one alive.
    rsrc().finishLoading();
    EXPECT_TRUE(unheld.expired());
    // The picture is from the same ended generation, but the test still holds it, so it stays
    // usable.
    EXPECT_EQ(colourOf(kept.content()), PACKAGED);
}

// Pictures are most of the memory: a generation keeps a picture's file, and its pixels only while a holder
// does, yet still answers a later request inside the call.
TEST_F(ResourceTest, AGenerationKeepsAPictureThatNobodyHoldsAsItsFile) {
    putPackage("rsrc/p.png", png(PACKAGED));
    BitmapAnswers first;
    rsrc().loadBitmapData("rsrc/p.png", false, first.callback());
    settle();
    ASSERT_EQ(first.size(), 1u);
    const Weak<const Bitmap> pixels = first.content();
    BitmapAnswers held;
    rsrc().loadBitmapData("rsrc/p.png", false, held.callback());
    ASSERT_EQ(held.size(), 1u);
    // The same pointer, not just the same pixels: while the picture is held no second one is
    // decoded.
    EXPECT_EQ(held.content(), first.content()) << "the same picture while it is held";
    first.list.clear();
    // Both recorders hold the one picture, so both must be emptied before it can go.
    held.list.clear();
    EXPECT_TRUE(pixels.expired());
    BitmapAnswers later;
    rsrc().loadBitmapData("rsrc/p.png", false, later.callback());
    // No frame has run, so the picture was decoded again inside the call.
    ASSERT_EQ(later.size(), 1u) << "answered inside the call";
    EXPECT_EQ(colourOf(later.content()), PACKAGED);
    EXPECT_FALSE(later.failed());
}

TEST_F(ResourceTest, AnAtlasThatFailedIsForgottenSoThatTheNextRequestLoadsItAnew) {
    // The picture's name is relative to the folder of the atlas, so it becomes rsrc/atlas/k.png,
    // which does not exist yet.
    putPackage("rsrc/atlas/k.xml", "<TextureAtlas imagePath=\"k.png\"/>");
    // An atlas callback takes three arguments, which callback() does not fit, so the list is
    // filled by hand with the description and the picture as a pair.
    Answers<std::pair<Xml, Ref<const Bitmap>>> answers;
    const auto request = [&] {
        rsrc().loadTextureAtlas("rsrc/atlas/k.xml",
                                [&](const Xml& xml, Ref<const Bitmap> image, bool failed) {
                                    answers.list.push_back({{xml, std::move(image)}, failed});
                                });
        settle();
    };
    request();
    ASSERT_EQ(answers.size(), 1u);
    // The description is delivered although its picture failed; the dummy stands in for the
    // picture, and the whole answer is marked failed.
    EXPECT_EQ(answers.content(0).first.name(), "TextureAtlas");
    EXPECT_EQ(colourOf(answers.content(0).second), DUMMY);
    EXPECT_TRUE(answers.failed(0));

    // Neither the failed atlas nor its failed picture is remembered, so adding the file is enough
    // for the next request in the same generation to succeed.
    putPackage("rsrc/atlas/k.png", png(PACKAGED));
    request();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(colourOf(answers.content(1).second), PACKAGED);
    EXPECT_FALSE(answers.failed(1));

    putPackage("rsrc/atlas/broken.atlas", "<unclosed");
    bool answered = false;
    rsrc().loadTextureAtlas("rsrc/atlas/broken.atlas",
                            [&](const Xml& xml, Ref<const Bitmap> image, bool failed) {
                                // exchange() returns the earlier value, so a second answer would
                                // fail here.
                                EXPECT_FALSE(std::exchange(answered, true));
                                // A description that does not parse names no picture, so the
                                // answer has an empty description and null in place of the dummy.
                                EXPECT_FALSE(xml);
                                EXPECT_EQ(image, nullptr);
                                EXPECT_TRUE(failed);
                            });
    settle();
    EXPECT_TRUE(answered);
    EXPECT_TRUE(rsrc().isLoaded());
}

TEST_F(ResourceTest, SoundsAndClipsAlwaysLoadAnewAndClipsAnswerAsFailed) {
    putPackage("rsrc/music/m.mp3", "ID3 packaged");
    server.serve("/res/rsrc/music/d.mp3", "ID3 served");
    Answers<std::string> sounds, downloaded;
    rsrc().loadMP3("rsrc/music/m.mp3", sounds.callback());
    // The second request for the same sound goes to the same recorder, so two entries are expected
    // below.
    rsrc().loadMP3("rsrc/music/m.mp3", sounds.callback());
    rsrc().loadMP3("rsrc/music/d.mp3", downloaded.callback());
    int clipAnswers = 0;
    const auto clip = [&](const LoadContent& content, bool failed) {
        ++clipAnswers;
        // The file exists, and still a clip is answered without content and as failed.
        EXPECT_TRUE(std::holds_alternative<std::monostate>(content));
        EXPECT_TRUE(failed);
    };
    putPackage("rsrc/anim/clip.bin", "clip");
    rsrc().loadClip("rsrc/anim/clip.bin", clip);
    rsrc().loadSoundClip("rsrc/anim/clip.bin", clip);
    // Clips too are answered in a later frame and not inside the request.
    EXPECT_EQ(clipAnswers, 0);
    settle();
    ASSERT_EQ(sounds.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(sounds.content(i), Folders::package() + "/rsrc/music/m.mp3");
        EXPECT_FALSE(sounds.failed(i));
    }
    ASSERT_EQ(downloaded.size(), 1u);
    // A downloaded sound is answered with the path of its cache copy, a packaged one with its path
    // in the package.
    EXPECT_EQ(downloaded.content(), RsrcManager::getCacheDirectory() + "/rsrc/music/d.mp3");
    EXPECT_EQ(cached("rsrc/music/d.mp3"), "ID3 served");
    EXPECT_EQ(clipAnswers, 2);
    EXPECT_TRUE(rsrc().isLoaded());
}

TEST_F(ResourceTest, AFilteredBitmapIsMadeOnceAndSharedWithLaterAnswers) {
    putPackage("rsrc/j.png", png(PACKAGED));
    const auto invert = [](const Bitmap& source) {
        Bitmap result(source.width(), source.height());
        // Flips the colour bits and keeps the alpha: 0xFF0000FF becomes 0xFFFFFF00. Setting one
        // pixel is enough, since colourOf() reads just that one.
        result.setPixel(0, 0, source.pixel(0, 0) ^ 0x00FFFFFF);
        return result;
    };
    const auto darken = [](const Bitmap& source) {
        return Bitmap(source.width(), source.height(), 0xFF000000);
    };
    BitmapAnswers plain, filtered, later;
    rsrc().loadFilteredBitmapData("rsrc/j.png", plain.callback());
    // Made while the first load is still under way: the earlier request without a filter gets the
    // plain picture, and this one the filtered.
    rsrc().loadFilteredBitmapData("rsrc/j.png", filtered.callback(), invert);
    EXPECT_EQ(rsrc().pendingCount(), 0) << "uncounted";
    settle();
    // The filtered picture is already there, so darken is not applied and the answer is the very
    // picture that invert made. It comes inside the call, with no frames in between.
    rsrc().loadFilteredBitmapData("rsrc/j.png", later.callback(), darken);
    ASSERT_EQ(plain.size(), 1u);
    ASSERT_EQ(filtered.size(), 1u);
    ASSERT_EQ(later.size(), 1u);
    EXPECT_EQ(colourOf(plain.content()), PACKAGED);
    EXPECT_EQ(colourOf(filtered.content()), PACKAGED ^ 0x00FFFFFF);
    EXPECT_EQ(later.content(), filtered.content());
}

// The worker decodes the picture; its answer still comes in the first frame after the file is in, however
// long the worker takes, so that a run repeats frame by frame.
TEST_F(ResourceTest, APictureIsAnsweredInTheFirstFrameEvenWhileTheWorkerIsBusy) {
    putPackage("rsrc/m.png", png(PACKAGED));
    std::promise<void> started;
    std::promise<void> release;
    // The shared future can be copied, and so can the lambda that holds it.
    const auto busy = BackgroundWork::run([&, released = release.get_future().share()] {
        started.set_value();
        released.wait();
    });
    // Makes sure that the worker is occupied before the picture is requested; otherwise the
    // picture could be decoded first and the test would show nothing.
    started.get_future().wait();
    BitmapAnswers answers;
    rsrc().loadBitmapData("rsrc/m.png", false, answers.callback());
    std::atomic<bool> inFrame = false;
    // Lets the worker go only once the flag is up, just before the frame starts, so the frame has
    // to wait for the picture instead of leaving it to a later one.
    std::thread releaser([&] {
        while (!inFrame) std::this_thread::yield();
        release.set_value();
    });
    inFrame = true;
    frame();
    // Joined before the assertions, as a failed assertion leaves the function, and destroying a
    // thread that has not been joined ends the process.
    releaser.join();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(colourOf(answers.content()), PACKAGED);
    EXPECT_FALSE(answers.failed());
    busy->wait();
}

TEST_F(ResourceTest, ALayoutIsParsedJson) {
    putPackage("rsrc/json/l.json", R"({"name": "l", "children": [1, 2]})");
    Answers<Ref<const Json>> answers;
    rsrc().loadLayoutData("rsrc/json/l.json", answers.callback());
    settle();
    ASSERT_EQ(answers.size(), 1u);
    // An assertion, since the next line dereferences the pointer.
    ASSERT_NE(answers.content(), nullptr);
    EXPECT_EQ(answers.content()->at("children").size(), 2u);
    EXPECT_FALSE(answers.failed());
}

}  // namespace
}  // namespace zubrix
