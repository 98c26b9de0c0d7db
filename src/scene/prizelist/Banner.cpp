/*
 * Fills a carousel slot in two steps that end later, each through a callback tied to the slot's
 * life: init() queues the layout, which supplies `img`, and setDef() asks for the picture that
 * showPicture() puts into it.
 */
#include "scene/prizelist/Banner.h"

#include <string>

#include "data/compati/def/BannerDef.h"
#include "engine/Engine.h"
#include "engine/TaskQueue.h"
#include "engine/TextureCollector.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/display/Texture.h"
#include "platform/layout/LayoutResult.h"
#include "toolkit/util/DisplayUtil.h"

namespace zubrix {

void Banner::init() {
    Sprite::init();
    setName("banner");
    Engine::setupLayoutForTask(*queue, LAYOUT, whileAlive([this](const LayoutResult& result) {
        const auto root = as<DisplayObjectContainer>(result.object);
        if (!root) return;
        img = as<Image>(DisplayUtil::find(*root, "img"));
        addChild(root);
    }));
    // The queue is needed for this one task, so the slot keeps no pointer to it afterwards.
    queue = nullptr;
}

void Banner::setDef(const Ref<BannerDef>& def) {
    def_ = def;
    if (!def || def->imgPath.empty()) return;
    // The id travels with the request: if banner 7 is asked for and the slot moves on to 9, the
    // answer tagged "7" no longer matches def_ and is dropped.
    const auto tag = std::to_string(def->id);
    TextureCollector::loadTexture(def->imgPath, false, tag,
                                  whileAlive([this](const std::string& tag, Ref<Texture> texture) {
                                      if (def_ && std::to_string(def_->id) == tag)
                                          showPicture(std::move(texture));
                                  }));
}

void Banner::showPicture(Ref<Texture> texture) {
    if (!texture || !img) return;
    // The picture takes the placeholder's box, but not its slicing, which would stretch the middle of a
    // picture not drawn at its own size.
    const double width = img->width();
    const double height = img->height();
    img->setScale9Grid(std::nullopt);
    img->setTexture(std::move(texture));
    // The size read before the texture changed is set again, so a picture of another size is
    // scaled to the box.
    img->setWidth(width);
    img->setHeight(height);
}

}  // namespace zubrix
