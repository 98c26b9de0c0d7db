/*
 * Turns the live particles of a system into textured quads in a single mesh batch. Each advance
 * steps the system first and then refills the batch. The quad count, the bounds and the drawing
 * all read that batch, so they show the particles as of the last advance, not the system's present
 * state.
 */
#include "toolkit/display/ParticleView.h"

#include <cmath>
#include <numbers>

#include "platform/display/MeshBatch.h"
#include "platform/display/Painter.h"
#include "platform/display/Texture.h"
#include "platform/particles/ParticleSystem.h"

namespace zubrix {

ParticleView::ParticleView(Ref<ParticleSystem> system, Ref<Texture> texture)
    : system_(std::move(system)), texture(std::move(texture)), batch(make<MeshBatch>()) {}

void ParticleView::init() {
    DisplayObject::init();
    setTouchable(false);
    batch->setTexture(texture);
    // Read once here: a blend changed in the config later does not reach the view.
    if (system_->config().blend == EmitterConfig::Blend::ADD) setBlendMode(BlendMode::Add);
}

int ParticleView::numQuads() const {
    return batch->numQuads();
}

void ParticleView::advanceTime(double seconds) {
    // Holds the system: a completion listener may dispose this view.
    const Ref<ParticleSystem> held = system_;
    held->advanceTime(seconds);
    if (!isDisposed()) rebuild();
}

void ParticleView::rebuild() {
    batch->clear();
    const double width = texture->width();
    const double height = texture->height();
    for (const auto& particle : system_->particles()) {
        if (width <= 0 || particle.size <= 0) continue;
        // The width alone sets the scale, so the picture keeps its proportions: size 32 on a 64 by
        // 128 texture gives 0.5 and a quad of 32 by 64.
        const double scale = particle.size / width;
        const double angle = particle.rotation * std::numbers::pi / 180;
        // Centred on the particle, turned about its centre.
        const Matrix placement = Matrix::translation(particle.x, particle.y) * Matrix::rotation(angle) *
                                 Matrix::scaling(scale, scale) * Matrix::translation(-width / 2, -height / 2);
        batch->addQuad(nullptr, placement, particle.color, particle.alpha);
    }
    requireRedraw();
}

Rectangle ParticleView::boundsIn(const DisplayObject* space) const {
    // An empty batch has no corners to measure, so the base class answers.
    if (batch->numQuads() == 0) return DisplayObject::boundsIn(space);
    return MeshBatch::boundsOfQuads({batch.get()}, transformationMatrixTo(space));
}

void ParticleView::render(Painter& painter) {
    painter.drawObject(*batch);
}

void ParticleView::onDispose() {
    batch->dispose();
    DisplayObject::onDispose();
}

}  // namespace zubrix
