/*
 * Feeds scripted joysticks to the input code and checks the words it leaves in shared globals.
 * joy_init takes each device's range and its part of the definition file into JoystickMap;
 * joy_poll then turns readings and KeyFlags into ControllerWord and keeps the former values in
 * ControllerPrevWord. The fake devices must be in place before joy_init. Later changes to their
 * readings show at the next joy_poll, but a new definition file or a device that has dropped out
 * needs another joy_init.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/host/host_joystick.h"
#include "platform/joystick.h"
#include "platform/keys.h"
#include "tests/common/temp_dir.h"

namespace {

// The middle of the default range as stick() works it out: (0 + 65535 + 1) / 2.
constexpr uint32_t CENTRE = 32768;

// Makes a working device at rest: both axes share one range and stand in its middle, and no button
// is down. Tests then change single fields. The name is kept as a pointer, so it has to outlive
// the device.
host::FakeJoystick stick(const char* name, uint32_t lo = 0, uint32_t hi = 65535) {
    host::FakeJoystick f{};
    f.name = name;
    f.caps_status = host::JOYSTATUS_OK;
    f.caps = {lo, hi, lo, hi, 4};
    f.read_status = host::JOYSTATUS_OK;
    f.x = (lo + hi + 1) / 2;
    f.y = (lo + hi + 1) / 2;
    return f;
}

class JoystickTest : public ::testing::Test {
protected:
    // The fake devices live in this fixture's vector, so the input code must let go of them before
    // the fixture is destroyed.
    void TearDown() override { host::joystick_use_system(); }

    // Probes the scripted devices with the given "joystick.def" (none when null) in the
    // current folder.
    void init(const char* def_text = nullptr) {
        // With null no file is written, but one that is already in the folder stays and is read.
        if (def_text) dir.write("joystick.def", std::string(def_text));
        // The folder is current only until init returns, which is enough because the definition
        // file is read during joy_init.
        gmtest::CurrentDir cd(dir.path());
        host::joystick_use_fake(sticks.data(), int32_t(sticks.size()));
        joy_init();
    }

    // Joins the four button labels with commas, so that one comparison covers them all.
    std::string labels(int32_t device) {
        std::string s;
        for (int b = 0; b < 4; ++b) s += std::string(joy_button_label(device, b)) + (b < 3 ? "," : "");
        return s;
    }

    gmtest::TempDir dir;
    // The input code reads these elements in place, so a test may change a field between polls.
    // Adding elements or assigning a new list can move them, and then init() has to be called
    // again.
    std::vector<host::FakeJoystick> sticks;
};

// The thresholds lie a quarter of the range in from each end. For 100 to 1099 the range has 1000
// values, so they are 100 + 250 = 350 and 1099 - 250 = 849.
TEST_F(JoystickTest, AxisThresholdsAndDiagonals) {
    sticks = {stick("Pad"), stick("Small", 100, 1099)};
    init();
    EXPECT_EQ(JoystickMap[0].thresholds[JOY_LEFT_EDGE], 16384u);
    EXPECT_EQ(JoystickMap[0].thresholds[JOY_RIGHT_EDGE], 49151u);
    EXPECT_EQ(JoystickMap[0].thresholds[JOY_UP_EDGE], 16384u);
    EXPECT_EQ(JoystickMap[0].thresholds[JOY_DOWN_EDGE], 49151u);
    EXPECT_EQ(JoystickMap[1].thresholds[JOY_LEFT_EDGE], 350u);
    EXPECT_EQ(JoystickMap[1].thresholds[JOY_RIGHT_EDGE], 849u);

    // A threshold itself still counts as centred: 16384 gives nothing and 16383 gives left. A
    // diagonal sets its own bit in addition to the two directions.
    struct Case {
        uint32_t x, y;
        ControllerBits word;
    } cases[] = {
        {CENTRE, CENTRE, 0},
        {16383, CENTRE, JOY_LEFT},
        {16384, CENTRE, 0},
        {49151, CENTRE, 0},
        {49152, CENTRE, JOY_RIGHT},
        {CENTRE, 16383, JOY_UP},
        {CENTRE, 49152, JOY_DOWN},
        {0, 0, JOY_UP | JOY_LEFT | JOY_UP_LEFT},
        {65535, 0, JOY_UP | JOY_RIGHT | JOY_UP_RIGHT},
        {0, 65535, JOY_DOWN | JOY_LEFT | JOY_DOWN_LEFT},
        {65535, 65535, JOY_DOWN | JOY_RIGHT | JOY_DOWN_RIGHT},
    };
    for (const Case& c : cases) {
        sticks[0].x = c.x;
        sticks[0].y = c.y;
        joy_poll();
        EXPECT_EQ(ControllerWord[0], c.word) << c.x << "," << c.y;
    }
}

TEST_F(JoystickTest, ButtonsPreviousWordsAndTheOrWord) {
    sticks = {stick("Pad"), stick("Pad")};
    init();
    sticks[0].buttons = 0x1 | 0x10;  // button 1 (A) and button 5 (nothing)
    sticks[1].buttons = 0x8;         // button 4 (D)
    sticks[1].x = 0;
    joy_poll();
    EXPECT_EQ(ControllerWord[0], JOY_BUTTON_A);
    EXPECT_EQ(ControllerWord[1], JOY_BUTTON_D | JOY_LEFT);
    // This word joins the bits of the separate devices, so it shows A from the first stick
    // together with D and left from the second.
    EXPECT_EQ(ControllerWord[JOY_ALL_DEVICES], JOY_BUTTON_A | JOY_BUTTON_D | JOY_LEFT);

    sticks[0].buttons = 0x2 | 0x4;
    // Back to rest. The element is overwritten in place, so no new init() is needed.
    sticks[1] = stick("Pad");
    joy_poll();
    EXPECT_EQ(ControllerWord[0], JOY_BUTTON_B | JOY_BUTTON_C);
    EXPECT_EQ(ControllerPrevWord[0], JOY_BUTTON_A);
    EXPECT_EQ(ControllerWord[1], 0u);
    EXPECT_EQ(ControllerPrevWord[1], JOY_BUTTON_D | JOY_LEFT);
    EXPECT_EQ(ControllerWord[JOY_ALL_DEVICES], JOY_BUTTON_B | JOY_BUTTON_C);
    // The joined word has a previous value too, taken from the poll before.
    EXPECT_EQ(ControllerPrevWord[JOY_ALL_DEVICES], JOY_BUTTON_A | JOY_BUTTON_D | JOY_LEFT);
}

TEST_F(JoystickTest, KeyboardDevice) {
    init();
    EXPECT_EQ(labels(KEYBOARD_DEVICE), "A,W,Z,S");
    // Of two opposite directions held together, left wins over right and up over down. Keys 13 and
    // 8 are second keys for buttons A and B.
    struct Case {
        std::vector<int> keys;
        ControllerBits word;
    } cases[] = {
        {{}, 0},
        {{37}, JOY_LEFT},
        {{39}, JOY_RIGHT},
        {{37, 39}, JOY_LEFT},
        {{38, 40}, JOY_UP},
        {{38, 37}, JOY_UP | JOY_LEFT | JOY_UP_LEFT},
        {{40, 39}, JOY_DOWN | JOY_RIGHT | JOY_DOWN_RIGHT},
        {{'A'}, JOY_BUTTON_A},
        {{13}, JOY_BUTTON_A},
        {{'W'}, JOY_BUTTON_B},
        {{8}, JOY_BUTTON_B},
        {{'Z'}, JOY_BUTTON_C},
        {{'S'}, JOY_BUTTON_D},
        {{'A', 'W', 'Z', 'S'}, JOY_BUTTON_A | JOY_BUTTON_B | JOY_BUTTON_C | JOY_BUTTON_D},
        {{17, 'A', 'S', 13}, 0},  // Ctrl held: no buttons
        {{17, 37}, JOY_LEFT},     // ... but the directions stay
    };
    for (const Case& c : cases) {
        // Clears the keys of the case before, which would otherwise still count as held.
        std::memset(KeyFlags, 0, sizeof KeyFlags);
        for (int k : c.keys) KeyFlags[k] = 1;
        joy_poll();
        EXPECT_EQ(ControllerWord[KEYBOARD_DEVICE], c.word) << "case with " << c.keys.size() << " keys";
    }
}

// A device can drop out at the probe, when its range cannot be read, or later, when a reading
// fails. Either way it is marked absent and no longer counted.
TEST_F(JoystickTest, FailingDevicesDropOut) {
    sticks = {stick("Pad"), stick("Pad"), stick("Pad"), stick(nullptr)};
    sticks[1].caps_status = host::JOYSTATUS_NO_DRIVER;
    init();
    EXPECT_EQ(JoystickMap[1].absent, 1u);
    EXPECT_EQ(JoystickMap[3].absent, 0u);  // a device without a name is "Unknown", still usable
    // Four devices less the one without a driver. The keyboard is present as well but is not
    // counted as a joystick.
    EXPECT_EQ(input_count_joysticks(), 3);

    sticks[0].buttons = 1;
    joy_poll();
    EXPECT_EQ(ControllerWord[0], JOY_BUTTON_A);
    sticks[0].read_status = host::JOYSTATUS_UNPLUGGED;
    sticks[2].read_status = host::JOYSTATUS_OTHER;
    joy_poll();
    // A failed reading clears the word, so button A does not stay pressed after the device is
    // gone.
    EXPECT_EQ(ControllerWord[0], 0u);
    EXPECT_EQ(JoystickMap[0].absent, 1u);
    EXPECT_EQ(JoystickMap[2].absent, 1u);
    EXPECT_EQ(input_count_joysticks(), 1);
    // Plugged back in, it stays out until the next probe.
    sticks[0].read_status = host::JOYSTATUS_OK;
    joy_poll();
    EXPECT_EQ(ControllerWord[0], 0u);
    EXPECT_EQ(input_count_joysticks(), 1);
}

// Of 25 devices only the first 21 are taken, numbers 0 to 20. The menu word has a place of its own
// among the devices and is filled from MenuControllerWord at each poll.
TEST_F(JoystickTest, JoysticksNeverTakeTheMenuWord) {
    sticks.assign(25, stick("Pad"));
    for (auto& s : sticks) s.buttons = 0xF;
    init();
    EXPECT_EQ(input_count_joysticks(), 21);
    EXPECT_EQ(JoystickMap[MENU_DEVICE].absent, 1u);
    EXPECT_EQ(JoystickMap[KEYBOARD_DEVICE].absent, 0u);
    MenuControllerWord = JOY_UP;
    joy_poll();
    EXPECT_EQ(ControllerWord[20], JOY_BUTTON_A | JOY_BUTTON_B | JOY_BUTTON_C | JOY_BUTTON_D);
    EXPECT_EQ(ControllerWord[MENU_DEVICE], JOY_UP);
    // The sticks are all centred, so an up bit here would have come from the menu word, which must
    // stay out of the joined word.
    EXPECT_EQ(ControllerWord[JOY_ALL_DEVICES] & JOY_UP, 0u);
}

// A line such as "A=3,Pass" gives button A the mask 1 << (3 - 1) = 4 and the label "Pass". Number
// and label are taken separately: with 0, 17 or text as the number the mask stays as it was, but a
// label after the comma still counts.
TEST_F(JoystickTest, DefinitionFile) {
    struct Case {
        const char* what;
        const char* text;  // null: no file
        const char* name;
        // One mask for each of A, B, C and D, in that order. Without a matching line they are 1,
        // 2, 4 and 8, the device's first four buttons.
        uint32_t masks[4];
        const char* labels;
        int32_t pad;
    } cases[] = {
        {"no file", nullptr, "Pad", {1, 2, 4, 8}, "A,B,C,D", PAD_ORDINARY},
        {"mapping line", "joyname=Pad\nA=3,Pass\n", "Pad", {4, 2, 4, 8}, "Pass,B,C,D", PAD_ORDINARY},
        {"name in any case", "joyname=PAD one\nB=1,Kick\n", "pad ONE", {1, 1, 4, 8}, "A,Kick,C,D", PAD_ORDINARY},
        {"label cut to 7", "joyname=Pad\nC=16,Turbo Fire\n", "Pad", {1, 2, 0x8000, 8}, "A,B,Turbo F,D", PAD_ORDINARY},
        {"button 0 keeps the mask", "joyname=Pad\nA=0\nB=x,Bee\n", "Pad", {1, 2, 4, 8}, "A,Bee,C,D", PAD_ORDINARY},
        {"no such button", "joyname=Pad\nA=17,Far\nB=-2\n", "Pad", {1, 2, 4, 8}, "Far,B,C,D", PAD_ORDINARY},
        {"D ends the reading", "joyname=Pad\nD=5,Dee\nA=6,Late\n", "Pad", {1, 2, 4, 16}, "A,B,C,Dee", PAD_ORDINARY},
        {"lines before the name", "A=3,Early\nD=4\njoyname=Pad\nB=3\n", "Pad", {1, 4, 4, 8}, "A,B,C,D", PAD_ORDINARY},
        {"no block", "joyname=Other\nA=3,Pass\n", "Pad", {1, 2, 4, 8}, "A,B,C,D", PAD_ORDINARY},
        {"block runs past another name",
         "joyname=Pad\njoyname=Other\nC=1,Cee\n",
         "Pad",
         {1, 2, 1, 8},
         "A,B,Cee,D",
         PAD_ORDINARY},
        {"keys keep their case", "joyname=Pad\na=3,x\nJOYNAME=Pad\n", "Pad", {1, 2, 4, 8}, "A,B,C,D", PAD_ORDINARY},
        {"carriage returns", "joyname=Pad\r\nA=2,Pass\r\n", "Pad", {2, 2, 4, 8}, "Pass,B,C,D", PAD_ORDINARY},
        {"sidewinder",
         "joyname=Microsoft SideWinder Game Pad\nA=2\n",
         "microsoft sidewinder game pad",
         {2, 2, 4, 8},
         "A,B,C,D",
         PAD_SIDEWINDER},
        {"gravis", "joyname=Gravis Gamepad\n", "Gravis Gamepad", {1, 2, 4, 8}, "A,B,C,D", PAD_GRAVIS},
        {"gravis only by its exact name",
         "joyname=Gravis Gamepad Pro\n",
         "Gravis Gamepad Pro",
         {1, 2, 4, 8},
         "A,B,C,D",
         PAD_ORDINARY},
        {"last line without a line feed", "joyname=Pad\nB=4,End", "Pad", {1, 8, 4, 8}, "A,End,C,D", PAD_ORDINARY},
    };
    for (const Case& c : cases) {
        // A new folder for each case keeps one case's file from being read by the next.
        gmtest::TempDir fresh;
        if (c.text) fresh.write("joystick.def", std::string(c.text));
        gmtest::CurrentDir cd(fresh.path());
        sticks = {stick(c.name)};
        // Set again each time, because the assignment above may have moved the vector's elements.
        host::joystick_use_fake(sticks.data(), 1);
        joy_init();
        for (int b = 0; b < 4; ++b) EXPECT_EQ(JoystickMap[0].masks[b], c.masks[b]) << c.what << " button " << b;
        EXPECT_EQ(labels(0), c.labels) << c.what;
        EXPECT_EQ(JoyPadType, c.pad) << c.what;
    }
}

TEST_F(JoystickTest, DefinitionFileOfManyAndLongLines) {
    // The block sits behind several kilobytes of other devices' lines; a line longer than 255
    // characters is cut, and what runs past the cut is not read as a line of its own.
    std::string text;
    for (int i = 0; i < 200; ++i) text += "joyname=Other pad number " + std::to_string(i) + "\nA=2,Other\n";
    // The 255 filler characters use up the whole line, so the name behind them must be dropped. If
    // it were read as a line, the next one would set B to button 9, but its mask is expected to
    // stay 2.
    text += std::string(255, 'x') + "joyname=Pad\n";
    text += "B=9,Never\n";
    text += "joyname=Pad\n";
    // The mask of C stays 4, while the label is still taken.
    text += "C=" + std::string(40, '3') + ",Huge\n";   // a number too large for any button
    // Two characters, 252 blanks and the digit make 255. The 5 is therefore just kept and gives
    // mask 16, while the label behind it is lost and stays "A".
    text += "A=" + std::string(252, ' ') + "5,Cut\n";  // the digit is the 255th character
    text += "D=6,Six\n";
    sticks = {stick("Pad")};
    init(text.c_str());
    EXPECT_EQ(JoystickMap[0].masks[JOY_A], 16u);
    EXPECT_EQ(JoystickMap[0].masks[JOY_B], 2u);
    EXPECT_EQ(JoystickMap[0].masks[JOY_C], 4u);
    EXPECT_EQ(JoystickMap[0].masks[JOY_D], 32u);
    EXPECT_EQ(labels(0), "A,B,Huge,Six");
}

TEST_F(JoystickTest, DefinitionFileNamedInAnyCase) {
    dir.write("JoyStick.DEF", std::string("joyname=Pad\nA=4,Four\n"));
    sticks = {stick("Pad")};
    // Called without a text, so that the file written above is the only one in the folder.
    init();
    EXPECT_EQ(labels(0), "Four,B,C,D");
}

// There is one pad type for all devices, and each probed device sets it anew. A Gravis in last
// place gives PAD_GRAVIS, but with a plain device behind the SideWinder the result is
// PAD_ORDINARY.
TEST_F(JoystickTest, PadTypeFollowsTheLastDeviceProbed) {
    const char* def = "joyname=Microsoft SideWinder\nA=2,Two\njoyname=Gravis Gamepad\nA=3,Three\n";
    sticks = {stick("Plain"), stick("Gravis Gamepad")};
    init(def);
    EXPECT_EQ(labels(0), "A,B,C,D");
    EXPECT_EQ(JoystickMap[0].masks[JOY_A], 1u);
    EXPECT_EQ(labels(1), "Three,B,C,D");
    EXPECT_EQ(JoyPadType, PAD_GRAVIS);

    // A later name does not end a block: the SideWinder's block runs on into the Gravis lines.
    sticks = {stick("Microsoft SideWinder"), stick("Plain")};
    init(def);
    EXPECT_EQ(labels(0), "Three,B,C,D");
    // The block's own "A=2" gave mask 2 first; "A=3" from the Gravis lines then replaced it with
    // 4.
    EXPECT_EQ(JoystickMap[0].masks[JOY_A], 4u);
    EXPECT_EQ(JoyPadType, PAD_ORDINARY);
}

TEST_F(JoystickTest, LabelsAreWritableAndBounded) {
    init();
    // The pointer leads to the stored label itself, so a write through it changes what later calls
    // return.
    char* label = joy_button_label(KEYBOARD_DEVICE, JOY_D);
    label[0] = 'X';
    EXPECT_STREQ(joy_button_label(KEYBOARD_DEVICE, JOY_D), "X");
    // A device or button number out of range gives an empty string, not null, so the result can be
    // printed without a check.
    EXPECT_STREQ(joy_button_label(-1, 0), "");
    EXPECT_STREQ(joy_button_label(KEYBOARD_DEVICE + 1, 0), "");
    EXPECT_STREQ(joy_button_label(0, 4), "");
}

TEST_F(JoystickTest, SystemJoysticksWithoutDevices) {
    host::joystick_use_system();
    // Runs on the real devices of the machine, whose number is unknown, so only the keyboard and
    // the menu place are checked.
    joy_init();
    // Whatever the machine has, the keyboard is there and the menu word is never a joystick.
    EXPECT_EQ(JoystickMap[KEYBOARD_DEVICE].absent, 0u);
    EXPECT_EQ(JoystickMap[MENU_DEVICE].absent, 1u);
    KeyFlags[39] = 1;
    joy_poll();
    EXPECT_EQ(ControllerWord[KEYBOARD_DEVICE], JOY_RIGHT);
}

}  // namespace
