#include "toolkit/display/ParticleView.h"

#include <algorithm>
#include <cmath>
#include <limits>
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
    if (batch->numQuads() == 0) return DisplayObject::boundsIn(space);
    const Matrix m = transformationMatrixTo(space);
    double left = std::numeric_limits<double>::infinity();
    double top = left;
    double right = -left;
    double bottom = -left;
    for (const auto& vertex : batch->quadVertices()) {
        const Point at = m.map({vertex.x, vertex.y});
        left = std::min(left, at.x);
        top = std::min(top, at.y);
        right = std::max(right, at.x);
        bottom = std::max(bottom, at.y);
    }
    return {left, top, right - left, bottom - top};
}

void ParticleView::render(Painter& painter) {
    painter.drawObject(*batch);
}

void ParticleView::onDispose() {
    batch->dispose();
    DisplayObject::onDispose();
}

}  // namespace zubrix
