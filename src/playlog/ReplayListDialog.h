#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "engine/CustomDialog.h"
#include "platform/core/Bytes.h"
#include "platform/core/Json.h"

namespace zubrix {

class DisplayObject;
class List;
class TextInput;

// The play logs kept on this device, newest first, each opening its replay; and the download of another
// log by its play id from the game server, which keeps it beside the others.
//
// What a caller can rely on:
// - A missing folder lists nothing; keeping a log makes the folder.
// - A download answered with no bytes says so and keeps nothing; bytes that do not read as a log keep
//   nothing either, and the connector reports them as an answer it could not read.
// - A row whose file does not read as a log, or cannot be replayed, opens nothing.
class ReplayListDialog : public CustomDialog {
public:
    static constexpr const char* LAYOUT = "ReplaySelectDialog";

    ReplayListDialog() = default;

    // The folder of the kept logs; none when the cache folder cannot hold it.
    static std::optional<std::string> folder();
    // Reads the answer's log and keeps it as PLAYID.cpl, replacing an older copy, then lists again. Throws
    // DecodeError for bytes that do not read as a log.
    void saveReplay(const Bytes& bytes);
    // Lists the folder again.
    void fillList();
    // The download of the play id typed in; nothing while the field is empty.
    void download();

    const Ref<List>& list() const { return list_; }
    const Ref<TextInput>& playIdInput() const { return inputPlayId; }

protected:
    void init() override;

private:
    void build(const Ref<DisplayObject>& root);

    std::shared_ptr<const Json> rowLayout;
    Ref<List> list_;
    Ref<TextInput> inputPlayId;
};

}  // namespace zubrix
