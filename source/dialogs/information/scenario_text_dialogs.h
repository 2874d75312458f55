// The two dialogs that show a scenario's own text beside its picture: the briefing during play
// ("SCENARIO BRIEFING", with the Documents button) and the end of the scenario ("END OF
// SCENARIO", the designer's text for the outcome). Both read the loaded scenario file once.
#pragma once

#include "dialogs/information/scenario_list.h"
#include "dialogs/information/text_lines_dialog.h"
#include "files/scenario_file.h"
#include "graphics/uber_bitmap.h"
#include "ui/base_dialog.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class StandardLargeButtonComponent;
struct ScenarioSummary;

inline constexpr int kGameDescriptionId = 32;
inline constexpr int kGameVictoryId = 34;
inline constexpr int kDescriptionRows = 18;
inline constexpr int kVictoryRows = 16;
inline constexpr int kDocumentsPicture = 1100;
inline constexpr int kNoDocumentsPicture = 2112;
// A shown line is never longer than this, whatever a line's length says.
inline constexpr int kScenarioTextLineLimit = 131;

// The scenario file the dialogs read: the loaded file's own path; a relative one is taken inside
// the active scenario folder. Empty when no file was loaded.
std::string describedScenarioPath();
// Reads the header of the game file at `path` into `header`; false (and `header` untouched) when
// the file does not open or is no readable game file. Every text of the header read comes back
// terminated; `summary`, when given, gets the summary stored after it.
bool readHeaderOfFile(std::string_view path, ScenarioHeader& header, ScenarioSummary* summary = nullptr);
// readHeaderOfFile, kept for the last few files read this way while each keeps its size and write
// time: a browser row seen again, and the briefing of the scenario just chosen, read nothing.
bool readKeptHeaderOfFile(std::string_view path, ScenarioHeader& header, ScenarioSummary* summary = nullptr);
// The kept header itself, shared rather than copied; null when the file does not read.
std::shared_ptr<const ScenarioHeader> keptHeaderOfFile(std::string_view path, ScenarioSummary* summary = nullptr);
// Forgets the kept headers and pictures.
void forgetKeptScenarioFiles();
// The scenario's picture: "<N>/<N>", N, "<M>/<M>", N without its version, then "kdts_bitmap", with
// N the scenario's name and M the name cut at " v."; the first that loads. A name that is no safe
// file name goes straight to "kdts_bitmap". False when nothing loaded (maximum text contrast, or
// no picture at all).
bool loadScenarioPicture(UberBitmap& picture, std::string_view scenarioName);
// The scenario's picture by the same lookup, kept by name and scenario folder: a browser stepping
// through rows and the briefing after it read the file once. A kept picture the bitmap cache has
// since freed is read again.
std::shared_ptr<UberBitmap> scenarioPicture(std::string_view scenarioName, std::string_view folderName);

// The outcome of the ended scenario from the victory points.
enum class ScenarioOutcome { Force1Wins, Force2Wins, Draw };
// level = (5 x margin) / (hexPoints + 1), truncating: below 0 force 1 won, above 0 force 2, at 0 a
// draw. `margin` is force 2's score minus force 1's; `hexPoints` both forces' victory hex points.
ScenarioOutcome scenarioOutcome(int margin, int hexPoints);
// The header text the outcome shows.
std::string_view outcomeText(const ScenarioHeader& header, ScenarioOutcome outcome);

class ScenarioTextDialog;

// One column of a scenario text dialog: the text on the left over its background, or on the right
// the scenario's picture over an invisible spacer that gives it the text column's height.
class ScenarioTextColumn : public TextLinesListPanel {
public:
    ScenarioTextColumn(ScenarioTextDialog& dialog, bool pictureSide, int rows, const char* name);
    const char* typeName() const override { return typeName_; }
    int rowCount() const override;
    std::string lineText(int row) const override;
    std::shared_ptr<BaseStackPanel> createDataPanel() override;
    void buildRowCells(BaseStackPanel& rowPanel, int row) override;
    void rebuildVisibleRows() override;
    // The height of the text rows shown at once: the picture side's spacer takes it.
    int shownRowsHeight() const;

    ScenarioTextDialog& dialog;
    bool pictureSide;
    const char* typeName_ = "ScenarioTextColumn";
};

// What the two dialogs share: the scenario's header (the loaded file's, read or kept, shared with
// the kept headers; a copy of `given` when the file does not read), its picture, the wrapped text
// and the two columns.
class ScenarioTextDialog : public BaseDialog {
public:
    explicit ScenarioTextDialog(const ScenarioHeader& given);
    void buildPanels() override;

    // The wrapped lines of the shown text.
    const std::vector<DescriptionLine>& lines() const { return lines_; }
    std::string lineText(int row) const;
    // Rebuilds both columns and the title from the header held.
    void refreshText();

    // Never changed once read: the kept headers may share it.
    std::shared_ptr<const ScenarioHeader> header;
    std::shared_ptr<UberBitmap> picture = std::make_shared<UberBitmap>();
    // Whether the loaded file was read (else the header given at construction is shown).
    bool fileRead = false;
    BaseStackPanel* titlePanel = nullptr;
    ScenarioTextColumn* leftColumn = nullptr;
    BaseStackPanel* pictureOuter = nullptr;
    ScenarioTextColumn* rightColumn = nullptr;
    BaseStackPanel* buttonPanel = nullptr;

protected:
    // The text of the header that the dialog shows.
    virtual std::string_view shownText() const = 0;
    virtual void buildTitle(BaseStackPanel& panel) = 0;
    virtual void buildButtons(BaseStackPanel& panel) = 0;
    virtual int visibleRows() const = 0;
    virtual const char* leftName() const = 0;
    virtual const char* rightName() const = 0;
    // The description puts a spacer between the columns and a background under the text.
    virtual bool descriptionLayout() const = 0;

private:
    void findPicture();
    void wrap();
    // Both columns' rows and the title from the lines already wrapped.
    void showText();

    // Inside *header, which the dialog holds.
    std::string_view text_;
    std::vector<DescriptionLine> lines_;
};

// The scenario briefing during play: the header given, re-read from the loaded file.
class GameDescription : public ScenarioTextDialog {
public:
    explicit GameDescription(const ScenarioHeader& given);
    int dialogId() const override { return kGameDescriptionId; }
    // The Documents button's picture: 1100 when the loaded game's scenario has a document.
    static int documentsPicture();

    StandardLargeButtonComponent* documentsButton = nullptr;

protected:
    std::string_view shownText() const override;
    void buildTitle(BaseStackPanel& panel) override;
    void buildButtons(BaseStackPanel& panel) override;
    int visibleRows() const override { return kDescriptionRows; }
    const char* leftName() const override { return "scenarioStack"; }
    const char* rightName() const override { return "descriptionStack"; }
    bool descriptionLayout() const override { return true; }
};

// The end of the scenario: the designer's text for the outcome.
class GameVictory : public ScenarioTextDialog {
public:
    GameVictory(const ScenarioHeader& given, ScenarioOutcome outcome);
    int dialogId() const override { return kGameVictoryId; }

    ScenarioOutcome outcome;

protected:
    std::string_view shownText() const override;
    void buildTitle(BaseStackPanel& panel) override;
    void buildButtons(BaseStackPanel& panel) override;
    int visibleRows() const override { return kVictoryRows; }
    const char* leftName() const override { return "GameVictoryStackPanelLeft"; }
    const char* rightName() const override { return "descriptionStack"; }
    bool descriptionLayout() const override { return false; }
};

// The menu command: the briefing of the loaded scenario, run to its end.
void openGameDescription();
// The end of the scenario: the map redrawn and presented, then the outcome's text run to its end.
void showGameVictory();
