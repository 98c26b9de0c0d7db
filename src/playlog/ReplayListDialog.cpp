/*
 * Shows the kept play logs, newest first, and opens the chosen one as a replay. init loads the
 * dialog's layout together with the row layout, and build connects the controls and fills the
 * list. A download by play id ends in saveReplay, which writes the log into the same folder and
 * has fillList read that folder again. The folder may be unavailable, and each user of folder()
 * handles that in its own way.
 */
#include "playlog/ReplayListDialog.h"

#include <algorithm>
#include <charconv>
#include <utility>
#include <vector>

#include "data/GameSetting.h"
#include "engine/RsrcManager.h"
#include "net/HttpConnector.h"
#include "phys/CranePlayLogData.h"
#include "platform/controls/List.h"
#include "platform/controls/ListCollection.h"
#include "platform/controls/TextInput.h"
#include "platform/controls/VerticalLayout.h"
#include "platform/core/Trace.h"
#include "platform/display/Event.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/Files.h"
#include "playlog/CraneGame4LogCheck.h"
#include "playlog/ReplayListItemRenderer.h"
#include "toolkit/display/ContainerButton.h"
#include "toolkit/text/ColorTextField.h"
#include "toolkit/util/DisplayUtil.h"
#include "ui/MessageDialog.h"

namespace zubrix {
namespace {

constexpr double ROW_GAP = 8;
constexpr double FOLDER_FIELD_GROWTH = 10;
constexpr const char* INPUT_FONT = "std_thin";
constexpr double PATH_FONT_SIZE = 18;
constexpr double PLAY_ID_FONT_SIZE = 28;

// The inputs show their one line of text in the dialog's own ink.
void useDialogText(TextInput& input, double fontSize) {
    // fontSize is captured by value because the input keeps the factory after this function has
    // returned.
    input.setTextFactory([fontSize] {
        auto field = make<ColorTextField>(0, 0, "", INPUT_FONT, fontSize, CustomDialog::INPUT_COLOR);
        field->setBasefont(INPUT_FONT);
        field->setOnelineMode(true);
        // A long folder path shrinks to fit rather than leave the field empty.
        field->setOptions({false, true});
        return Ref<DisplayObject>(field);
    });
}

// A play id as typed; text that is no number is 0.
std::int32_t playIdOf(const std::string& text) {
    std::int32_t id = 0;
    // The whole text has to be the number: "12a" stops at the "a" and gives 0, as do " 12" and
    // "+12". "3000000000" does not fit 32 bits and gives 0 too, while "-5" is read as -5.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    return error == std::errc() && end == text.data() + text.size() ? id : 0;
}

}  // namespace

std::optional<std::string> ReplayListDialog::folder() {
    return RsrcManager::getCacheFile(CranePlayLogData::FOLDER);
}

void ReplayListDialog::init() {
    CustomDialog::init();
    loadLayoutWithRows(LAYOUT, ReplayListItemRenderer::ROW_LAYOUT,
                       [this](const Ref<DisplayObject>& root, std::shared_ptr<const Json> rows) {
                           // Has to be stored before build runs, which gives up without it and
                           // hands it to the row factory.
                           rowLayout = std::move(rows);
                           build(root);
                       });
}

void ReplayListDialog::build(const Ref<DisplayObject>& root) {
    sprite = as<Sprite>(root);
    // Without a root sprite or a row layout the dialog disposes itself before it was shown.
    // Controls missing further down only lose their function.
    if (!sprite || !rowLayout) {
        trace("the replay list could not be built");
        dispose();
        return;
    }
    if (const auto path = as<TextInput>(DisplayUtil::find(*sprite, "inputReplayFileDir"))) {
        useDialogText(*path, PATH_FONT_SIZE);
        path->setText(folder().value_or(std::string()));
        path->setEditable(false);
        path->setHeight(path->height() + FOLDER_FIELD_GROWTH);
    }
    inputPlayId = as<TextInput>(DisplayUtil::find(*sprite, "inputPlayId"));
    if (inputPlayId) useDialogText(*inputPlayId, PLAY_ID_FONT_SIZE);
    list_ = as<List>(DisplayUtil::find(*sprite, "list"));
    if (list_) {
        auto layout = make<VerticalLayout>();
        layout->setGap(ROW_GAP);
        list_->setLayout(layout);
        // The factory holds its own reference to the row layout, so rows can be made without
        // reaching back into the dialog.
        list_->setItemRendererFactory([row = rowLayout] { return make<ReplayListItemRenderer>(row); });
        // One listener on the list serves all the rows, with the pressed button as the event's
        // target. The pointer form of any_cast gives null for a button that carries no FileEntry,
        // so other triggers are ignored instead of throwing.
        list_->addEventListener(Event::TRIGGERED, this, [](Event& event) {
            const auto* button = dynamic_cast<ContainerButton*>(event.target());
            const auto* entry = button ? std::any_cast<FileEntry>(&button->helperObject) : nullptr;
            if (entry) CraneGame4LogCheck::openFile(entry->path);
        });
    }
    if (const auto button = DisplayUtil::find(*sprite, "btnDL"))
        button->addEventListener(Event::TRIGGERED, this, [this](Event&) { download(); });
    if (const auto button = DisplayUtil::find(*sprite, "btnClose"))
        button->addEventListener(Event::TRIGGERED, this, [this](Event&) { procClose(); });
    show();
    fillList();
}

void ReplayListDialog::fillList() {
    const auto path = folder();
    // Returning here leaves the list's present rows as they are.
    if (!list_ || !path || !Files::isFolder(*path)) return;
    std::vector<FileEntry> files;
    for (auto& entry : Files::list(*path))
        if (!entry.isFolder) files.push_back(std::move(entry));
    // Files with equal times keep the order of the listing: times 10, 30, 30 become the two 30s in
    // their listed order, then 10.
    std::stable_sort(files.begin(), files.end(),
                     [](const FileEntry& a, const FileEntry& b) { return a.modified > b.modified; });
    std::vector<std::any> items(files.begin(), files.end());
    // The list needs a row's size before it has measured any, or it would never show the first one.
    if (!items.empty()) list_->setTypicalItem(items.front());
    // Moves items away, so the typical item has to be taken from it earlier.
    list_->setDataProvider(make<ListCollection>(std::move(items)));
}

void ReplayListDialog::download() {
    if (!inputPlayId || inputPlayId->text().empty()) return;
    HttpConnector::main().getReplay(playIdOf(inputPlayId->text()),
                                    whileAlive([this](const Bytes& bytes) { saveReplay(bytes); }));
}

void ReplayListDialog::saveReplay(const Bytes& bytes) {
    if (bytes.empty()) {
        MessageDialog::show(MessageDialog::TYPE_MESSAGE, GameSetting::getUIText("replay.notfound"));
        return;
    }
    // Read before anything is written, so a reply that throws here leaves no file. The name comes
    // from the id inside the log, not from the typed one: playId 123 gives "123" plus the
    // extension.
    const auto log = CranePlayLogData::read(bytes);
    const auto base = folder();
    const auto file =
        base ? Files::resolve(*base, std::to_string(log.playId) + CranePlayLogData::FILE_EXTENSION)
             : std::nullopt;
    // Reached both without a folder and when the name does not resolve inside it.
    if (!file) throw IoError("no folder to keep the play log in");
    // Stores the log as write() puts it out again, not the received bytes.
    Files::write(*file, log.write());
    fillList();
}

}  // namespace zubrix
