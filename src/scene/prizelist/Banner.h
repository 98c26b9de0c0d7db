#pragma once

#include <functional>

#include "platform/display/Sprite.h"

namespace zubrix {

class Image;
class TaskQueue;
struct BannerDef;

// One slot of the banner carousel: a banner's picture in the carousel's frame. Until a banner's picture
// arrives it shows the layout's plain placeholder; a picture that arrives after the slot has moved on to
// another banner is dropped.
class Banner : public Sprite {
public:
    static constexpr const char* LAYOUT = "BannerListItem";
    static constexpr double WIDTH = 640;
    static constexpr double HEIGHT = 260;

    // The slot's layout is built as a task of the queue.
    explicit Banner(TaskQueue& queue) : queue(&queue) {}

    const Ref<BannerDef>& def() const { return def_; }
    void setDef(const Ref<BannerDef>& def);

protected:
    void init() override;

private:
    void showPicture(Ref<class Texture> texture);

    TaskQueue* queue;
    Ref<BannerDef> def_;
    Ref<Image> img;
};

}  // namespace zubrix
