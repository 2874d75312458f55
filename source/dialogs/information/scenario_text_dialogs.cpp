// The scenario briefing and the end-of-scenario dialogs: the loaded file's header read once into a
// copy the dialog keeps, its text wrapped at 37 characters beside the scenario's picture.
#include "dialogs/information/scenario_text_dialogs.h"

#include "base/file_names.h"
#include "base/game_host.h"
#include "base/text_helpers.h"
#include "dialogs/units/list_dialog_parts.h"
#include "engine/victory_points.h"
#include "files/data_file_lookup.h"
#include "files/help_documents.h"
#include "files/scenario_file_stream.h"
#include "files/scenario_loading.h"
#include "fonts/font_table.h"
#include "graphics/bitmap_sets.h"
#include "graphics/standard_bitmaps.h"
#include "mapview/map_redraws.h"
#include "model/loaded_scenario.h"
#include "model/scenario_state.h"
#include "options/picture_options.h"
#include "panels/unit_panel_routing.h"
#include "text/game_text.h"
#include "ui/button_components.h"
#include "ui/decorations.h"
#include "ui/dialog_catalogue.h"
#include "ui/dialog_stack.h"
#include "ui/input_component.h"
#include "ui/stack_panels.h"
#include "ui/text_components.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>

namespace {

StaticStackPanel* addPanel(BaseStackPanel& parent, bool row, int alignment, int width, int height, int style,
                           const char* name, int marginX = -1, int marginY = -1)
{
    auto* panel = parent.addChildPanel(new StaticStackPanel(row, alignment, -1, -1, width, height, style, name));
    if (marginX >= 0)
        panel->marginX = marginX;
    if (marginY >= 0)
        panel->marginY = marginY;
    return panel;
}

// A text field of the header, terminated in place: a file may fill it to its last byte.
template <std::size_t N>
void terminateField(char (&field)[N])
{
    field[N - 1] = '\0';
}

}  // namespace

std::string describedScenarioPath()
{
    const std::string& loaded = loadedScenarioPath();
    if (loaded.empty())
        return {};
    // The shell keeps the full path of the loaded file; only a relative one needs the folder.
    const std::filesystem::path path(loaded);
    if (path.is_absolute() || getActiveScenarioFolder().empty())
        return loaded;
    return (std::filesystem::path(getActiveScenarioFolder()) / path).string();
}

namespace {

// The header of the game file at `path`, every text terminated; null when the file does not open
// or is no readable game file.
std::unique_ptr<ScenarioHeader> readTerminatedHeader(std::string_view path, ScenarioSummary& summary)
{
    if (path.empty())
        return nullptr;
    ScenarioFileReader reader;
    if (!reader.open(std::filesystem::path(std::string(path))))
        return nullptr;
    // Scratch buffers: the game in memory is not touched, whatever the file holds.
    auto scratch = std::make_unique<ScenarioFile>();
    auto read = std::make_unique<ScenarioHeader>();
    const int version = readScenarioHeader(*scratch, *read, summary, reader);
    reader.close();
    if (version == 0)
        return nullptr;
    terminateField(read->name);
    terminateField(read->description);
    terminateField(read->outcomesWin);
    terminateField(read->outcomesLose);
    terminateField(read->outcomesDraw);
    terminateField(read->forceName1);
    terminateField(read->forceName2);
    return read;
}

}  // namespace

bool readHeaderOfFile(std::string_view path, ScenarioHeader& header, ScenarioSummary* summaryOut)
{
    ScenarioSummary summary{};
    const std::unique_ptr<ScenarioHeader> read = readTerminatedHeader(path, summary);
    if (read == nullptr)
        return false;
    header = *read;
    if (summaryOut != nullptr)
        *summaryOut = summary;
    return true;
}

namespace {

// The picture column's height when the description's paper is missing.
constexpr int kPictureColumnHeight = 300;

struct KeptHeader {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written;
    std::shared_ptr<const ScenarioHeader> header;
    ScenarioSummary summary{};
};

// Never destroyed, like the picture registry the kept pictures sit in.
std::map<std::string, KeptHeader, std::less<>>& keptHeaders()
{
    static auto* kept = new std::map<std::string, KeptHeader, std::less<>>();
    return *kept;
}

std::map<std::string, std::shared_ptr<UberBitmap>, std::less<>>& keptPictures()
{
    static auto* kept = new std::map<std::string, std::shared_ptr<UberBitmap>, std::less<>>();
    return *kept;
}

}  // namespace

std::shared_ptr<const ScenarioHeader> keptHeaderOfFile(std::string_view path, ScenarioSummary* summary)
{
    // A header is 64 KiB: a few dozen rows are kept, not a whole folder of thousands.
    constexpr std::size_t kKeptHeaders = 48;
    std::error_code error;
    const std::filesystem::path file{std::string(path)};
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    const std::filesystem::file_time_type written = error ? std::filesystem::file_time_type{}
                                                          : std::filesystem::last_write_time(file, error);
    if (error) {
        ScenarioSummary read{};
        std::shared_ptr<const ScenarioHeader> header = readTerminatedHeader(path, read);
        if (header != nullptr && summary != nullptr)
            *summary = read;
        return header;
    }
    auto& kept = keptHeaders();
    if (const auto found = kept.find(path);
        found != kept.end() && found->second.size == size && found->second.written == written) {
        if (summary != nullptr)
            *summary = found->second.summary;
        return found->second.header;
    }
    KeptHeader read{size, written, nullptr, {}};
    read.header = readTerminatedHeader(path, read.summary);
    if (read.header == nullptr)
        return nullptr;
    if (summary != nullptr)
        *summary = read.summary;
    if (kept.size() >= kKeptHeaders)
        kept.clear();
    std::shared_ptr<const ScenarioHeader> header = read.header;
    kept.insert_or_assign(std::string(path), std::move(read));
    return header;
}

bool readKeptHeaderOfFile(std::string_view path, ScenarioHeader& header, ScenarioSummary* summary)
{
    const std::shared_ptr<const ScenarioHeader> kept = keptHeaderOfFile(path, summary);
    if (kept == nullptr)
        return false;
    header = *kept;
    return true;
}

void forgetKeptScenarioFiles()
{
    keptHeaders().clear();
    keptPictures().clear();
}

bool loadScenarioPicture(UberBitmap& picture, std::string_view scenarioName)
{
    const std::string name(boundedText(scenarioName.data(), std::min(scenarioName.size(), sizeof ScenarioHeader{}.name)));
    std::vector<std::string> names;
    // A name from a file becomes part of a path: only a plain file name is looked up.
    if (!name.empty() && isSafeFileName(name)) {
        const std::string cut = titleWithoutVersion(name);
        names = {name + "/" + name, name, cut + "/" + cut, cut};
    }
    names.emplace_back("kdts_bitmap");
    for (const std::string& candidate : names)
        if (loadSplashBackground(picture, candidate))
            return true;
    return false;
}

std::shared_ptr<UberBitmap> scenarioPicture(std::string_view scenarioName, std::string_view folderName)
{
    // At maximum text contrast no picture is shown, and none is kept.
    if (pictureOptions.textContrast == 2)
        return std::make_shared<UberBitmap>();
    auto* kept = &keptPictures();
    constexpr std::size_t kKeptPictures = 16;
    std::string key(boundedText(scenarioName.data(), std::min(scenarioName.size(), sizeof ScenarioHeader{}.name)));
    key.append(1, '\n').append(folderName);
    if (const auto found = kept->find(key); found != kept->end() && found->second->hasImage())
        return found->second;
    auto picture = std::make_shared<UberBitmap>();
    loadScenarioPicture(*picture, scenarioName);
    if (kept->size() >= kKeptPictures)
        kept->clear();
    (*kept)[key] = picture;
    return picture;
}

ScenarioOutcome scenarioOutcome(int margin, int hexPoints)
{
    // Wide arithmetic: a hostile file may carry points near the int limits.
    const long long divisor = static_cast<long long>(hexPoints) + 1;
    const long long level = divisor == 0 ? margin : 5LL * margin / divisor;
    if (level < 0)
        return ScenarioOutcome::Force1Wins;
    if (level > 0)
        return ScenarioOutcome::Force2Wins;
    return ScenarioOutcome::Draw;
}

std::string_view outcomeText(const ScenarioHeader& header, ScenarioOutcome outcome)
{
    switch (outcome) {
    case ScenarioOutcome::Force1Wins:
        return boundedText(header.outcomesWin, sizeof header.outcomesWin);
    case ScenarioOutcome::Force2Wins:
        return boundedText(header.outcomesLose, sizeof header.outcomesLose);
    case ScenarioOutcome::Draw:
        break;
    }
    return boundedText(header.outcomesDraw, sizeof header.outcomesDraw);
}

// ---- The columns ----

ScenarioTextColumn::ScenarioTextColumn(ScenarioTextDialog& dialog, bool pictureSide, int rows, const char* name)
    : TextLinesListPanel(name, DocumentFont), dialog(dialog), pictureSide(pictureSide)
{
    visibleRows = rows;
}

int ScenarioTextColumn::rowCount() const
{
    // The picture side holds one row: the spacer standing in for the text's rows.
    const auto lines = static_cast<int>(dialog.lines().size());
    return pictureSide ? std::min(lines, 1) : lines;
}

int ScenarioTextColumn::shownRowsHeight() const
{
    const int rows = std::min(static_cast<int>(dialog.lines().size()), visibleRows);
    // A text row is as high as the font's line with its spacing above and below, whatever it says.
    return rows * (dialogTextExtent(font, std::string()).height + 2 * font.Spacing);
}

std::string ScenarioTextColumn::lineText(int row) const { return dialog.lineText(row); }

std::shared_ptr<BaseStackPanel> ScenarioTextColumn::createDataPanel()
{
    auto panel = std::make_shared<StaticStackPanel>(false, pictureSide ? 3 : 7, -1, -1, -1, -1, 0,
                                                    "GameDescriptionData");
    panel->marginX = 0;
    panel->marginY = 0;
    return panel;
}

void ScenarioTextColumn::buildRowCells(BaseStackPanel& rowPanel, int row)
{
    // The text side's lines keep their own width at the row's left edge: a stretched line has no
    // width above it to take and would start in the column's middle, running over the picture.
    if (!pictureSide) {
        rowPanel.alignment = 1;
        TextLinesListPanel::buildRowCells(rowPanel, row);
        return;
    }
    // The picture side only needs the text column's height: one unseen spacer as high as the
    // rows shown beside it, rather than a hidden copy of every row to build, lay out and free.
    rowPanel.alignment = 0;
    auto* spacer = rowPanel.addChildPanel(new BaseComponent("rowsSpacer"));
    spacer->setPreferredSize(0, shownRowsHeight());
    spacer->visible = false;
    spacer->enabled = false;
}

void ScenarioTextColumn::rebuildVisibleRows()
{
    if (pictureSide && dataPanel != nullptr) {
        // At maximum contrast the picture gives way to the plain panel.
        if (pictureOptions.textContrast == 2 || !dialog.picture->hasImage()) {
            dataPanel->backgroundBitmap = nullptr;
        } else {
            // Scaled to the height of the description's paper, keeping its shape: at its own size
            // a large picture would push the dialog past the edges of a small window.
            const UberBitmap& picture = *dialog.picture;
            const int tall = std::min(picture.height(), descriptionBackgroundBitmap.hasImage()
                                                            ? descriptionBackgroundBitmap.height()
                                                            : kPictureColumnHeight);
            if (dataPanel->preferredWidth == kSizeFromContent && picture.height() > 0) {
                dataPanel->preferredWidth = dataPanel->width = picture.width() * tall / picture.height();
                dataPanel->preferredHeight = dataPanel->height = tall;
            }
            dataPanel->setBackground(dialog.picture.get(), false);
        }
    }
    TextLinesListPanel::rebuildVisibleRows();
}

// ---- The shared dialog ----

ScenarioTextDialog::ScenarioTextDialog(const ScenarioHeader& given)
    : BaseDialog({.restorePointerOnClose = true, .pointerTargetId = 0}),
      header(keptHeaderOfFile(describedScenarioPath()))
{
    showCloseBox = false;
    // Read once, into a header of the dialog's own: the live game's header stays as it is.
    fileRead = header != nullptr;
    if (!fileRead) {
        gameHost().logLine("Dialog:", "The scenario's text comes from the game in memory: its file was not read");
        header = std::make_shared<const ScenarioHeader>(given);
    }
}

std::string ScenarioTextDialog::lineText(int row) const
{
    if (row < 0 || static_cast<std::size_t>(row) >= lines_.size())
        return {};
    const DescriptionLine& line = lines_[static_cast<std::size_t>(row)];
    if (line.start < 0 || static_cast<std::size_t>(line.start) >= text_.size())
        return {};
    const auto length = static_cast<std::size_t>(std::clamp(line.length, 0, kScenarioTextLineLimit));
    return std::string(text_.substr(static_cast<std::size_t>(line.start), length));
}

void ScenarioTextDialog::findPicture()
{
    selectGraphicsFolder(boundedText(header->name, sizeof header->name), "");
    picture = scenarioPicture(boundedText(header->name, sizeof header->name), "");
}

void ScenarioTextDialog::wrap()
{
    text_ = shownText();
    lines_ = wrapDescription(text_, kNarrowDescriptionWidth, 1);
}

void ScenarioTextDialog::refreshText()
{
    wrap();
    showText();
}

void ScenarioTextDialog::showText()
{
    for (ScenarioTextColumn* column : {leftColumn, rightColumn}) {
        if (column == nullptr)
            continue;
        column->rowCountCache = -1;
        column->rebuildVisibleRows();
    }
    if (titlePanel != nullptr) {
        titlePanel->children.clear();
        buildTitle(*titlePanel);
    }
}

void ScenarioTextDialog::buildPanels()
{
    if (root != nullptr)
        return;
    root = std::make_shared<DialogStackPanel>(false, 0, -1, -1, -1, -1, 5, dialogName(dialogId()).data());
    root->paddingTop += 2;
    root->paddingBottom += 2;
    titlePanel = addPanel(*root, descriptionLayout() ? false : true, 1, -1, -1, 0, "titlePanel");
    root->addChildPanel(new TopFixedDividerComponent());
    auto* outer = addPanel(*root, true, 0, -1, kSizeStretch, 2, "outerPanel", 4, 4);
    findPicture();
    wrap();

    auto* main = addPanel(*outer, true, 0, -1, kSizeStretch, 0, "mainPanel");
    if (descriptionLayout())
        main = addPanel(*main, true, 0, -1, kSizeStretch, 0, "mainPanel");
    auto* unit = addPanel(*main, false, 0, -1, kSizeStretch, descriptionLayout() ? 0 : 2, "unitPanel");
    auto left = std::make_shared<ScenarioTextColumn>(*this, false, visibleRows(), leftName());
    left->typeName_ = descriptionLayout() ? "GameDescriptionStackPanelLeft" : "GameVictoryStackPanelLeft";
    leftColumn = left.get();
    unit->addChildPanel(left);
    leftColumn->dataPanel = leftColumn->addChildPanel(leftColumn->createDataPanel()).get();
    if (descriptionLayout()) {
        leftColumn->dataPanel->paddingTop += 10;
        leftColumn->dataPanel->paddingBottom += 10;
        leftColumn->dataPanel->setBackground(&descriptionBackgroundBitmap, false);
    }
    leftColumn->buildScrollBar(false);

    if (descriptionLayout())
        addPanel(*outer, false, 0, 10, -1, 0, "descriptionPanel");
    pictureOuter = addPanel(*outer, false, 3, kSizeStretch, kSizeStretch, 0, "descriptionBitmap");
    auto right = std::make_shared<ScenarioTextColumn>(*this, true, visibleRows(), rightName());
    right->typeName_ = descriptionLayout() ? "GameDescriptionStackPanelRight" : "GameVictoryStackPanelRight";
    rightColumn = right.get();
    pictureOuter->addChildPanel(right);
    rightColumn->dataPanel = rightColumn->addChildPanel(rightColumn->createDataPanel()).get();
    // The rows and the title once, from the text wrapped above.
    showText();
    root->addChildPanel(new BottomFixedDividerComponent(1));
    buttonPanel = addPanel(*root, true, 1, -1, -1, 0, "buttonPanel", 4, 0);
    buildButtons(*buttonPanel);
}

// ---- The briefing ----

GameDescription::GameDescription(const ScenarioHeader& given) : ScenarioTextDialog(given) {}

std::string_view GameDescription::shownText() const
{
    return boundedText(header->description, sizeof header->description);
}

void GameDescription::buildTitle(BaseStackPanel& panel)
{
    panel.addChildPanel(new TitleComponent(2, TitleFont, "Title", DESCRIPTION_STRING));
    panel.addChildPanel(new SubtitleComponent(2, SubtitleFont, "Title",
                                              std::string(boundedText(header->name, sizeof header->name))));
    if (documentsButton != nullptr)
        documentsButton->setImage(documentsPicture());
}

int GameDescription::documentsPicture()
{
    std::string path;
    int position = -1;
    // The loaded game's scenario decides, as the browser's button does.
    return findHelpDocument(boundedText(scenarioFile.header.name, sizeof scenarioFile.header.name), path, position)
               ? kDocumentsPicture
               : kNoDocumentsPicture;
}

void GameDescription::buildButtons(BaseStackPanel& panel)
{
    panel.children.clear();
    auto* exit = addExitButton(panel, 7, 0, EXIT_SCENARIOS_HELP);
    exit->setToolTipStatus(EXIT_SCENARIOS_INFO);
    documentsButton = addLargeButton(panel, documentsPicture(), 7);
    documentsButton->setToolTipText(DOC_SCENARIO_HELP);
    documentsButton->setToolTipStatus(DOC_SCENARIO_INFO);
    documentsButton->clickAction = [this](int, bool*) {
        std::string probe;
        int position = -1;
        if (!findHelpDocument(boundedText(scenarioFile.header.name, sizeof scenarioFile.header.name), probe, position))
            return true;
        // The document of the scenario this dialog describes.
        std::string path;
        position = -1;
        if (findHelpDocument(boundedText(header->name, sizeof header->name), path, position))
            gameHost().openDocument(path);
        return true;
    };
}

void openGameDescription() { showDialog(std::make_shared<GameDescription>(scenarioFile.header)); }

// ---- The end of the scenario ----

GameVictory::GameVictory(const ScenarioHeader& given, ScenarioOutcome outcome)
    : ScenarioTextDialog(given), outcome(outcome)
{
}

std::string_view GameVictory::shownText() const { return outcomeText(*header, outcome); }

void GameVictory::buildTitle(BaseStackPanel& panel)
{
    panel.addChildPanel(new TitleComponent(2, TitleFont, "Title", OUTCOMES_STRING));
    panel.addChildPanel(new SubtitleComponent(
        2, SubtitleFont, "Title", std::string(boundedText(scenarioFile.header.name, sizeof scenarioFile.header.name))));
}

void GameVictory::buildButtons(BaseStackPanel& panel)
{
    panel.children.clear();
    releaseInputFocus();
    auto* exit = addExitButton(panel, 7, 0, EXIT_SCENARIOS_HELP);
    exit->setToolTipStatus(EXIT_SCENARIOS_INFO);
}

void showGameVictory()
{
    drawMapView(1);
    if (gameHost().isMapScreenUp())
        refreshSelectedUnitPanels();
    gameHost().presentScreen();
    const ScenarioOutcome outcome = scenarioOutcome(victoryPointMargin(), victoryHexPoints(0) + victoryHexPoints(1));
    showDialog(std::make_shared<GameVictory>(scenarioFile.header, outcome));
}
