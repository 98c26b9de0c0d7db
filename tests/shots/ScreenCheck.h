#pragma once

#include <string>
#include <vector>

namespace zubrix {

class Stage;

// What a player would see wrong in the texts of a screen, found by a walk of what the stage draws: a text
// that shows only some of its characters, a glyph outside its field, cut by a clip or by the screen's edge,
// or outside the picture that it is written on; a line broken inside a word or before a closing mark where
// the line had room for a better break; a text key shown in place of its text. Each fault names the
// object's path.
std::vector<std::string> faultsOnScreen(Stage& stage);

}  // namespace zubrix
