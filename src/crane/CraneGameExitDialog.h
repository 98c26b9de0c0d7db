#pragma once

#include <functional>

#include "engine/CustomDialog.h"

namespace zubrix {

class CraneGame2d;
class DisplayObject;

// The base of the dialogs that confirm the end of a crane game: the player's own question whether to stop
// (Yes and No), the notice that every prize is won, and the notices that the time ran out before or during
// the play (Close). The game is hidden while one is shown, and the scene keeps the one open dialog until its
// close begins, so that a later end re-types it instead of opening a second one. Only subclasses are shown;
// they give the texts.
class CraneGameExitDialog : public CustomDialog {
public:
    static constexpr int USER_CANCEL = 1;
    static constexpr int ALL_GET = 2;
    static constexpr int TIME_OVER_BEFORE_PLAY = 3;
    static constexpr int TIME_OVER_BEFORE_PLAY_NOSEND = 4;
    static constexpr int TIME_OVER_PLAYING = 5;
    static constexpr int TIME_OVER_PLAYING_NOSEND = 6;

    // The answers of the player's question; NO_ANSWER when it closed otherwise (the back key), and for the
    // notices, which ask nothing.
    static constexpr int YES = 0;
    static constexpr int NO = 1;
    static constexpr int NO_ANSWER = -1;

    using CloseCallback = std::function<void(int answer)>;

    // Re-types the dialog; a question never replaces a notice.
    virtual void setType(int type, CloseCallback closeCb) {
        (void)type;
        (void)closeCb;
    }
    int type() const { return type_; }
    // The scene has lost the answer of a request and heads for the title once the pop-ups have gone; a
    // dialog that waits for that answer must let go then. Nothing here.
    virtual void sceneAnswerLost() {}

protected:
    explicit CraneGameExitDialog(CraneGame2d& scene);

    void change1Button();
    void change2Button();
    void procYes();
    void procNo();
    // Labels and places the buttons of the built layout and sets their handlers, which set the player's
    // answer.
    void wireButtons();
    Ref<DisplayObject> part(const char* name) const;

    void afterShowAnime(Sprite& shown) override;
    void procCloseCallback() override;
    void beforeCloseAnime() override;
    void afterCloseAnime() override;

    // The scene while it is alive; null once it has gone.
    Ref<CraneGame2d> getScene() const;

    int type_ = 0;
    Weak<CraneGame2d> scene;
    int pushBtnState = NO_ANSWER;
    CloseCallback typeCallback;
};

}  // namespace zubrix
