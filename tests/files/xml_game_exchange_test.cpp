// Game and map exchange files: round trips, the reader's merge rules, hostile files and the
// well-formedness of what the writer produces.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "equipment/equipment_record.h"
#include "equipment/equipment_texts.h"
#include "files/equipment_setup.h"
#include "files/loaded_game_checks.h"
#include "files/new_scenario.h"
#include "files/scenario_file.h"
#include "files/side_text_files.h"
#include "files/stored_number_ranges.h"
#include "files/xml_game_reader.h"
#include "files/xml_game_tables.h"
#include "files/xml_game_writer.h"
#include "files_test_support.h"
#include "model/formation_table.h"
#include "base/game_host.h"
#include "model/hex_map.h"
#include "model/play_state.h"
#include "model/stack_repair.h"
#include "model/scenario_state.h"
#include "base/text_helpers.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"
#include "support/scenario_builder.h"

namespace {

using files_test::TempFolder;
using files_test::tableHashes;
using files_test::readWholeFile;
using files_test::writeWholeFile;
using zarvonne::test::ScenarioBuilder;

// Usable equipment types of the built-in catalogue whose names no other record holds.
std::vector<int> uniqueEquipmentTypes(std::size_t wanted)
{
    // Counts the holders of each name over the whole catalogue first, type 0 included, and then
    // picks the types whose name is held once. The test documents name equipment by NAME, so a
    // type with a shared name could come back from the file as another one.
    std::map<std::string_view, int> holders;
    for (int t = 0; t < kEquipmentTypeCount; ++t) {
        ++holders[fixedFieldText(equipmentTable[t].NAME)];
    }
    std::vector<int> types;
    // Stops once enough types are found and returns fewer when the catalogue runs out. Callers
    // index the result directly, so the catalogue must hold as many as they ask for.
    for (int t = 1; t < kEquipmentTypeCount && types.size() < wanted; ++t) {
        const std::string_view name = fixedFieldText(equipmentTable[t].NAME);
        if (equipmentIndexIsValid(t) && !name.empty() && holders[name] == 1) {
            types.push_back(t);
        }
    }
    return types;
}

// A small scenario with something in every part the exchange file carries.
void buildExchangeScenario()
{
    // Both resets come before the builder: it fills the emptied scenario, and uniqueEquipmentTypes
    // reads the equipment table that was just reset.
    newScenario();
    resetEquipmentTables();
    // The numbers are the last column and row, counted from 0, so the map has 30 x 25 hexes. Other
    // tests expect mapMaxColumn 29 and mapMaxRow 24.
    ScenarioBuilder builder(29, 24);
    builder.terrainShowcase().link(kFeatureRoad, 2, 2, 3, 2).link(kFeatureRiver, 5, 8, 5, 9);
    const std::vector<int> types = uniqueEquipmentTypes(4);
    ScenarioHeader& h = scenarioFile.header;
    h.version = kCurrentFileVersion;
    copyBoundedText(h.name, sizeof h.name, "Exchange Test");
    copyBoundedText(h.description, sizeof h.description, "Two lines|with <markup> & \"quotes\" in Z\xC3\xBCrich.");
    copyBoundedText(h.outcomesWin, sizeof h.outcomesWin, "Won.");
    h.firstPlayer = 1;
    // The value lies above 0x7FFFFFFF, so it comes back whole only if it is carried as an unsigned
    // number.
    scenarioFile.block.equipmentChecksum = 0x89ABCDEFu;
    scenarioCalendar = {2, 6, 12, 5, 1951, 3, 24};
    scenarioEnvironment.boundary1 = 7;
    zoneWind[2] = {3, 4};
    zoneNextClouds[1] = 2;
    forceVariables.globalRailcap[1][2] = 55;
    forceVariables.recentAirLosses[0] = 9;
    scenarioVariables.roadCost = 3;
    scenarioVariables.newMudRulesScalar = 12;

    CUnitType* hq = builder.addUnit(0, 3, 4, 1, 3);  // icon type 1 shares its name with type 0
    // Shares hex 3,4 with the unit before it, which gives that hex a chain of two units. The round
    // trip checks the link between them through the next field.
    CUnitType* rifles = builder.addUnit(0, 3, 4, 10, 12);
    CUnitType* reserve = builder.addUnitOffMap(0, 10, 6);
    CUnitType* enemy = builder.addUnit(1, 20, 15, 10, 8);
    CUnitType* lost = builder.addUnit(1, 21, 15, 12, 1);
    ScenarioBuilder::giveSlots(hq, {{types[0], 3}});
    ScenarioBuilder::giveSlots(rifles, {{types[1], 12}, {types[2], 4}});
    ScenarioBuilder::giveSlots(reserve, {{types[1], 6}});
    ScenarioBuilder::giveSlots(enemy, {{types[3], 8}});
    ScenarioBuilder::giveSlots(lost, {{types[1], 0}});
    // A slot with number 0 and max 9 must still be carried. The round trip compares this unit's
    // slots in full, though it is eliminated and off the map.
    lost->slots[0].max = 9;
    setUnitStatus(lost, kStatusEliminated);
    lost->column = lost->row = kOffMap;
    setUnitName(hq, "Command");
    setUnitName(rifles, "Rifles <1st>");
    rifles->characteristics = kCharVeteran | kCharHeldOutOfPlay;
    rifles->characteristics2 = kChar2Interdiction;
    rifles->secondaryIconId = 12;
    rifles->slots[1].damage = 2;
    rifles->targetColumn = 5;
    // Row 0 is a real target row, so the writer must not leave it out as if it were unset.
    rifles->targetRow = 0;
    // Two numbers packed into one: type 10 plus 3 times 128 gives 394. Both parts must survive the
    // round trip.
    rifles->iconId = 10 + 128 * 3;
    rifles->proficiency = 65;
    rifles->readiness = 80;
    rifles->supply = 90;
    rifles->emphasis = 2;
    rifles->replacementPriority = 4;
    rifles->maxRange = 6;
    rifles->size = 5;
    reserve->entry = 7;
    // The parent is an index into the unit table, so it comes back right only if the units return
    // to the same records.
    reserve->parent = getUnitIndex(rifles);
    setUnitName(enemy, "Guard");
    builder.inFormation(hq, 0).inFormation(rifles, 0).inFormation(enemy, 4);
    builder.formation(0, 0, kOrdersAttack, 10, 10);
    FormationRecord& first = formationTable[0][0];
    copyBoundedText(first.name, sizeof first.name, "North Group");
    first.supportScope = 2;
    first.emphasis = 1;
    // Track 4, objective 6 in the file's counting from 1, well away from the objective the builder
    // sets, so a reader that takes only the first entries would fail.
    first.objectives[3][5] = {12, 13, 0};
    formationTable[1][4].proficiency = 70;

    // Event 3 holds a trigger and an effect with the other fields at their defaults, which lets
    // the writer test count its attributes. Event 7 gets the optional fields filled in below.
    builder.event(2, 3, 11, 0, 0).event(6, 1, 5, 4, 250);
    eventTable[6].contingency = 2;
    eventTable[6].chance = 40;
    eventTable[6].column = 8;
    copyBoundedText(eventTable[6].news, sizeof eventTable[6].news, "Relief column <arrives> & digs in");
    // The same hex as the first objective of the formation built above, so the writer has a name
    // to put into that objective's description, "10,10 (Verrin)".
    placeNames[0] = {10, 10, {}};
    copyBoundedText(placeNames[0].name, sizeof placeNames[0].name, "Verrin");
    placeNames[5] = {3, 4, {}};
    copyBoundedText(placeNames[5].name, sizeof placeNames[5].name, "Osk Ford");
    builder.supplyPoint(0, 1, 1, 100).supplyPoint(1, 28, 23, 50);
    replacementPools[1][types[3]] = {5, 2, 1, 9, 30};
    replacementPools[0][types[1]] = {0, 3, 0, 0, 0};  // nothing available: not carried
    // Drops whatever the setup reported, so the tests can demand an exact number of alerts.
    headlessHost().clear();
}

// A fingerprint of every table a read may change, to tell whether a read changed anything.
std::vector<std::size_t> stateFingerprint()
{
    // A table missing from this list can change without a test noticing, so one that the reader
    // starts to fill belongs here as well.
    return tableHashes(unitTable, formationTable, terrainGrid, hexUnitHead, eventTable, placeNames,
                       supplyPoints, replacementPools, scenarioFile.header, scenarioFile.block,
                       scenarioCalendar, mapMaxColumn, mapMaxRow);
}

// Leaves the bytes as they are, so comparing two such texts compares the files byte for byte.
std::string fileText(const std::filesystem::path& path)
{
    const auto bytes = readWholeFile(path);
    return std::string(bytes.begin(), bytes.end());
}

// Moves on by one character after each match, so overlapping matches count too: "aa" is found
// twice in "aaa".
int countOf(const std::string& text, const std::string& piece)
{
    int count = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) {
        ++count;
    }
    return count;
}

// Asks a parser other than the program's own, so a mistake shared by writer and reader still
// shows. The path goes between single quotes and must hold none.
bool xmllintAccepts(const std::filesystem::path& path)
{
    const std::string command = "xmllint --noout --nonet '" + path.string() + "' 2>/dev/null";
    return std::system(command.c_str()) == 0;
}

// Fields the file carries of one unit, for comparing a unit before and after a round trip.
struct CarriedUnit {
    std::string name;
    std::int32_t iconId, secondaryIconId, size, proficiency, readiness, supply, column, row, targetColumn, targetRow,
        emphasis, parent, entry, replacementPriority, maxRange;
    // Not the raw words of the unit: of() masks the characteristics and the status down to the
    // bits that are compared.
    std::uint32_t characteristics, characteristics2, status;
    EquipmentSlot slots[kSlotsPerUnit];

    // Cuts the characteristics to kCharXmlMask and the status to its low 16 bits, since the high
    // half holds the previous status. The initialiser follows the order of the fields, so a new
    // field needs its place here and a comparison in operator==, or it goes unchecked. The slots
    // are an array and have to be copied separately.
    static CarriedUnit of(const CUnitType& u)
    {
        CarriedUnit c{std::string(unitName(&u)), u.iconId, u.secondaryIconId, u.size, u.proficiency, u.readiness,
                      u.supply, u.column, u.row, u.targetColumn, u.targetRow, u.emphasis, u.parent, u.entry,
                      u.replacementPriority, u.maxRange, u.characteristics & kCharXmlMask, u.characteristics2,
                      u.status & 0xFFFF, {}};
        std::memcpy(c.slots, u.slots, sizeof c.slots);
        return c;
    }
    bool operator==(const CarriedUnit& o) const
    {
        return name == o.name && iconId == o.iconId && secondaryIconId == o.secondaryIconId && size == o.size &&
               proficiency == o.proficiency && readiness == o.readiness && supply == o.supply && column == o.column &&
               row == o.row && targetColumn == o.targetColumn && targetRow == o.targetRow && emphasis == o.emphasis &&
               parent == o.parent && entry == o.entry && replacementPriority == o.replacementPriority &&
               maxRange == o.maxRange && characteristics == o.characteristics &&
               characteristics2 == o.characteristics2 && status == o.status &&
               std::memcmp(slots, o.slots, sizeof slots) == 0;
    }
};

TEST(XmlGameExchange, GameFile_RoundTripsIntoAClearedScenario)
{
    TempFolder folder;
    buildExchangeScenario();
    // The three units of force 1 and the two of force 2. The records of force 2 begin at
    // kUnitsPerForce, whatever number of units force 1 has.
    const std::vector<int> units = {0, 1, 2, kUnitsPerForce, kUnitsPerForce + 1};
    std::vector<CarriedUnit> before;
    for (int index : units) {
        before.push_back(CarriedUnit::of(unitTable[index]));
    }
    const FormationRecord formation = formationTable[0][0];
    const std::vector<std::uint8_t> grid(reinterpret_cast<const std::uint8_t*>(terrainGrid),
                                         reinterpret_cast<const std::uint8_t*>(terrainGrid) + sizeof terrainGrid);
    const EventRecord event = eventTable[6];
    const ScenarioCalendar calendar = scenarioCalendar;
    const ForceVariables variables = forceVariables;
    // The link from the first unit to what follows it in hex 3,4. CarriedUnit does not hold it, so
    // it is kept and compared apart.
    const auto headNext = unitTable[0].next;
    ASSERT_TRUE(writeGameExchangeFile((folder / "a.gam").string()));

    // Empties the game in between, so whatever is found after the read came out of the file.
    newScenario();
    ASSERT_TRUE(readGameExchangeFile((folder / "a.gam").string()));

    // An element the reader passes over raises an alert, so an empty list also shows that it took
    // everything the writer wrote.
    EXPECT_TRUE(headlessHost().alerts.empty());
    for (std::size_t i = 0; i < units.size(); ++i) {
        EXPECT_TRUE(CarriedUnit::of(unitTable[units[i]]) == before[i]) << "unit " << units[i];
    }
    EXPECT_EQ(unitTable[0].next, headNext);
    EXPECT_EQ(mapMaxColumn, 29);
    EXPECT_EQ(mapMaxRow, 24);
    // Compares the whole grid and not just the 30 x 25 hexes of the map, so a cell put in a wrong
    // place outside the map is caught too.
    EXPECT_EQ(std::memcmp(terrainGrid, grid.data(), grid.size()), 0);
    EXPECT_EQ(formationName(&formationTable[0][0]), "North Group");
    EXPECT_EQ(std::memcmp(formationTable[0][0].units, formation.units, sizeof formation.units), 0);
    EXPECT_EQ(formationTable[0][0].objectives[3][5].column, 12);
    EXPECT_EQ(formationTable[0][0].objectives[0][0].column, formation.objectives[0][0].column);
    EXPECT_EQ(formationTable[0][0].supportScope, 2);
    EXPECT_EQ(formationOrders(&formationTable[0][0]), kOrdersAttack);
    EXPECT_EQ(formationTable[1][4].proficiency, 70);
    // Stops at the state field: what the record holds from there on is not compared. The news text
    // is checked by itself on the next line.
    EXPECT_EQ(std::memcmp(&eventTable[6], &event, offsetof(EventRecord, state)), 0);
    EXPECT_EQ(eventNews(eventTable[6]), eventNews(event));
    EXPECT_TRUE(eventIsDefined(eventTable[2]));
    EXPECT_EQ(std::memcmp(&scenarioCalendar, &calendar, sizeof calendar), 0);
    EXPECT_EQ(std::memcmp(&forceVariables, &variables, sizeof variables), 0);
    EXPECT_EQ(placeName(placeNames[5]), "Osk Ford");
    EXPECT_EQ(supplyPoints[1][0].column, 28);
    EXPECT_EQ(boundedText(scenarioFile.header.description, kDescriptionSize),
              "Two lines|with <markup> & \"quotes\" in Z\xC3\xBCrich.");
    EXPECT_EQ(scenarioFile.block.equipmentChecksum, 0x89ABCDEFu);
    EXPECT_EQ(scenarioFile.header.firstPlayer, 1);

    // What the reader took, written again, gives the same file.
    ASSERT_TRUE(writeGameExchangeFile((folder / "b.gam").string()));
    // With EXPECT_TRUE a difference does not make gtest print both files in full.
    EXPECT_TRUE(fileText(folder / "a.gam") == fileText(folder / "b.gam"));
}

TEST(XmlGameExchange, WrittenFiles_AreWellFormedEvenWithHostileTexts)
{
    TempFolder folder;
    buildExchangeScenario();
    // Control characters and broken UTF-8 such as an old file may leave in a name.
    std::memcpy(unitTable[0].name, "Bad\x01\x1F\xFF\xC3", 8);
    // Holds the ends of a CDATA section and of a comment, and an entity already spelled out. The
    // name must come back with these same characters, so "&amp;" may not turn into "&".
    copyBoundedText(placeNames[0].name, sizeof placeNames[0].name, "]]> --> <!-- &amp;");
    copyBoundedText(scenarioFile.header.outcomesLose, kDescriptionSize, "\x0B\xED\xA0\x80 end");
    ASSERT_TRUE(writeGameExchangeFile((folder / "hostile.gam").string()));
    ASSERT_TRUE(writeMapExchangeFile((folder / "hostile.mml").string()));
    EXPECT_TRUE(xmllintAccepts(folder / "hostile.gam"));
    EXPECT_TRUE(xmllintAccepts(folder / "hostile.mml"));
    const std::string map = fileText(folder / "hostile.mml");
    EXPECT_EQ(map.rfind("\xEF\xBB\xBF<?xml version=\"1.0\"?>", 0), 0u);
    EXPECT_EQ(map.find("<OOB"), std::string::npos);

    newScenario();
    ASSERT_TRUE(readGameExchangeFile((folder / "hostile.gam").string()));
    // Four bytes were spoiled, 0x01, 0x1F, 0xFF and a 0xC3 with nothing after it, and each comes
    // back as one question mark.
    EXPECT_EQ(unitName(&unitTable[0]), "Bad????");
    EXPECT_EQ(placeName(placeNames[0]), "]]> --> <!-- &amp;");
}

TEST(XmlGameExchange, Writer_LeavesOutWhatTheFormatOmits)
{
    TempFolder folder;
    buildExchangeScenario();
    ScenarioBuilder::giveSlots(&unitTable[3], {});  // reserve: no equipment, not in a formation
    ASSERT_TRUE(writeGameExchangeFile((folder / "a.gam").string()));
    const std::string text = fileText(folder / "a.gam");
    // 30 x 25 hexes, column by column.
    EXPECT_EQ(countOf(text, "<CELL "), 30 * 25);
    EXPECT_LT(text.find("loc=\"0,24\""), text.find("loc=\"1,0\""));
    // A formation is written with its five tracks; formations without live units are not.
    EXPECT_EQ(countOf(text, "<FORMATION ID="), 2);
    // Two formations with five tracks each: formation 1 of force 1 and formation 5 of force 2, the
    // two that were given units.
    EXPECT_EQ(countOf(text, "<OBJECTIVES TRACK="), 10);
    EXPECT_NE(text.find("DESCRIPTION=\"10,10 (Verrin)\""), std::string::npos);
    // Defaults are not written: event 3 carries ID, TRIGGER and EFFECT alone.
    const std::size_t event3 = text.find("<EVENT ID=\"3\"");
    ASSERT_NE(event3, std::string::npos);
    // Cuts out the text up to the line break, so the count of three attributes below relies on the
    // writer ending the line after each event.
    const std::string line = text.substr(event3, text.find('\n', event3) - event3);
    EXPECT_EQ(countOf(line, "=\""), 3) << line;
    EXPECT_EQ(countOf(text, "<EVENT "), 2);
    EXPECT_NE(text.find("CHARACTERISTICS=\"801\""), std::string::npos);
    // Icon types 0 and 1 share the name "Headquarters", so the name alone would not tell the
    // reader which one is meant.
    EXPECT_NE(text.find("ICONID=\"1\""), std::string::npos);
    // Replacements with nothing available stay out; the off-map unit has no X.
    EXPECT_EQ(countOf(text, "<NODE ID=") , 3);
    const std::size_t enemy = text.find("NAME=\"Guard\"");
    ASSERT_NE(enemy, std::string::npos);
    EXPECT_NE(text.substr(enemy, 400).find(" X=\"20\""), std::string::npos);
}

TEST(XmlGameExchange, WriteFailure_IsReportedAndLeavesTheOldFile)
{
    TempFolder folder;
    buildExchangeScenario();
    // The folder "missing" does not exist and the writer is not expected to create it.
    EXPECT_FALSE(writeGameExchangeFile((folder / "missing" / "a.gam").string()));
    ASSERT_EQ(headlessHost().alerts.size(), 1u);
    EXPECT_EQ(headlessHost().alerts[0].title, "WRITE ERROR");
    EXPECT_FALSE(writeMapExchangeFile(folder.path().string()));  // a folder, not a file
}

// A small document; each case of the hostile table puts attributes into one of its elements, ahead
// of the element's own (the first of two attributes of one name is the one read).
struct Hostile {
    // The rows of the tables fill these fields by position, and an empty {} leaves that element as
    // it is. A new field therefore needs a change in each row behind it.
    const char* name;
    std::string header, unit, equipment, objective, event, node, map;
    std::string whole;  // replaces the whole document when set
    // A piece the alert must contain. It names the attribute and the value, so a file refused for
    // some other reason fails the test.
    const char* inMessage;
};

// With unit set to X="700" the element becomes <UNIT X="700" ID="1" ... X="2" and 700 is the
// column read. Two attributes of one name are not well-formed XML, so this depends on a parser
// that lets them pass. The rest of the document is valid and renames things to "Changed", which
// would show if a part were taken before the bad value is met.
std::string hostileDocument(const Hostile& c, const std::string& equipmentName)
{
    if (!c.whole.empty()) {
        return c.whole;
    }
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<GAME>\n"
           "<HEADER " + c.header + " name=\"Changed\"/>\n"
           "<MAP maxx=\"24\" maxy=\"24\" " + c.map + "><CELL loc=\"1,1\" b=\"/9/9/9\"/>"
           "<PLACE ID=\"1\" loc=\"1,1\" name=\"Changed\"/></MAP>\n"
           "<OOB><FORCE ID=\"1\" NAME=\"Changed\"><FORMATION ID=\"1\" NAME=\"F\">"
           "<OBJECTIVES TRACK=\"1\"><OBJECTIVE ID=\"1\" " + c.objective + " X=\"2\" Y=\"2\"/></OBJECTIVES>"
           "<UNIT " + c.unit + " ID=\"1\" NAME=\"Changed\" X=\"2\" Y=\"3\" STATUS=\"3\">"
           "<EQUIPMENT ID=\"1\" NAME=\"" + equipmentName + "\" " + c.equipment + " NUMBER=\"5\" MAX=\"5\"/>"
           "</UNIT></FORMATION></FORCE></OOB>\n"
           "<EVENTS><EVENT ID=\"9\" " + c.event + "/></EVENTS>\n"
           "<SUPPLIES><FORCE ID=\"1\"><NODE " + c.node + " ID=\"1\" x=\"1\" y=\"1\" supply=\"100\"/></FORCE></SUPPLIES>\n"
           "</GAME>\n";
}

TEST(XmlGameExchange, HostileFiles_AreReportedAndChangeNothing)
{
    // Several values lie just one past their limit: COLOR 110 with sets 0 to 109, or firstPlayer 2
    // with forces 0 and 1. The first three rows replace the whole document.
    const std::vector<Hostile> cases = {
        {"not xml", {}, {}, {}, {}, {}, {}, {}, "hello", "XML Parsing error"},
        {"cut short", {}, {}, {}, {}, {}, {}, {}, "<GAME><MAP maxx=\"3\"><CELL", "XML Parsing error"},
        {"other top element", {}, {}, {}, {}, {}, {}, {}, "<EVENTS/>", "First Tag should be 'GAME'"},
        {"next below range", {}, "NEXT=\"0\"", {}, {}, {}, {}, {}, {}, "NEXT 0"},
        {"next past the force", {}, "NEXT=\"10001\"", {}, {}, {}, {}, {}, {}, "NEXT 10001"},
        {"negative parent", {}, "PARENT=\"-5\"", {}, {}, {}, {}, {}, {}, "PARENT -5"},
        {"column off the grid", {}, "X=\"700\"", {}, {}, {}, {}, {}, {}, "X 700"},
        {"negative row", {}, "Y=\"-1\"", {}, {}, {}, {}, {}, {}, "Y -1"},
        {"target off the grid", {}, "GOINGTOX=\"5000\"", {}, {}, {}, {}, {}, {}, "GOINGTOX 5000"},
        {"unknown status", {}, "STATUS=\"31\"", {}, {}, {}, {}, {}, {}, "STATUS 31"},
        {"colour past the sets", {}, "COLOR=\"110\"", {}, {}, {}, {}, {}, {}, "COLOR 110"},
        {"negative colour", {}, "COLOR=\"-1\"", {}, {}, {}, {}, {}, {}, "COLOR -1"},
        {"entry event past the table", {}, "STATUS=\"2\" ENTRY=\"10001\"", {}, {}, {}, {}, {}, {}, "ENTRY 10001"},
        {"objective off the grid", {}, {}, {}, "X=\"800\"", {}, {}, {}, {}, "X 800"},
        {"contingency below range", {}, {}, {}, {}, "CONTINGENCY=\"0\"", {}, {}, {}, "CONTINGENCY 0"},
        {"contingency past the table", {}, {}, {}, {}, "CONTINGENCY=\"10002\"", {}, {}, {}, "CONTINGENCY 10002"},
        {"supply point off the grid", {}, {}, {}, {}, {}, "x=\"700\"", {}, {}, "x 700"},
        {"third first player", "firstPlayer=\"2\"", {}, {}, {}, {}, {}, {}, {}, "firstPlayer 2"},
        {"icon id past the types", {}, "ICON=\"Headquarters\" ICONID=\"128\"", {}, {}, {}, {}, {}, {}, "ICONID 128"},
        {"secondary icon id below none", {}, "SECONDARYICON=\"Headquarters\" SECONDARYICONID=\"-2\"", {}, {}, {}, {}, {},
         {}, "SECONDARYICONID -2"},
        {"withdrawn unit past the table", {}, {}, {}, {}, "TRIGGER=\"Turn\" EFFECT=\"Withdraw unit\" VALUE=\"20001\"", {},
         {}, {}, "VALUE 20001"},
    };
    TempFolder folder;
    // A file that is not taken changes nothing, so one scenario serves every case.
    buildExchangeScenario();
    // The equipment name has to be one the reader can find, or the base document itself could be
    // at fault instead of the value under test.
    const std::string equipment(fixedFieldText(equipmentTable[uniqueEquipmentTypes(1)[0]].NAME));
    for (const Hostile& c : cases) {
        headlessHost().clear();
        writeWholeFile(folder / "hostile.gam", hostileDocument(c, equipment));
        const std::vector<std::size_t> before = stateFingerprint();

        EXPECT_FALSE(readGameExchangeFile((folder / "hostile.gam").string())) << c.name;
        EXPECT_TRUE(stateFingerprint() == before) << c.name;
        ASSERT_EQ(headlessHost().alerts.size(), 1u) << c.name;
        // Title and text are joined, so a row need not say in which of them its piece stands.
        const std::string message = headlessHost().alerts[0].title + " " + headlessHost().alerts[0].text;
        EXPECT_NE(message.find(c.inMessage), std::string::npos) << c.name << ": " << message;
    }
    // The same document without a hostile value is taken.
    writeWholeFile(folder / "good.gam", hostileDocument(Hostile{"none", {}, {}, {}, {}, {}, {}, {}, {}, ""}, equipment));
    // Shows that the base document is valid. Without it, the refusals above might all come from a
    // mistake in the shared text.
    EXPECT_TRUE(readGameExchangeFile((folder / "good.gam").string()));
    EXPECT_EQ(unitName(&unitTable[0]), "Changed");
}

// The numbers of an exchange file are held to the ranges the game-file loader holds a saved game
// to: what would refuse a saved game refuses the file (so nothing imported is refused when saved
// and opened again), what it would bring into range is brought into range.
// The range checks, the formation check and the stack repair of a read pass over the records past
// those the read copy uses. Every record written is read back, and the checks and the repair run again
// over whole tables after the read find nothing left to change: records at the end of each force,
// hostile ones among them, are not passed over.
TEST(XmlGameExchange, Read_ChecksAndRepairsEveryRecordItWrote)
{
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"as built", [] {}},
        {"units at the end of each force, one in another's hex",
         [] {
             // The last record of force 1 becomes a copy of its first unit, and the last of force
             // 2 a copy of that force's first. The records between stay as built, so the used ones
             // now reach to the end.
             unitTable[kUnitsPerForce - 1] = unitTable[0];
             unitTable[kUnitCount - 1] = unitTable[kUnitsPerForce];
             // 500 and -4 are out of range. If the read skipped this last record, the second run
             // of the checks would correct them and change the hash.
             unitTable[kUnitCount - 1].proficiency = 500;
             unitTable[kUnitCount - 1].slots[0].number = -4;
         }},
        {"a formation at the end naming the other force's units",
         [] { formationTable[1][kFormationsPerForce - 1] = formationTable[0][0]; }},
        {"an eliminated unit at the end", [] {
             unitTable[kUnitCount - 1] = unitTable[kUnitsPerForce + 1];
             setUnitStatus(&unitTable[kUnitCount - 1], kStatusEliminated);
         }},
    };
    TempFolder folder;
    const auto path = (folder / "records.gam").string();
    for (const Case& c : cases) {
        buildExchangeScenario();
        c.change();
        // Taken from the tables before the file is written, so the loop after the read can compare
        // what went out with what came in, force by force.
        const UsedRecords written = usedRecordsOf(gameRecordTables());
        ASSERT_TRUE(writeGameExchangeFile(path)) << c.name;
        newScenario();
        ASSERT_TRUE(readGameExchangeFile(path)) << c.name;
        // Every record written is taken, the last of each force too.
        const UsedRecords taken = usedRecordsOf(gameRecordTables());
        for (int force = 0; force < 2; ++force) {
            EXPECT_EQ(taken.units[force], written.units[force]) << c.name << ", force " << force;
            EXPECT_EQ(taken.formations[force], written.formations[force]) << c.name << ", force " << force;
        }
        // The three calls below work on the whole tables. If the read did its work on each record,
        // they find nothing to change and the hashes stay equal.
        const std::vector<std::size_t> read = tableHashes(unitTable, formationTable, hexUnitHead);
        checkStoredNumbers("Start    :", gameStoredTables());
        checkLoadedFormations();
        repairUnitLocations();
        EXPECT_TRUE(tableHashes(unitTable, formationTable, hexUnitHead) == read) << c.name;
    }
}

// The reader keeps its copy of the tables from read to read and clears in it only the records an
// earlier read could have written. Each file read after another, over open games whose records
// reach different lengths, leaves the game as a read into a fresh copy does.
TEST(XmlGameExchange, KeptCopy_LeavesTheGameAsAFreshCopyDoes)
{
    // Three open games: one with records as built, one with used records up to the end of both
    // forces, and one with no units or formations.
    const std::function<void()> lengths[] = {
        [] {},
        [] {
            unitTable[kUnitsPerForce - 1] = unitTable[0];
            unitTable[kUnitCount - 1] = unitTable[kUnitsPerForce];
            formationTable[0][kFormationsPerForce - 1] = formationTable[0][0];
            formationTable[1][kFormationsPerForce - 1] = formationTable[0][0];
        },
        [] { resetUnitAndFormationTables(); },
    };
    constexpr std::size_t kLengths = std::size(lengths);
    TempFolder folder;
    std::vector<std::string> files;
    // File i is written from open game i, so files[1] is the longest and files[2] the one without
    // units and formations.
    for (std::size_t i = 0; i < kLengths; ++i) {
        buildExchangeScenario();
        lengths[i]();
        files.push_back((folder / ("game" + std::to_string(i) + ".gam")).string());
        ASSERT_TRUE(writeGameExchangeFile(files.back()));
    }
    // The longest file, refused after its forces were read into the copy.
    std::string refused = fileText(files[1]);
    const std::size_t events = refused.find("<EVENTS");
    ASSERT_NE(events, std::string::npos);
    // VALUE 20001 is the withdrawn unit past the table that the hostile cases also use. The
    // element goes ahead of the file's own events, behind the forces, so these are already in the
    // copy when the read is refused.
    refused.insert(events, "<EVENTS><EVENT ID=\"1\" TRIGGER=\"Turn\" EFFECT=\"Withdraw unit\" VALUE=\"20001\"/></EVENTS>");
    files.push_back((folder / "refused.gam").string());
    writeWholeFile(files.back(), refused);

    // Files in an order that passes from each length to the others and from the refused file to
    // each; the copy kept from one step holds what the file before it left there.
    const std::size_t order[] = {1, 0, 1, 2, 3, 0, 3, 2, 1};
    for (std::size_t step = 0; step < std::size(order); ++step) {
        const std::string& file = files[order[step]];
        // The open game changes with the step as well: step 4 reads the refused file over
        // lengths[1], since 4 % 3 is 1.
        const std::function<void()>& open = lengths[step % kLengths];
        buildExchangeScenario();
        open();
        // Holds the verdict of the read: true for the three files written by the writer, false for
        // the refused one.
        const bool kept = readGameExchangeFile(file);
        const std::vector<std::size_t> fromKept = stateFingerprint();
        buildExchangeScenario();
        open();
        // While a copy is held, the read makes a fresh one, and keeps it for the next step.
        const ExchangeTablesCopy held = copyGameTables(kExchangeForces);
        // The second read starts from the same open game but with a fresh copy. Verdict and tables
        // must match the first read, or something left in the kept copy has reached the game.
        EXPECT_EQ(readGameExchangeFile(file), kept) << file;
        EXPECT_TRUE(stateFingerprint() == fromKept) << "step " << step << ": " << file;
    }
    // The records a read wrote into the copy are counted as a count over the whole copy counts
    // them, whatever the open game held.
    for (std::size_t file = 0; file < kLengths; ++file) {
        for (const std::function<void()>& open : lengths) {
            buildExchangeScenario();
            open();
            // Takes the steps of a read apart: parse, copy the tables, read the forces into the
            // copy. Nothing is handed to the game, so the copy can be inspected as the read left
            // it.
            pugi::xml_document document;
            ASSERT_TRUE(document.load_file(files[file].c_str()));
            const ExchangeTablesCopy copy = copyGameTables(kExchangeForces);
            ExchangeRead read{*copy, {}, {}};
            ASSERT_TRUE(readOobElement(read, document.child("GAME"), true)) << read.error;
            // The slow count, over the whole tables of the copy, against which the copy's own
            // count is measured.
            const UsedRecords whole = usedRecordsOf({copy->units, copy->formations});
            const UsedRecords counted = copiedRecordsUsed(*copy);
            EXPECT_EQ(std::memcmp(&whole, &counted, sizeof whole), 0) << files[file];
        }
    }
}

TEST(XmlGameExchange, Numbers_AreHeldToTheGameFileLoadersRanges)
{
    struct Refused {
        const char* element;
        const char* reason;
    };
    // The reasons name the allowed range as well as the value, so a changed limit shows here.
    // currentTurn and finalTurn share one range and one wording.
    const Refused refused[] = {
        {"<CALENDAR startMonth=\"99\"/>", "calendar start month 99 is out of range 0 to 11"},
        {"<CALENDAR turnLength=\"11\"/>", "calendar turn length 11 is out of range 0 to 10"},
        {"<CALENDAR startHour=\"24\"/>", "calendar start hour 24 is out of range 0 to 23"},
        {"<CALENDAR startDay=\"-2147483648\"/>", "calendar start day -2147483648 is out of range 0 to 31"},
        {"<CALENDAR startYear=\"10000\"/>", "calendar start year 10000 is out of range 0 to 9999"},
        {"<CALENDAR currentTurn=\"2147483647\"/>", "calendar turns 2147483647 is out of range 0 to 9999"},
        {"<CALENDAR finalTurn=\"-1\"/>", "calendar turns -1 is out of range 0 to 9999"},
        {"<ENVIRONMENT scale=\"12\"/>", "map scale 12 is out of range 0 to 11"},
        {"<ENVIRONMENT zone=\"3\"/>", "climate zone 3 is out of range 0 to 2"},
    };
    TempFolder folder;
    buildExchangeScenario();
    const std::string equipment(fixedFieldText(equipmentTable[uniqueEquipmentTypes(1)[0]].NAME));
    const std::string good = hostileDocument(Hostile{"none", {}, {}, {}, {}, {}, {}, {}, {}, ""}, equipment);
    const auto path = (folder / "ranges.gam").string();
    for (const Refused& c : refused) {
        headlessHost().clear();
        // Works on a copy of the good document and puts the element directly under GAME, ahead of
        // the header. The document must hold "<HEADER", as insert would throw on npos.
        writeWholeFile(path, std::string(good).insert(good.find("<HEADER"), c.element));
        const std::vector<std::size_t> before = stateFingerprint();
        EXPECT_FALSE(readGameExchangeFile(path)) << c.element;
        EXPECT_TRUE(stateFingerprint() == before) << c.element;
        ASSERT_EQ(headlessHost().alerts.size(), 1u) << c.element;
        EXPECT_NE(headlessHost().alerts[0].text.find(c.reason), std::string::npos) << headlessHost().alerts[0].text;
    }

    struct Clamped {
        const char* from;
        const char* to;
        std::function<std::int32_t()> value;
        std::int32_t expected;
        const char* logged;
    };
    // Each row replaces the first match of one piece, then reads back the field concerned: -1
    // becomes 0, a damage of 2147483647 becomes 99999, a chance of 250 becomes 100 and turn
    // -2000000 becomes -999999. Event ID 9 is eventTable[8].
    const Clamped clamped[] = {
        {"NUMBER=\"5\"", "NUMBER=\"-1\"", [] { return unitTable[0].slots[0].number; }, 0,
         "equipment slot counts out of range (0 to 99999): 1 value brought into range, the first -1"},
        {"MAX=\"5\"", "MAX=\"5\" DAMAGE=\"2147483647\"", [] { return unitTable[0].slots[0].damage; }, 99999,
         "equipment slot counts out of range (0 to 99999): 1 value brought into range, the first 2147483647"},
        {"<EVENT ID=\"9\" ", "<EVENT ID=\"9\" CHANCE=\"250\" ", [] { return eventTable[8].chance; }, 100,
         "event chance out of range (0 to 100): 1 value brought into range, the first 250"},
        {"<EVENT ID=\"9\" ", "<EVENT ID=\"9\" TURN=\"-2000000\" ", [] { return eventTable[8].turn; }, -999999,
         "event numbers out of range (-999999 to 999999): 1 value brought into range, the first -2000000"},
    };
    for (const Clamped& c : clamped) {
        // These reads succeed and change the game, so it is built anew for each row. The refused
        // files above could share one scenario.
        buildExchangeScenario();
        headlessHost().clear();
        // Replaces on a copy, so good stays whole for the next row. A piece the document does not
        // hold would make replace throw instead of passing unseen.
        writeWholeFile(path, std::string(good).replace(good.find(c.from), std::strlen(c.from), c.to));
        ASSERT_TRUE(readGameExchangeFile(path)) << c.to;
        EXPECT_EQ(c.value(), c.expected) << c.to;
        int lines = 0;
        for (const auto& entry : headlessHost().log) {
            lines += entry.line == c.logged;
        }
        // Exactly one line: the change must be logged, and not once more by a second pass of the
        // checks.
        EXPECT_EQ(lines, 1) << c.to;
    }
}

TEST(XmlGameExchange, Reader_NeverExpandsEntitiesOrOverflowsOnHugeOffsets)
{
    TempFolder folder;
    buildExchangeScenario();
    // Entity x points at a file outside the document, and b stands for ten times ten letters. The
    // offsets and limits sit at the ends of the 32-bit range, where adding them as plain ints
    // would overflow.
    writeWholeFile(folder / "entities.gam",
                   "<?xml version=\"1.0\"?>\n<!DOCTYPE GAME [<!ENTITY x SYSTEM \"file:///etc/passwd\">"
                   "<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>\n"
                   "<GAME><HEADER name=\"&x;&b;\"><description>&x;</description></HEADER>"
                   "<MAP offsetx=\"2147483647\" offsety=\"-2147483647\" minx=\"-2147483647\" maxx=\"2147483647\">"
                   "<CELL loc=\"2147483647,-2147483648\" b=\"/99999999999999999999/300\"/></MAP></GAME>");
    ASSERT_TRUE(readGameExchangeFile((folder / "entities.gam").string()));
    const std::string name(boundedText(scenarioFile.header.name, sizeof scenarioFile.header.name));
    // /etc/passwd names the user root, so that word in the name would mean the outside file was
    // read.
    EXPECT_EQ(name.find("root"), std::string::npos);
    // Left as it stands, "&x;&b;" has 6 characters; with b expanded the name would have at least
    // 100. The bound of 40 lies between the two.
    EXPECT_LT(name.size(), 40u);
    // The huge sum of offset and maxx ends at the largest index the map allows.
    EXPECT_EQ(mapMaxColumn, kLargestMapIndex);
}

TEST(XmlGameExchange, MapFile_ChangesOnlyTheMapAndPlaces)
{
    TempFolder folder;
    buildExchangeScenario();
    const CarriedUnit unit = CarriedUnit::of(unitTable[1]);
    const EventRecord event = eventTable[6];
    // Besides good cells, this holds one left of minx, one whose loc has no comma and a place
    // whose loc has none. Such elements are skipped and the rest of the file is still taken.
    writeWholeFile(folder / "part.mml",
                   "<?xml version=\"1.0\"?>\n<GAME><MAP offsetx=\"10\" minx=\"2\" maxx=\"40\" maxy=\"12\">"
                   "<CELL loc=\"3,4\" b=\"/1/2/3\"/><CELL loc=\"1,4\" b=\"/7\"/><CELL loc=\"5\" b=\"/7\"/>"
                   "<PLACE ID=\"2\" loc=\"60,3\" name=\"A name far longer than a place may hold\"/>"
                   "<PLACE ID=\"6\" loc=\"7\" name=\"No comma\"/></MAP></GAME>");
    ASSERT_TRUE(readGameExchangeFile((folder / "part.mml").string()));
    // The map only grows: 10 + 40 columns, and the rows stay.
    EXPECT_EQ(mapMaxColumn, 50);
    EXPECT_EQ(mapMaxRow, 24);
    // Column 3 lands at 3 + 10 - 2 = 11: the offset is added and minx taken off. Column 1 would
    // land at 9, the hex checked below. The three numbers of b fill bytes 0 to 2.
    const TerrainTile& moved = terrainGrid[hexIndex(11, 4)];
    EXPECT_EQ(moved.byteAt(0), 1);
    EXPECT_EQ(moved.byteAt(2), 3);
    EXPECT_EQ(moved.byteAt(3), 0);
    EXPECT_EQ(terrainGrid[hexIndex(9, 4)].byteAt(0), 0);  // column 1 lies before minx
    EXPECT_EQ(placeNames[1].column, 50);  // clamped to the new bounds
    // The long name is cut to the 24 characters a place holds.
    EXPECT_EQ(placeName(placeNames[1]).size(), 24u);
    // The element with ID 6 has no comma in its loc, so the place at index 5 keeps its old name.
    EXPECT_EQ(placeName(placeNames[5]), "Osk Ford");
    EXPECT_TRUE(CarriedUnit::of(unitTable[1]) == unit);
    EXPECT_EQ(std::memcmp(&eventTable[6], &event, sizeof event), 0);
}

// The reader copies only the corner of the map the game uses: a cell far outside it is still taken,
// and leaves nothing behind for a later read that reaches the same corner.
TEST(XmlGameExchange, MapFile_CellsPastTheOpenMapAreTakenAndNotCarriedIntoTheNextRead)
{
    TempFolder folder;
    newScenario();
    ScenarioBuilder builder(19, 19);
    writeWholeFile(folder / "far.mml", "<?xml version=\"1.0\"?>\n<GAME><MAP maxx=\"699\" maxy=\"699\">"
                                       "<CELL loc=\"300,200\" b=\"/5\"/></MAP></GAME>");
    ASSERT_TRUE(readGameExchangeFile((folder / "far.mml").string()));
    // The open map ends at 19,19, so this hex lies far outside what the game used before the read.
    EXPECT_EQ(terrainGrid[hexIndex(300, 200)].byteAt(0), 5);

    newScenario();
    ScenarioBuilder again(19, 19);
    // Makes sure the game itself is empty here. A 5 found at the end could then only have come
    // from the reader's kept copy.
    EXPECT_EQ(terrainGrid[hexIndex(300, 200)].byteAt(0), 0);
    writeWholeFile(folder / "near.mml", "<?xml version=\"1.0\"?>\n<GAME><MAP maxx=\"400\" maxy=\"400\">"
                                        "<CELL loc=\"301,201\" b=\"/6\"/></MAP></GAME>");
    ASSERT_TRUE(readGameExchangeFile((folder / "near.mml").string()));
    EXPECT_EQ(terrainGrid[hexIndex(301, 201)].byteAt(0), 6);
    // The second map reaches to 400,400 and so covers this hex, though its file has no cell for
    // it.
    EXPECT_EQ(terrainGrid[hexIndex(300, 200)].byteAt(0), 0);
}

TEST(XmlGameExchange, Formation_TakesItsFirst32UnitsByIdAndSkipsNamelessOnes)
{
    TempFolder folder;
    buildExchangeScenario();
    const std::string equipment(fixedFieldText(equipmentTable[uniqueEquipmentTypes(1)[0]].NAME));
    std::string units;
    // IDs in descending document order, 40 of them, and a duplicate ID whose first copy wins.
    for (int id = 41; id >= 2; --id) {
        units += "<UNIT ID=\"" + std::to_string(id) + "\" NAME=\"U" + std::to_string(id) +
                 "\" STATUS=\"0\"><EQUIPMENT ID=\"1\" NAME=\"" + equipment + "\" NUMBER=\"1\" MAX=\"1\"/></UNIT>";
    }
    // The second ID 2 comes too late, and "07" is not the plain form of 7, so U2 and U7 keep their
    // names.
    units += "<UNIT ID=\"2\" NAME=\"Second copy\"/><UNIT ID=\"07\" NAME=\"Padded\"/>";
    writeWholeFile(folder / "big.gam", "<GAME><MAP maxx=\"29\" maxy=\"24\"/><OOB><FORCE ID=\"1\">"
                                       "<FORMATION ID=\"3\" NAME=\"Big\">" + units + "</FORMATION>"
                                       "<FORMATION_UNASSIGNED><UNIT ID=\"2\" NAME=\"\"/></FORMATION_UNASSIGNED>"
                                       "</FORCE></OOB></GAME>");
    ASSERT_TRUE(readGameExchangeFile((folder / "big.gam").string()));
    const FormationRecord& big = formationTable[0][2];
    // The lowest ID, 2, is table index 1 and comes first although it stands near the end of the
    // document. The 32nd is ID 33, index 32.
    EXPECT_EQ(big.units[0], 1);
    EXPECT_EQ(big.units[31], 32);
    EXPECT_EQ(unitName(&unitTable[1]), "U2");
    EXPECT_EQ(unitName(&unitTable[32]), "U33");
    EXPECT_NE(unitName(&unitTable[33]), "U34");  // ID 34 was neither read nor entered
    EXPECT_EQ(unitName(&unitTable[6]), "U7");
    // Force 2 is absent: its records stay.
    EXPECT_EQ(unitName(&unitTable[kUnitsPerForce]), "Guard");
}

TEST(XmlGameExchange, Unit_NamesPickTheirCodesAndSharedIconNamesTheirId)
{
    // The expected values are compared with the whole iconId, secondaryIconId and characteristics
    // words of the unit.
    struct Case {
        const char* attributes;
        int iconType;
        int secondary;
        std::uint32_t characteristics;
    };
    // Icon types 0 and 1 are both "Headquarters".
    const std::string hq = getIconTypeName(0);
    ASSERT_EQ(hq, getIconTypeName(1));
    // A shared name without an ICONID gives type 1, while ICONID 0 or an empty one gives 0. For
    // the second icon an empty ID ends as -1. An unknown icon name ends as 10, the value put in
    // before the read. The characteristics are read as hexadecimal and cut to kCharXmlMask.
    const std::vector<Case> cases = {
        {"ICON=\"Headquarters\"", 1, -1, 0},
        {"ICON=\"Headquarters\" ICONID=\"0\"", 0, -1, 0},
        {"ICON=\"Headquarters\" ICONID=\"\"", 0, -1, 0},
        {"ICON=\"No such icon\"", 10, -1, 0},
        {"SECONDARYICON=\"Headquarters\" SECONDARYICONID=\"\"", 10, -1, 0},
        {"SECONDARYICON=\"Headquarters\"", 10, 1, 0},
        {"EXPERIENCE=\"veteran\" CHARACTERISTICS=\"FFFFFFFF\"", 10, -1, kCharXmlMask},
        {"EXPERIENCE=\"untried\" CHARACTERISTICS=\"800\"", 10, -1, 0x800},
    };
    TempFolder folder;
    buildExchangeScenario();
    CUnitType unit = unitTable[1];
    unit.iconId = 10;
    for (const Case& c : cases) {
        // Puts the record back before each case, so the outcome does not depend on the case before
        // it. ID 2 in the file is this record, index 1.
        unitTable[1] = unit;
        writeWholeFile(folder / "u.gam", std::string("<GAME><MAP maxx=\"29\" maxy=\"24\"/><OOB><FORCE ID=\"1\">"
                                                     "<FORMATION_UNASSIGNED><UNIT ID=\"2\" NAME=\"R\" ") +
                                             c.attributes + "/></FORMATION_UNASSIGNED></FORCE></OOB></GAME>");
        ASSERT_TRUE(readGameExchangeFile((folder / "u.gam").string())) << c.attributes;
        EXPECT_EQ(unitTable[1].iconId, c.iconType) << c.attributes;
        // -1 stands for no second icon and is what a unit gets when the element does not name one.
        EXPECT_EQ(unitTable[1].secondaryIconId, c.secondary) << c.attributes;
        EXPECT_EQ(unitTable[1].characteristics, c.characteristics) << c.attributes;
        // Defaults of what the element leaves out.
        EXPECT_EQ(unitTable[1].proficiency, 100);
        EXPECT_EQ(unitTable[1].supply, 150);
        EXPECT_EQ(unitTable[1].maxRange, -1);
    }
}

TEST(XmlGameExchange, Unit_StatusKeepsThePreviousOneAsTheStatusRuleSays)
{
    // The last field is the whole status word, with the current status in the low 16 bits and the
    // previous one in the high 16.
    struct Case {
        int before;
        const char* status;
        std::uint32_t word;
    };
    // STATUS 10 over a defending unit keeps defending in the high half. With 8 and 3 the high half
    // stays 0, so the replaced status is dropped.
    const std::vector<Case> cases = {
        {kStatusDefending, "10", (kStatusDefending << 16) | kStatusAttack},  // an order keeps what it replaced
        {kStatusDefending, "8", kStatusMobile},
        {kStatusAttack, "3", kStatusDefending},
    };
    TempFolder folder;
    buildExchangeScenario();
    for (const Case& c : cases) {
        // Sets the whole word, which clears the high half. A previous status found after the read
        // was therefore put there by this read.
        unitTable[1].status = static_cast<std::uint32_t>(c.before);
        writeWholeFile(folder / "s.gam", std::string("<GAME><MAP maxx=\"29\" maxy=\"24\"/><OOB><FORCE ID=\"1\">"
                                                     "<FORMATION_UNASSIGNED><UNIT ID=\"2\" NAME=\"R\" X=\"3\" Y=\"4\" "
                                                     "STATUS=\"") + c.status + "\"/></FORMATION_UNASSIGNED></FORCE></OOB></GAME>");
        ASSERT_TRUE(readGameExchangeFile((folder / "s.gam").string()));
        EXPECT_EQ(unitTable[1].status, c.word) << c.before << " -> " << c.status;
    }
}

TEST(XmlGameExchange, Events_UnknownNamesAreUndefined_OnlyTheElementWithoutAnIdIsReported)
{
    TempFolder folder;
    buildExchangeScenario();
    writeWholeFile(folder / "e.gam", "<GAME><MAP maxx=\"29\" maxy=\"24\"/><EVENTS>"
                                     "<EVENT ID=\"7\" TRIGGER=\"Nothing like it\" EFFECT=\"Neither\"/>"
                                     "<EVENT ID=\"0\" TRIGGER=\"x\"/></EVENTS></GAME>");
    ASSERT_TRUE(readGameExchangeFile((folder / "e.gam").string()));
    // This event was defined before the read, with chance 40 and a contingency. The element
    // replaces it as a whole: names the reader does not know become -1, and what it leaves out
    // goes to the defaults.
    EXPECT_EQ(eventTable[6].trigger, -1);
    EXPECT_EQ(eventTable[6].effect, -1);
    EXPECT_EQ(eventTable[6].contingency, kNoEvent);
    EXPECT_EQ(eventTable[6].chance, 100);
    EXPECT_FALSE(eventIsDefined(eventTable[6]));
    EXPECT_TRUE(eventIsDefined(eventTable[2]));  // not in the file: unchanged
    EXPECT_TRUE(headlessHost().notices.empty());
    // Unknown trigger and effect names pass silently; the one alert belongs to the element with ID
    // 0.
    ASSERT_EQ(headlessHost().alerts.size(), 1u);
    EXPECT_EQ(headlessHost().alerts[0].title, "Elements Passed Over");
    EXPECT_EQ(headlessHost().alerts[0].text.rfind("1 elements", 0), 0u);
}

// Elements whose ID is out of range or taken are passed over, each named once in the log, with one
// alert after the read; everything else of the file is taken.
TEST(XmlGameExchange, DroppedElements_AreLoggedOnceWithOneAlert)
{
    TempFolder folder;
    buildExchangeScenario();
    headlessHost().clear();
    writeWholeFile(folder / "d.gam", "<GAME><MAP maxx=\"29\" maxy=\"24\"/><EVENTS>"
                                     "<EVENT ID=\"4\" TRIGGER=\"Turn\" EFFECT=\"News only\" NEWS=\"first\"/>"
                                     "<EVENT ID=\"4\" TRIGGER=\"Turn\" EFFECT=\"News only\" NEWS=\"second\"/>"
                                     "<EVENT ID=\"10001\" TRIGGER=\"Turn\"/><EVENT ID=\"-7\"/></EVENTS>"
                                     "<SUPPLIES><FORCE ID=\"3\"/></SUPPLIES></GAME>");
    ASSERT_TRUE(readGameExchangeFile((folder / "d.gam").string()));
    // The earlier of the two elements with ID 4 is kept, as with duplicate units.
    EXPECT_EQ(std::string(eventTable[3].news), "first");
    std::vector<std::string> named;
    for (const auto& entry : headlessHost().log) {
        if (entry.line.rfind("Element passed over: ", 0) == 0) {
            // 21 is the length of "Element passed over: ", so what is left is the element and the
            // reason.
            named.push_back(entry.line.substr(21));
        }
    }
    const std::vector<std::string> expected = {
        "<EVENT ID=\"10001\">: ID out of range", "<EVENT ID=\"-7\">: ID out of range",
        "<EVENT ID=\"4\">: ID taken by an earlier element", "<FORCE ID=\"3\">: ID out of range"};
    // The order counts too. Within the events, the IDs out of range are logged before the
    // duplicate, although the duplicate stands first in the file; the force of the supplies comes
    // last.
    EXPECT_EQ(named, expected);
    ASSERT_EQ(headlessHost().alerts.size(), 1u);
    EXPECT_EQ(headlessHost().alerts[0].text.rfind("4 elements", 0), 0u);
}

TEST(XmlGameExchange, EventFile_WithNumbersOutOfRange_IsRefused)
{
    TempFolder folder;
    // One number far too large and one below zero, each put into six attributes at once. The
    // refusal does not show which attribute caused it.
    for (const char* number : {"99999999", "-7"}) {
        buildExchangeScenario();
        const std::string before(eventTable[2].news);
        const std::string n = number;
        writeWholeFile(folder / "e.evt", "<EVENTS><EVENT ID=\"3\" TRIGGER=\"Turn\" EFFECT=\"News only\" X=\"" + n +
                                             "\" Y=\"" + n + "\" VALUE=\"" + n + "\" TURN=\"" + n + "\" VARIABLE=\"" +
                                             n + "\" CHANCE=\"" + n + "\" NEWS=\"changed\"/></EVENTS>");
        EXPECT_FALSE(readEventFile((folder / "e.evt").string())) << number;
        // "changed" as news would mean the event was partly taken in spite of the refusal.
        EXPECT_EQ(std::string(eventTable[2].news), before) << number;
    }
}

TEST(XmlGameExchange, SuggestedFileName_IsTheTitleWithoutItsVersion)
{
    // The title is cut at " v.", along with whatever follows it. A match at the very start is left
    // alone, as the cut would leave an empty name.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"Verrin Crossing", "Verrin Crossing.gam"},
        {"Verrin Crossing v.2 final", "Verrin Crossing.gam"},
        {" v.3", " v.3.gam"},  // a title that opens with it keeps it
        {"", ".gam"},
    };
    for (const auto& [title, expected] : cases) {
        copyBoundedText(scenarioFile.header.name, sizeof scenarioFile.header.name, title);
        EXPECT_EQ(suggestedExchangeFileName(".gam"), expected) << title;
    }
    copyBoundedText(scenarioFile.header.name, sizeof scenarioFile.header.name, std::string(200, 'x'));
    // Of the 200 characters 131 are left, and the extension is added after the cut, so it stays
    // whole.
    EXPECT_EQ(suggestedExchangeFileName(".mml"), std::string(131, 'x') + ".mml");
}

// What an exchange file may carry of a text: well-formed UTF-8 without the characters XML 1.0
// forbids; each byte of anything else becomes "?".
TEST(XmlGameExchange, SafeText_KeepsWhatXmlCarriesAndMarksTheRest)
{
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"Tab\tLF\nCR\r", "Tab\tLF\nCR\r"},
        {"a\x01" "b\x1F" "c\x7F", "a?b?c?"},
        {"\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
        {"\xC0\x80", "??"},                  // overlong
        {"\xE0\x80\x80", "???"},            // overlong
        {"\xED\xA0\x80", "???"},            // surrogate
        {"\xF4\x90\x80\x80", "????"},      // past U+10FFFF
        {"\xF5\x80\x80", "???"},            // no sequence starts with F5..FF
        {"\xFF\x80\x80", "???"},
        {"\xEF\xBF\xBE\xEF\xBF\xBF", "??????"},  // the non-characters U+FFFE, U+FFFF
        {"\xE2\x82", "??"},                  // cut short
        {"\x80x", "?x"},                      // a lone continuation byte
    };
    for (const Case& c : cases) {
        EXPECT_EQ(xmlSafeText(c.in), c.out) << c.in;
    }
}

}  // namespace
