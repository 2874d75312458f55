// The rows of the combat chart: the two lists and the builder that reads them out of the report
// lines combat wrote while it fought the battle.
#include "dialogs/combat_chart_rows.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "text/game_text.h"

std::vector<CombatReportRecord>& chartAttackerRows()
{
    static std::vector<CombatReportRecord> rows;
    return rows;
}

std::vector<CombatReportRecord>& chartDefenderRows()
{
    static std::vector<CombatReportRecord> rows;
    return rows;
}

int chartAttackerRowCount() { return static_cast<int>(chartAttackerRows().size()); }
int chartDefenderRowCount() { return static_cast<int>(chartDefenderRows().size()); }

namespace {

constexpr std::size_t npos = std::string::npos;
// A count read from a line is kept below this, so sums of counts never overflow.
constexpr long long kNumberCap = 999999999;

struct RolePhrase {
    const char* const* phrase;
    const char* abbreviation;
};

// Tested in this order: the first one found names the role, so the longer phrases that end in
// "attacks" come before "attacks" itself.
const std::array<RolePhrase, 11> kAttackerRoles{{
    {&ESCORT_SUPPORTS_STRING, "Es"},
    {&LIMITED_ATTACKS_STRING, "L"},
    {&AIRFIELD_ATTACKS_STRING, "F"},
    {&BRIDGE_ATTACKS_STRING, "Br"},
    {&PORT_ATTACKS_STRING, "P"},
    {&NUCLEAR_ATTACKS_STRING, "N"},
    {&BOMBARDMENT_ATTACKS_STRING, "S"},
    {&SUPPORTS_THE_ATTACK_STRING, "S/2"},
    {&BOMBARDS_TARGET_STRING, "B"},
    {&ATTACKS_STRING, "A"},
    {&BLOCKED_RETREAT_STRING, "BLK"},
}};

const std::array<RolePhrase, 3> kDefenderRoles{{
    {&DEFENDS_STRING, "D"},
    {&SUPPORTS_THE_DEFENSE_STRING, "S/2"},
    {&INTERCEPT_SUPPORTS_STRING, "I"},
}};

bool contains(std::string_view text, std::string_view part) { return text.find(part) != npos; }

// The digits at `at` as a number; no digit there reads as 0.
long long numberAt(std::string_view text, std::size_t at)
{
    long long value = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0; ++at)
        value = std::min(kNumberCap, value * 10 + (text[at] - '0'));
    return value;
}

int digitAt(std::string_view text, std::size_t at)
{
    return at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0 ? text[at] - '0' : 0;
}

// The whole number after the phrase and its blank; -1 when the phrase is missing.
long long numberAfter(std::string_view text, std::string_view phrase)
{
    const std::size_t at = text.find(phrase);
    if (at == npos)
        return -1;
    return numberAt(text, at + phrase.size() + 1);
}

// A role line starts with the force name and a blank; the rest follows.
std::string_view afterForce(std::string_view line, std::string_view force)
{
    const std::size_t from = force.size() + 1;
    return from < line.size() ? line.substr(from) : std::string_view();
}

// The text before the blank that precedes `at` (or before `at` when no blank stands there).
std::string_view nameBefore(std::string_view text, std::size_t at)
{
    at = std::min(at, text.size());
    if (at > 0 && text[at - 1] == ' ')
        --at;
    return text.substr(0, at);
}

bool inRounds(long long round) { return round >= 0 && round < kChartRounds; }

ChartCell* roundCell(CombatReportRecord& row, long long round)
{
    return inRounds(round) ? &row.cells[static_cast<std::size_t>(kChartFirstRoundCell + round)] : nullptr;
}

// Cell index from 3 (R1) to 13 (after R10); anything else is no cell.
ChartCell* cellAt(CombatReportRecord& row, long long index)
{
    return index >= kChartFirstRoundCell && index < kChartCells ? &row.cells[static_cast<std::size_t>(index)]
                                                                : nullptr;
}

std::uint32_t cooperationFill(std::string_view text, std::string_view noCooperation, std::string_view limited)
{
    if (contains(text, noCooperation))
        return kChartBlack;
    if (contains(text, limited))
        return kChartSilver;
    return kChartGold;
}

class ChartBuilder {
public:
    explicit ChartBuilder(const ChartReportLines& report) : report_(report), lines_(report.lines)
    {
        // All lines in one block, each closed by a 0 byte, so the lines holding a phrase are found
        // in one search of the block rather than one search per line.
        std::size_t bytes = 0;
        for (const std::string& line : lines_)
            bytes += line.size() + 1;
        joined_.reserve(bytes);
        lineStarts_.reserve(lines_.size());
        for (const std::string& line : lines_) {
            lineStarts_.push_back(joined_.size());
            joined_ += line;
            joined_ += '\0';
        }
    }

    void run()
    {
        readSides();
        readHeader();
        collectAttackers();
        collectDefenders();
        evaporatedLines_ = linesWith(HAS_DISBANDED_STRING);
        collectEvaporated(attacker_, attackers_, attackerNames_, attackerSide_, attackerCooperation_);
        collectEvaporated(defender_, defenders_, defenderNames_, defenderSide_, defenderCooperation_);
        spreadRoles();
        readRoundBoundaries();
        // Only a line with an event phrase marks a unit: those few lines are read for each row.
        const std::vector<int> attackerEvents =
            linesWithAny({HAS_DISBANDED_STRING, BREAKS_OFF_ATTACK_STRING, ADVANCES_STRING, NAVAL_DAMAGE_STRING});
        for (CombatReportRecord& row : attackers_)
            markAttackerEvents(row, attackerEvents);
        const std::vector<int> defenderEvents = linesWithAny(
            {HAS_DISBANDED_STRING, RETREATS_STRING, ENTERS_THE_BATTLE_STRING, NAVAL_DAMAGE_STRING});
        for (CombatReportRecord& row : defenders_)
            markDefenderEvents(row, defenderEvents);
        markBridgeResult();
        markSubdividedUnits();
        if (report_.landBattle)
            markHeld();
    }

private:
    int lineCount() const { return static_cast<int>(lines_.size()); }

    int findLine(std::string_view text, int from = 0) const
    {
        for (int line = std::max(from, 0); line < lineCount(); ++line)
            if (contains(lines_[static_cast<std::size_t>(line)], text))
                return line;
        return -1;
    }

    // The indices of the lines that contain `text`, each once, in order: one search of the block,
    // remembered for the phrases asked for again.
    const std::vector<int>& linesWith(std::string_view text) const
    {
        const auto known = linesWithCache_.find(std::string(text));
        if (known != linesWithCache_.end())
            return known->second;
        return linesWithCache_.emplace(std::string(text), searchLinesWith(text)).first->second;
    }

    std::vector<int> searchLinesWith(std::string_view text) const
    {
        std::vector<int> found;
        if (text.empty()) {
            found.resize(lines_.size());
            for (std::size_t i = 0; i < found.size(); ++i)
                found[i] = static_cast<int>(i);
            return found;
        }
        // A text holding a 0 byte may match across the end of a line: such hits are checked.
        const bool mayStraddle = text.find('\0') != npos;
        std::size_t from = 0;
        while (from < joined_.size()) {
            const void* hit = memmem(joined_.data() + from, joined_.size() - from, text.data(), text.size());
            if (hit == nullptr)
                break;
            const auto at = static_cast<std::size_t>(static_cast<const char*>(hit) - joined_.data());
            const int line = static_cast<int>(std::upper_bound(lineStarts_.begin(), lineStarts_.end(), at) -
                                              lineStarts_.begin()) - 1;
            if (!mayStraddle || contains(lines_[static_cast<std::size_t>(line)], text))
                found.push_back(line);
            // On to the next line: one hit per line is enough.
            const std::size_t next = static_cast<std::size_t>(line) + 1;
            if (next >= lineStarts_.size())
                break;
            from = lineStarts_[next];
        }
        return found;
    }

    // The lines holding any of the phrases, in order, each once.
    std::vector<int> linesWithAny(std::initializer_list<const char*> phrases) const
    {
        std::vector<int> all;
        for (const char* phrase : phrases) {
            const std::vector<int>& some = linesWith(phrase);
            all.insert(all.end(), some.begin(), some.end());
        }
        std::sort(all.begin(), all.end());
        all.erase(std::unique(all.begin(), all.end()), all.end());
        return all;
    }

    const std::string& line(int index) const { return lines_[static_cast<std::size_t>(index)]; }

    void readSides()
    {
        const std::string_view first = lines_.empty() ? std::string_view() : lines_.front();
        const bool firstAttacks = contains(first, report_.firstForce);
        attacker_ = firstAttacks ? report_.firstForce : report_.secondForce;
        defender_ = firstAttacks ? report_.secondForce : report_.firstForce;
    }

    void readHeader()
    {
        const ChartRounds rounds = readChartRounds(lines_);
        startRound_ = rounds.start;
        total_ = rounds.total;
        const int line = findLine("[R");
        if (line < 0)
            return;
        const std::string_view header = lines_[static_cast<std::size_t>(line)];
        if (contains(header, "Blue"))
            std::swap(attackerSide_, defenderSide_);
        attackerCooperation_ = cooperationFill(header, "NC,", "LC,");
        defenderCooperation_ = cooperationFill(header, "NC]", "LC]");
    }

    CombatReportRecord newRow(std::string_view name, std::uint32_t sideFill, std::uint32_t cooperation,
                              std::uint32_t nameColor) const
    {
        CombatReportRecord row;
        row.cells[0].fill = cooperation;
        row.cells[2].text = std::string(name);
        row.cells[2].fill = sideFill;
        row.cells[2].textColor = nameColor;
        return row;
    }

    template <std::size_t N>
    static const RolePhrase* findRole(std::string_view text, const std::array<RolePhrase, N>& roles,
                                      std::size_t& at)
    {
        for (const RolePhrase& role : roles) {
            at = text.find(*role.phrase);
            if (at != npos)
                return &role;
        }
        return nullptr;
    }

    void collectAttackers()
    {
        for (const int index : linesWith(attacker_)) {
            const std::string& line = this->line(index);
            const std::string_view text = afterForce(line, attacker_);
            if (!contains(text, "[") || contains(text, DEFENDS_STRING))
                continue;
            std::size_t at = 0;
            const RolePhrase* role = findRole(text, kAttackerRoles, at);
            if (role == nullptr)
                continue;
            const std::string_view name = nameBefore(text, at);
            if (name.empty() || !attackerNames_.emplace(name).second)
                continue;
            CombatReportRecord row = newRow(name, attackerSide_, attackerCooperation_, kChartNameText);
            const std::size_t bracket = line.find('[');
            const std::string_view tag = std::string_view(line).substr(bracket);
            row.cells[1].fill = cooperationFill(tag, "NC,", "LC,");
            const std::size_t r = tag.find('R');
            if (r != npos)
                row.entryRound = digitAt(tag, r + 1);
            const std::string_view abbreviation = role->abbreviation;
            // Supporting and blocking units may arrive late without holding up the assault.
            if (abbreviation != "S/2" && abbreviation != "BLK")
                latestEntry_ = std::max<long long>(latestEntry_, row.entryRound);
            latestEntry_ = std::max(latestEntry_, startRound_);
            if (ChartCell* cell = roundCell(row, row.entryRound))
                cell->text = std::string(abbreviation);
            attackers_.push_back(std::move(row));
        }
    }

    void collectDefenders()
    {
        const std::string forceAndBlank = defender_ + " ";
        for (const int index : linesWith(defender_)) {
            const std::string& line = this->line(index);
            const std::string_view text = afterForce(line, defender_);
            if (!contains(text, "[") || contains(text, BOMBARDS_TARGET_STRING))
                continue;
            std::size_t at = 0;
            const RolePhrase* role = findRole(text, kDefenderRoles, at);
            if (role == nullptr)
                continue;
            const std::string_view name = nameBefore(text, at);
            if (name.empty() || !defenderNames_.emplace(name).second)
                continue;
            CombatReportRecord row = newRow(name, defenderSide_, defenderCooperation_, kChartNameText);
            row.cells[1].fill = cooperationFill(std::string_view(line).substr(line.find('[')), "NC", "LC");
            if (ChartCell* cell = roundCell(row, latestEntry_))
                cell->text = role->abbreviation;
            const std::uint32_t unitCooperation = row.cells[1].fill;
            const std::string parent = row.cells[2].text;
            defenders_.push_back(std::move(row));
            collectSubUnits(parent, forceAndBlank, unitCooperation);
        }
    }

    // Units that split off a defender during the battle show up in lines naming the defender's
    // force and the first part of its name.
    void collectSubUnits(const std::string& name, const std::string& forceAndBlank, std::uint32_t unitCooperation)
    {
        // Only a unit named "formation, unit" splits; a sub-unit keeps the formation in front.
        const std::size_t comma = name.find(", ");
        if (comma == npos)
            return;
        const std::string prefix = name.substr(0, comma);
        std::string suffix = name.substr(comma + 2);
        suffix.resize(std::min<std::size_t>(suffix.size(), 12));
        if (suffix.empty())
            return;
        const std::string searched = forceAndBlank + prefix;
        for (const int index : linesWith(searched)) {
            const std::string& line = this->line(index);
            if (!contains(line, suffix))
                continue;
            const std::string_view text = afterForce(line, defender_);
            const std::size_t at = text.find(suffix);
            if (at == npos)
                continue;
            const std::string_view subName = text.substr(0, at + suffix.size());
            // A long name cut at the end of its shortened suffix is the unit itself, not a part.
            if (name.starts_with(subName) || !defenderNames_.emplace(subName).second)
                continue;
            CombatReportRecord row = newRow(subName, defenderSide_, defenderCooperation_, kChartSubUnitText);
            row.cells[1].fill = unitCooperation;
            defenders_.push_back(std::move(row));
        }
    }

    void collectEvaporated(const std::string& force, std::vector<CombatReportRecord>& rows,
                           std::unordered_set<std::string>& names, std::uint32_t sideFill, std::uint32_t cooperation)
    {
        const std::string_view phrase = HAS_DISBANDED_STRING;
        for (const int index : evaporatedLines_) {
            const std::string& line = this->line(index);
            // The log lists one side's losses before the other's: the first line of the other
            // side ends this side's list.
            if (!contains(line, force))
                return;
            const std::string_view text = afterForce(line, force);
            const std::size_t at = text.find(phrase);
            if (at == npos)
                continue;
            const std::string_view name = nameBefore(text, at);
            if (name.empty() || !names.emplace(name).second)
                continue;
            CombatReportRecord row = newRow(name, sideFill, cooperation, kChartNameText);
            row.cells[1].fill = kChartGold;
            rows.push_back(std::move(row));
        }
    }

    void spreadRoles()
    {
        for (CombatReportRecord& row : attackers_)
            spreadRole(row, row.entryRound, true);
        for (CombatReportRecord& row : defenders_)
            spreadRole(row, latestEntry_, false);
    }

    void spreadRole(CombatReportRecord& row, long long roleRound, bool darkenWaiting)
    {
        for (long long r = 0; r < startRound_; ++r)
            if (ChartCell* cell = roundCell(row, r))
                cell->fill = kChartVeryDarkGray;
        std::string role;
        if (ChartCell* cell = roundCell(row, roleRound))
            role = std::exchange(cell->text, std::string());
        for (long long r = std::max(startRound_, 0LL); r < std::min<long long>(total_, kChartRounds); ++r)
            roundCell(row, r)->fill = kChartGold;
        // Rounds an early unit spent waiting for the last one to arrive.
        if (darkenWaiting)
            for (long long r = std::max(startRound_, 0LL); r < std::min<long long>(row.entryRound, kChartRounds); ++r)
                roundCell(row, r)->fill = kChartDarkGray;
        for (long long r = std::max(latestEntry_, 0LL); r < std::min<long long>(total_, kChartRounds); ++r)
            roundCell(row, r)->text = role;
    }

    void readRoundBoundaries()
    {
        if (report_.landBattle) {
            const std::string_view to = CONTINUE_ATTACK_TO_STRING;
            for (const int line : linesWith(CONTINUES_ATTACK_STRING)) {
                const long long round = numberAfter(lines_[static_cast<std::size_t>(line)], to);
                if (round < 2 || round > kChartRounds)
                    continue;
                roundStart_[static_cast<std::size_t>(round - 1)] = line;
                for (long long i = round; i <= kChartRounds; ++i)
                    roundStart_[static_cast<std::size_t>(i)] = lineCount();
                boundariesKnown_ = true;
            }
            return;
        }
        // Other battles repeat the first role line of the attacker at the start of every round.
        int templateLine = -1;
        for (int line = 0; line < lineCount() && templateLine < 0; ++line) {
            const std::string& text = lines_[static_cast<std::size_t>(line)];
            if (contains(text, attacker_) && contains(text, "["))
                templateLine = line;
        }
        if (templateLine < 0)
            return;
        const std::string& pattern = lines_[static_cast<std::size_t>(templateLine)];
        long long k = startRound_;
        for (int line = templateLine + 1; line < lineCount(); ++line) {
            if (lines_[static_cast<std::size_t>(line)] != pattern)
                continue;
            roundStart_[static_cast<std::size_t>(std::clamp<long long>(k + 1, 1, kChartRounds))] = line;
            ++k;
            for (long long i = std::max<long long>(k + 1, 1); i <= kChartRounds; ++i)
                roundStart_[static_cast<std::size_t>(i)] = lineCount();
            boundariesKnown_ = true;
        }
    }

    // n of the line: the line belongs to round n - 1, and cell 3 + n is the round after it.
    long long roundAfter(int line) const
    {
        if (!boundariesKnown_ || roundStart_[0] >= line)
            return total_;
        for (int i = 1; i <= kChartRounds; ++i)
            if (roundStart_[static_cast<std::size_t>(i)] >= line)
                return i;
        return kChartRounds;
    }

    // The unit took no further part: its round cells after `index` are emptied.
    static void clearRoundsAfter(CombatReportRecord& row, long long index)
    {
        for (long long later = std::max<long long>(index + 1, kChartFirstRoundCell); later < kChartAfterBattleCell;
             ++later) {
            cellAt(row, later)->text.clear();
            cellAt(row, later)->fill = kChartGray;
        }
    }

    static bool writeMark(CombatReportRecord& row, long long index, const char* text, std::uint32_t color)
    {
        ChartCell* cell = cellAt(row, index);
        if (cell == nullptr)
            return false;
        cell->text = std::string(text);  // a fresh string: GCC 12 at -O3 takes the assign for an overlapping copy
        cell->textColor = color;
        cell->fill = kChartGray;
        clearRoundsAfter(row, index);
        return true;
    }

    // An event ends the unit's part in the battle; one in R10 also clears the after-battle cell.
    static void writeEvent(CombatReportRecord& row, long long index, const char* text, std::uint32_t color)
    {
        if (writeMark(row, index, text, color) && index == kChartAfterBattleCell - 1) {
            cellAt(row, kChartAfterBattleCell)->text.clear();
            cellAt(row, kChartAfterBattleCell)->fill = kChartGray;
        }
    }

    // Damage lines of one round add up in the round's cell: "A (19!)" after 12 and a critical 7.
    static void addNavalDamage(CombatReportRecord& row, long long index, std::string_view line)
    {
        ChartCell* cell = cellAt(row, index);
        if (cell == nullptr || index == kChartAfterBattleCell)
            return;
        const std::size_t open = line.find('(');
        long long damage = open == npos ? 0 : numberAt(line, open + 1);
        bool critical = open != npos && line.find('!', open) != npos;
        std::string text = cell->text;
        const std::size_t held = text.find('(');
        if (held != npos) {
            damage = std::min(kNumberCap, damage + numberAt(text, held + 1));
            critical = critical || contains(text, "!");
            text = std::string(nameBefore(text, held));
        }
        cell->text = text + " (" + std::to_string(damage) + (critical ? "!)" : ")");
    }

    void markAttackerEvents(CombatReportRecord& row, const std::vector<int>& eventLines)
    {
        for (const int line : eventLines) {
            const std::string_view text = this->line(line);
            if (!contains(text, row.cells[2].text))
                continue;
            const long long n = roundAfter(line);
            if (contains(text, HAS_DISBANDED_STRING))
                writeEvent(row, kChartFirstRoundCell + n, "E", kChartAdverseText);
            else if (contains(text, BREAKS_OFF_ATTACK_STRING))
                writeEvent(row, kChartFirstRoundCell + n, "BO", kChartAdverseText);
            else if (contains(text, ADVANCES_STRING))
                writeEvent(row, kChartFirstRoundCell + n, "Adv", kChartBeneficialText);
            else if (contains(text, NAVAL_DAMAGE_STRING))
                addNavalDamage(row, kChartFirstRoundCell + n - 1, text);
        }
    }

    void markDefenderEvents(CombatReportRecord& row, const std::vector<int>& eventLines)
    {
        for (const int line : eventLines) {
            const std::string_view text = this->line(line);
            if (!contains(text, row.cells[2].text))
                continue;
            const long long n = roundAfter(line);
            if (contains(text, HAS_DISBANDED_STRING)) {
                writeEvent(row, kChartFirstRoundCell + n, "E", kChartAdverseText);
            } else if (contains(text, RETREATS_STRING)) {
                writeEvent(row, kChartFirstRoundCell + n, "R", kChartAdverseText);
            } else if (contains(text, ENTERS_THE_BATTLE_STRING)) {
                // A reserve that joins: nothing stood in its row before it arrived.
                const long long index = kChartFirstRoundCell + n - 1;
                ChartCell* cell = roundCell(row, n - 1);
                if (cell == nullptr)
                    continue;
                cell->text = "Ent";
                cell->textColor = kChartBeneficialText;
                cell->fill = kChartGray;
                for (long long earlier = kChartFirstRoundCell; earlier < index; ++earlier)
                    cellAt(row, earlier)->text.clear();
            } else if (contains(text, NAVAL_DAMAGE_STRING)) {
                addNavalDamage(row, kChartFirstRoundCell + n - 1, text);
            }
        }
    }

    void markBridgeResult()
    {
        // The last line with a result counts; "not destroyed" is read first on a line with both.
        const std::vector<int>& standing = linesWith(BRIDGE_NOT_DESTROYED_STRING);
        const std::vector<int>& destroyed = linesWith(BRIDGE_DESTROYED_STRING);
        const int lastStanding = standing.empty() ? -1 : standing.back();
        const int lastDestroyed = destroyed.empty() ? -1 : destroyed.back();
        if (lastStanding < 0 && lastDestroyed < 0)
            return;
        const bool stands = lastStanding >= lastDestroyed;
        const char* result = stands ? "BS" : "BD";
        const std::uint32_t color = stands ? kChartAdverseText : kChartBeneficialText;
        for (CombatReportRecord& row : attackers_) {
            const ChartCell* last = roundCell(row, total_ - 1);
            ChartCell* next = cellAt(row, kChartFirstRoundCell + total_);
            if (last != nullptr && next != nullptr && last->text == "Br") {
                next->text = result;
                next->textColor = color;
            }
        }
    }

    // A defender that split into smaller units: the parent stops at the split, the new unit
    // starts there.
    void markSubdividedUnits()
    {
        for (CombatReportRecord& sub : defenders_) {
            if (sub.cells[2].textColor != kChartSubUnitText)
                continue;
            const std::string name = sub.cells[2].text;
            long long created = total_;
            const int first = findLine(name);
            const int split = first < 0 ? -1 : findLine(CONTINUES_ATTACK_STRING, first);
            if (split >= 0)
                created = numberAfter(lines_[static_cast<std::size_t>(split)], CONTINUE_ATTACK_TO_STRING) - 1;
            const std::size_t comma = name.find(',');
            const std::size_t slash = name.find('/');
            const std::string parent = name.substr(0, comma) + ", " +
                                       (slash == npos ? std::string() : name.substr(slash + 1));
            const long long splitRound = std::min<long long>(created, kChartRounds - 1);
            for (CombatReportRecord& row : defenders_) {
                if (row.cells[2].text.rfind(parent, 0) != 0 || splitRound < 0)
                    continue;
                writeMark(row, kChartFirstRoundCell + splitRound, "Sbd", kChartAdverseText);
            }
            // The row shows the part after the formation; a name cut right after its ", " keeps
            // the whole name, so no row is left without one.
            const std::size_t display = name.find(", ");
            if (display != npos && display + 2 < name.size())
                sub.cells[2].text = name.substr(display + 2);
            for (long long r = 0; r < std::min<long long>(created, kChartRounds - 1); ++r) {
                roundCell(sub, r)->text.clear();
                roundCell(sub, r)->fill = kChartGray;
            }
        }
    }

    void markHeld()
    {
        for (CombatReportRecord& row : defenders_) {
            const ChartCell* last = roundCell(row, total_ - 1);
            ChartCell* next = cellAt(row, kChartFirstRoundCell + total_);
            if (last != nullptr && next != nullptr && last->text == "D" && next->text.empty()) {
                next->text = "Hld";
                next->textColor = kChartBeneficialText;
            }
        }
    }

    const ChartReportLines& report_;
    const std::vector<std::string>& lines_;
    std::string joined_;
    std::vector<std::size_t> lineStarts_;
    std::vector<int> evaporatedLines_;
    mutable std::unordered_map<std::string, std::vector<int>> linesWithCache_;
    // Names already given a row, per side, while the rows are collected.
    std::unordered_set<std::string> attackerNames_;
    std::unordered_set<std::string> defenderNames_;
    std::vector<CombatReportRecord>& attackers_ = chartAttackerRows();
    std::vector<CombatReportRecord>& defenders_ = chartDefenderRows();
    std::string attacker_;
    std::string defender_;
    long long startRound_ = 0;
    long long total_ = 1;
    std::uint32_t attackerSide_ = kChartRedSide;
    std::uint32_t defenderSide_ = kChartBlueSide;
    std::uint32_t attackerCooperation_ = kChartGold;
    std::uint32_t defenderCooperation_ = kChartGold;
    long long latestEntry_ = 0;
    std::array<int, kChartRounds + 1> roundStart_{};
    bool boundariesKnown_ = false;
};

}  // namespace

ChartRounds readChartRounds(const std::vector<std::string>& lines)
{
    ChartRounds rounds;
    for (const std::string& line : lines) {
        const std::size_t at = line.find("[R");
        if (at != npos) {
            // The digit right after "[R", wherever the header stands in its line.
            rounds.start = digitAt(line, at + 2);
            break;
        }
    }
    const std::string_view phrase = DURATION_LOCATION_STRING;
    for (const std::string& line : lines) {
        const std::size_t at = line.find(phrase);
        if (at == npos)
            continue;
        const std::size_t first = line.find('/', at + phrase.size());
        const std::size_t second = first == npos ? npos : line.find('/', first + 1);
        rounds.length = first == npos ? 0 : numberAt(line, first + 1);
        rounds.total = second == npos ? 0 : numberAt(line, second + 1);
        rounds.hasDuration = true;
        break;
    }
    return rounds;
}

void buildCombatChartRows(const ChartReportLines& report)
{
    chartAttackerRows().clear();
    chartDefenderRows().clear();
    ChartBuilder(report).run();
}
