#pragma once

// The easing formulas that tweens and skeletal timelines share: progress 0..1 in, eased progress out. They
// round at their ends, so callers that must land exactly on 0 and 1 pin them there.
namespace zubrix::easing {

double cubicIn(double progress);
double cubicOut(double progress);
// Back swings a tenth of the way past its ends.
double backIn(double progress);
double backOut(double progress);
double elasticIn(double progress);
double elasticOut(double progress);
double bounceIn(double progress);
double bounceOut(double progress);

}  // namespace zubrix::easing
