/*
 * Joins a stage to the window: pointer events become touches, advanceTime() advances those and
 * then sends enter-frame events, and render() draws when something has changed. The stage is drawn
 * into a FrameRecord first; only the areas that differ from the previous record are replayed into
 * a kept texture, which then goes to the window. If that texture cannot be made, frames are drawn
 * straight to the window, whole. The `exposed` flag forces a whole redraw, whatever the stage
 * itself reports.
 */
#include "platform/display/Display.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/display/EnterFrameEvent.h"
#include "platform/display/FragmentFilter.h"
#include "platform/display/FrameRecord.h"
#include "platform/display/GpuTexture.h"
#include "platform/display/OpaqueCover.h"
#include "platform/display/Painter.h"
#include "platform/display/Redraw.h"
#include "platform/display/RenderTexture.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchProcessor.h"
#include "platform/runtime/Bitmap.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Window.h"

namespace zubrix {
namespace {

// Every frame, over the whole stage; only the paths down to listeners are walked.
void collectListeners(DisplayObject& object, std::vector<Ref<DisplayObject>>& into) {
    if (!object.mayHearEnterFrame()) return;
    if (object.hasEventListener(Event::ENTER_FRAME)) into.push_back(refOf(&object));
    if (auto* container = dynamic_cast<DisplayObjectContainer*>(&object)) {
        for (const auto& child : container->children()) collectListeners(*child, into);
    }
}

}  // namespace

Display::Display(Ref<Stage> stage) : stage_(std::move(stage)) {}

Display::~Display() = default;

Ref<Display> Display::create(double stageWidth, double stageHeight, const RootFactory& makeRoot) {
    auto display = make<Display>(make<Stage>(stageWidth, stageHeight));
    if (makeRoot) {
        display->root_ = makeRoot();
        if (display->root_) display->stage_->addChildAt(display->root_, 0);
    }
    return display;
}

void Display::init() {
    Object::init();
    touches = make<TouchProcessor>(stage_);
    // Without an open window, or with one that has no width, the viewport takes the stage's own
    // size, and toStage() maps pixels to points one to one.
    const PixelSize size = Window::isOpen() ? Window::size() : PixelSize{};
    viewport_ = size.width > 0 ? Rectangle{0, 0, double(size.width), double(size.height)}
                               : Rectangle{0, 0, stage_->stageWidth(), stage_->stageHeight()};
    Input::pointer().connect(this, [this](const PointerEvent& event) { onPointer(event); });
    Window::exposed().connect(this, [this] { exposed = true; });
    // A finger that the app loses with the focus never comes up on it; what it pressed lets go untriggered.
    Window::deactivated().connect(this, [this] { touches->cancelTouches(); });
    redrawGeneration = Redraw::generation();
}

void Display::onDispose() {
    keptFrame.dispose();
    lastFrame.reset();
    touches->dispose();
    stage_->dispose();
    Object::onDispose();
}

void Display::setViewport(const Rectangle& viewport) {
    viewport_ = viewport;
    exposed = true;
}

Point Display::toStage(Point pixel) const {
    // With a viewport 200 pixels wide that starts at x 100 and a stage 400 points wide, pixel 150
    // maps to (150 - 100) * 400 / 200 = 100.
    return {(pixel.x - viewport_.x) * stage_->stageWidth() / viewport_.width,
            (pixel.y - viewport_.y) * stage_->stageHeight() / viewport_.height};
}

void Display::setTouchProcessor(Ref<TouchProcessor> processor) {
    // The old processor has to let go of its touches before it is replaced, since later pointer
    // events reach only the new one.
    touches->cancelTouches();
    touches = std::move(processor);
}

void Display::onPointer(const PointerEvent& event) {
    TouchPhase phase = TouchPhase::Hover;
    switch (event.phase) {
        case PointerPhase::Down: phase = TouchPhase::Began; break;
        case PointerPhase::Move: phase = TouchPhase::Moved; break;
        case PointerPhase::Up: phase = TouchPhase::Ended; break;
        case PointerPhase::Hover: phase = TouchPhase::Hover; break;
    }
    // The position is converted now, with the viewport that holds when the event arrives; a later
    // change of the viewport does not move it.
    touches->enqueue(event.id, phase, toStage(event.position));
}

void Display::advanceTime(double seconds) {
    // A listener may drop the last reference to this display or replace the touch processor, so
    // both are held until the method ends.
    const auto held = refOf(this);
    const auto processor = touches;
    processor->advanceTime(seconds);
    // Gathered before the first dispatch, so that listeners can add and remove objects without
    // disturbing the walk through the children. It comes after the touches, so objects that these
    // have added to the stage hear the event in the same frame.
    std::vector<Ref<DisplayObject>> listeners;
    collectListeners(*stage_, listeners);
    EnterFrameEvent event(seconds);
    for (const auto& object : listeners) {
        // An earlier listener may have disposed this object; the reference in the list keeps only
        // its memory.
        if (!object->isDisposed()) object->dispatchEvent(event);
    }
}

void Display::requireRedraw() {
    exposed = true;
}

bool Display::render() {
    // Any one of three things calls for drawing: the flag, a change on the stage, or a new redraw
    // generation. Otherwise the counters are cleared, so that they don't go on reporting the
    // previous frame.
    if (!Window::isOpen() ||
        (!exposed && !stage_->requiresRedraw() && redrawGeneration == Redraw::generation())) {
        drawCalls_ = 0;
        redrawnAreas_.clear();
        return false;
    }
    Window::awaitPresented();
    if (!drawStage()) return false;
    Window::present();
    return true;
}

PaintTarget Display::frameTarget(bool& kept) {
    const PixelSize size = Window::size();
    const Rectangle view{0, 0, stage_->stageWidth(), stage_->stageHeight()};
    kept = false;
    if (keepsFrames) {
        try {
            // A new window size needs a new texture. The last record goes with the old one,
            // because differences from it would be painted over pixels that the new texture does
            // not hold.
            if (!keptFrame || keptFrame->width() != size.width || keptFrame->height() != size.height) {
                keptFrame.dispose();
                lastFrame.reset();
                keptFrame = Owned(make<GpuTexture>(size.width, size.height));
                keptFrame->setOrigin(CodeOrigin::here());
            }
            kept = true;
            return {keptFrame->framebuffer(), size.width, size.height, viewport_, view, true};
        } catch (const std::runtime_error&) {
            // Drawn straight to the window from now on, whole.
            keepsFrames = false;
            keptFrame.dispose();
            lastFrame.reset();
        }
    }
    return {0, size.width, size.height, viewport_, view, false};
}

bool Display::drawStage() {
    auto& painter = Painter::shared();
    painter.resetDrawCalls();
    bool kept = false;
    const PaintTarget target = frameTarget(kept);
    auto record = std::make_unique<FrameRecord>();
    painter.pushTarget(target, record.get());
    painter.clear(stage_->color(), 1);
    painter.setCover(findOpaqueCover(*stage_, target.view));
    painter.drawObject(*stage_);
    painter.setCover(nullptr);
    // Flushed before the records are compared, so that drawing still waiting in a batch is not
    // missed.
    painter.flush();
    // Painting only the differences needs a texture that still holds the previous frame, a record
    // of that frame, and the same target as then. If one of them is lacking, the whole view is
    // replayed.
    const bool whole = exposed || !kept || !lastFrame || !(lastTarget == target);
    redrawnAreas_.clear();
    if (whole) {
        painter.replay(*record, std::nullopt);
        redrawnAreas_.push_back(target.view);
    } else {
        for (const auto& area : record->changedSince(*lastFrame)) {
            // Changes outside the stage's view are not painted; if nothing else changed, the list
            // stays empty.
            const Rectangle onStage = area.intersected(target.view);
            if (onStage.isEmpty()) continue;
            painter.replay(*record, onStage);
            redrawnAreas_.push_back(onStage);
        }
    }
    painter.popTarget();
    FragmentFilter::endFrame();
    drawCalls_ = painter.drawCalls();
    // The flag, the stage's marks and the generation are all brought up to date here, after the
    // drawing, so that render() stays idle until one of them changes again.
    exposed = false;
    stage_->markDrawn();
    redrawGeneration = Redraw::generation();
    record->forgetDrawing();
    // Without a kept texture no record is held either, which makes the next frame a whole one.
    lastFrame = kept ? std::move(record) : nullptr;
    lastTarget = target;
    // Nothing differs from what the window shows already, so render() does not present.
    if (redrawnAreas_.empty()) return false;
    if (kept) showKeptFrame();
    return true;
}

void Display::showKeptFrame() {
    auto& painter = Painter::shared();
    const PixelSize size = Window::size();
    const Rectangle all{0, 0, double(size.width), double(size.height)};
    // The view equals the window's size in pixels, so the corners below are given in pixels, and
    // the kept texture covers the window one to one.
    painter.pushTarget({0, size.width, size.height, all, all, false});
    painter.pushState();
    painter.state() = {};
    // The window's old pixels have to be replaced, not blended with.
    painter.state().blendMode = BlendMode::None;
    const auto right = static_cast<float>(size.width);
    const auto bottom = static_cast<float>(size.height);
    const MeshVertex corners[] = {{0, 0, 0, 0}, {right, 0, 1, 0}, {0, bottom, 0, 1}, {right, bottom, 1, 1}};
    painter.drawQuads(corners, keptFrame.get().get());
    painter.popState();
    painter.popTarget();
}

Bitmap Display::shownPicture() {
    // Frames drawn straight to the window leave no texture to read, so the stage is drawn anew.
    if (!keptFrame) return captureStage();
    const Bitmap whole = keptFrame->read();
    // The kept texture covers the whole window, and only the viewport is copied out of it: with a
    // viewport at x 100, column 0 of the picture comes from column 100. A size that rounds to 0
    // becomes 1.
    const int width = std::max(1, static_cast<int>(std::lround(viewport_.width)));
    const int height = std::max(1, static_cast<int>(std::lround(viewport_.height)));
    Bitmap picture(width, height);
    const int left = static_cast<int>(std::lround(viewport_.x));
    const int top = static_cast<int>(std::lround(viewport_.y));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture.setPixel(x, y, whole.pixel(left + x, top + y));
    return picture;
}

Bitmap Display::captureStage() {
    const int width = std::max(1, static_cast<int>(std::lround(viewport_.width)));
    const int height = std::max(1, static_cast<int>(std::lround(viewport_.height)));
    const auto target = RenderTexture::create(width, height);
    target->drawBundled([&] {
        auto& painter = Painter::shared();
        painter.pushState();
        // Fits the stage to the bitmap: 400 points on 800 pixels give a factor of 2. The
        // viewport's position plays no part, as the bitmap holds the stage alone.
        painter.state().matrix =
            Matrix::scaling(width / stage_->stageWidth(), height / stage_->stageHeight());
        painter.clear(stage_->color(), 1);
        painter.drawObject(*stage_);
        painter.popState();
    });
    return target->toBitmap();
}

Bitmap Display::drawToBitmap(DisplayObject& object, int width, int height) {
    const auto target = RenderTexture::create(width, height);
    target->drawBundled([&] { Painter::shared().drawObjectAt(object, {}, 1); });
    return target->toBitmap();
}

void Display::restoreContext() {
    GpuTexture::restoreAll();
    // Makes the next render() paint everything, even if nothing on the stage has changed.
    exposed = true;
}

}  // namespace zubrix
