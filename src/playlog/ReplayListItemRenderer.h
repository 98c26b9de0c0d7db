#pragma once

#include <memory>
#include <string>

#include "platform/controls/ListItemRenderer.h"
#include "platform/core/Json.h"

namespace zubrix {

class ContainerButton;
struct FileEntry;

// A row of the kept play logs: a button that shows the file's name, when it was kept and its size, and
// carries its FileEntry in its helperObject, so that the list's bubbling "triggered" finds it.
class ReplayListItemRenderer : public ListItemRenderer {
public:
    static constexpr const char* ROW_LAYOUT = "ReplayListItem";

    // `layout` is the parsed row layout, with the button "btn" and its text "txtLabel".
    explicit ReplayListItemRenderer(std::shared_ptr<const Json> layout) : layout(std::move(layout)) {}

    // The row's text: the name, a line break, the local time of the change (year/month/day/  hours:minutes,
    // no zero padding), seven spaces and the size in bytes.
    static std::string labelOf(const FileEntry& entry);

    const Ref<ContainerButton>& button() const { return btn; }

protected:
    void initialize() override;
    void commitData() override;

private:
    std::shared_ptr<const Json> layout;
    Ref<ContainerButton> btn;
};

}  // namespace zubrix
