/*
 * Lists the blend modes that a slot passes to its quads.
 */
#pragma once

namespace zubrix::skeleton {

enum class BlendMode { Normal, Add };

}  // namespace zubrix::skeleton
