/*
 * Builds a single strip item and checks its measurements, then compares its parts with a second
 * copy of the same layout, and last sets two pictures in turn to see that the later one replaces
 * the earlier.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "ItemSceneApp.h"
#include "crane/CranePrizeListItem.h"
#include "platform/display/AssetManager.h"
#include "platform/display/Image.h"
#include "platform/display/Texture.h"
#include "platform/layout/LayoutBuilder.h"
#include "platform/runtime/Bitmap.h"
#include "toolkit/display/ContainerButton.h"

namespace zubrix {
namespace {

// Goes depth first and also enters containers without a name, so a named part below a nameless one
// is still visited.
void forEachNamed(const DisplayObjectContainer& parent,
                  const std::function<void(const DisplayObject&)>& visit) {
    for (int at = 0; at < parent.numChildren(); ++at) {
        const auto child = parent.childAt(at);
        if (!child->name().empty()) visit(*child);
        if (const auto container = as<DisplayObjectContainer>(child)) forEachNamed(*container, visit);
    }
}

// The strip's item is a key of 49.5 by 66 points on a nine-slice ground that shows all its layout draws; a
// square prize picture lies on the key in its own proportions, centred and under the won mark.
TEST(PrizeStrip, TheKeyShowsItsWholeLayoutAndASquarePictureUnstretched) {
    ItemSceneApp app;
    auto& scene = app.makeScene();
    const auto item = make<CranePrizeListItem>(scene, 0, 11);
    const auto key = as<ContainerButton>(DisplayUtil::find(*item, "btn"));
    ASSERT_TRUE(key);
    EXPECT_DOUBLE_EQ(key->buttonWidth(), 49.5);
    EXPECT_DOUBLE_EQ(key->buttonHeight(), 66);
    EXPECT_TRUE(key->scale9Grid());
    EXPECT_DOUBLE_EQ(item->width(), 49.5) << "the strip spaces its items by the key";

    // A fresh build of the layout serves as the list of names to look for; the item under test is
    // not touched by it.
    const auto layout = as<DisplayObjectContainer>(
        Engine::uiBuilder().create(Engine::assetManager().object(CranePrizeListItem::LAYOUT)));
    ASSERT_TRUE(layout);
    forEachNamed(*layout, [&item](const DisplayObject& part) {
        const auto shown = DisplayUtil::find(*item, part.name());
        EXPECT_TRUE(shown && !shown->isDisposed()) << part.name();
    });

    // Kept from before the first picture, for the comparison at the end.
    const auto ground = key->background();
    // Both sizes must end in the same box, which shows that the key decides the size and not the
    // texture.
    for (int side : {160, 120}) {
        item->setPrizeTexture(Texture::fromBitmap(Bitmap(side, side, 0xFFFF8A65)));
        // Looked up again in each round, because a new texture may come with a new image.
        const auto picture = as<Image>(DisplayUtil::find(*key, CranePrizeListItem::PICTURE));
        ASSERT_TRUE(picture);
        const auto box = picture->boundsIn(key.get());
        EXPECT_DOUBLE_EQ(box.width, 49.5 - 2 * CranePrizeListItem::PICTURE_PADDING) << side;
        EXPECT_DOUBLE_EQ(box.height, box.width) << side;
        // The key is 66 high, so its middle is at 33.
        EXPECT_DOUBLE_EQ(box.y + box.height / 2, 33) << side;
        // Children with a lower index are drawn first, so the mark stays on top of the picture.
        EXPECT_LT(key->childIndex(picture.get()), key->childIndex(DisplayUtil::find(*key, "imgGet").get()));
    }
    int pictures = 0;
    forEachNamed(*key, [&pictures](const DisplayObject& part) { pictures += part.name() == "imgPrize"; });
    EXPECT_EQ(pictures, 1) << "a later picture takes the place of the first";
    EXPECT_EQ(key->background(), ground) << "the key stays under the picture";
}

}  // namespace
}  // namespace zubrix
